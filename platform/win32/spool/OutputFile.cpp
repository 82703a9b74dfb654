// Jobs printed to a file: the name a person is offered and the question.

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/SpoolInternal.h"
#include "platform/win32/user/CommonDialogs.h"
#include "platform/win32/user/WinUser.h"

#include <cctype>
#include <cstring>

namespace win32::spool {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "%20" and the like as the characters they stand for.
std::string unescaped(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool isAddressOrPath(const std::string& text) {
    return text.find("://") != std::string::npos || text.rfind("file:", 0) == 0 ||
           text.find_first_of("/\\") != std::string::npos;
}

bool fileExists(const std::string& windowsPath) {
    return GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::string offeredFileName(const std::string& document) {
    std::string name = document;
    if (isAddressOrPath(name)) {
        // An address or a path: the last part of it, without the query, the
        // fragment and the extension.
        name = name.substr(0, name.find_first_of("?#"));
        while (!name.empty() && (name.back() == '/' || name.back() == '\\'))
            name.pop_back();
        name = unescaped(name.substr(name.find_last_of("/\\:") + 1));
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0)
            name.erase(dot);
    }
    // Characters no file name may hold become blanks, runs of blanks one.
    std::string cleaned;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr)
            c = ' ';
        if (c != ' ' || cleaned.empty() || cleaned.back() != ' ')
            cleaned += c;
    }
    name = cleaned;
    const std::size_t first = name.find_first_not_of(" .");
    const std::size_t last = name.find_last_not_of(" .");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    return (name.empty() ? std::string("Untitled") : name) + ".pdf";
}

std::optional<std::string> askOutputFile(const std::string& document, bool pdfDriver) {
    if (!outputFilePrompts()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    // A name in the person's documents that no file has yet.
    char documents[MAX_PATH] = "";
    std::string folder;
    if (SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, TRUE))
        folder = std::string(documents) + "\\";
    const std::string offered = offeredFileName(document);
    const std::string base = offered.substr(0, offered.size() - 4);
    std::string path = folder + offered;
    for (int number = 2; fileExists(path); ++number)
        path = folder + base + " (" + std::to_string(number) + ").pdf";

    char file[MAX_PATH] = "";
    std::strncpy(file, path.c_str(), sizeof file - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = "PDF Files (*.pdf)\0*.pdf\0All Files (*.*)\0*.*\0\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = pdfDriver ? "Save PDF File As" : "Print to File";
    ofn.lpstrDefExt = "pdf";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // A file no print may replace is refused with the reason, and the
    // question asked again.
    for (;;) {
        if (!GetSaveFileNameA(&ofn)) {
            SetLastError(ERROR_CANCELLED);
            return std::nullopt;
        }
        const std::optional<std::string> refused = refusedOutputFile(file);
        if (!refused)
            return std::string(file);
        MessageBoxA(ofn.hwndOwner, refused->c_str(), ofn.lpstrTitle, MB_OK | MB_ICONWARNING);
    }
}

} // namespace win32::spool
