#include "import/autoentry/PartnerLogo.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "datatier/io/FileName.h"
#include "online/internet/InternetConnection.h"
#include "platform/win32/gdi/BmpReader.h"
#include "platform/win32/kernel/Files.h"

namespace WizardMgmt {

namespace {

// The body of the answer, when it ends within the limit.
bool readBody(InternetMgmt::InternetConnection& connection, std::size_t maxBytes,
              std::vector<std::uint8_t>& body) {
    const int declared = connection.getContentLength();
    if (declared > 0 && static_cast<std::size_t>(declared) > maxBytes)
        return false;
    char piece[8192];
    for (;;) {
        const int count = connection.read(piece, static_cast<int>(sizeof piece));
        if (count < 0)
            return false;
        // A body shorter than the answer announced is cut off.
        if (count == 0)
            return declared <= 0 || body.size() == static_cast<std::size_t>(declared);
        if (body.size() + static_cast<std::size_t>(count) > maxBytes)
            return false;
        body.insert(body.end(), piece, piece + count);
    }
}

bool writeWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    CloseHandle(file);
    if (!whole)
        DeleteFileA(path.c_str());
    return whole;
}

} // namespace

bool fetchPartnerLogo(InternetMgmt::InternetConnection& connection, const std::string& url,
                      const IOMgmt::FileNamePtr& target, std::size_t maxBytes) {
    if (target.isNull())
        return false;
    std::vector<std::uint8_t> body;
    try {
        if (!connection.get(url) || connection.getStatusCode() != 200 ||
            !readBody(connection, maxBytes, body))
            return false;
    } catch (const std::exception&) {
        // An address the client cannot fetch (no http or https).
        return false;
    }
    win32::gdi::DibView view;
    std::string reason;
    if (!win32::gdi::parseBmpFile(body.data(), body.size(), view, reason))
        return false;
    return writeWhole(target->getDisplayName(-1), body);
}

} // namespace WizardMgmt
