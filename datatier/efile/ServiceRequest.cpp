/*
 * Carries a service request from its parameters to its parsed answer. A caller sets values in a
 * ServiceParameters, has fill lay them out as two pointer arrays for the user interface, then
 * passes the reply file through readReplyFile and readServiceReply, which gives key and value
 * pairs or nothing. The client id is the one piece of state kept between requests, in the
 * configuration. Failures come back as empty strings, empty handles or nullopt, so callers have to
 * test for them.
 */
#include "datatier/efile/ServiceRequest.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/openssl/OpenSsl.h"
#include "platform/win32/kernel/CrtFiles.h"

namespace EFileMgmt {

namespace {

constexpr char ClientIdKey[] = "efile_client_id";

} // namespace

std::string randomHexId() {
    unsigned char bytes[16] = {};
    if (openssl::RAND_bytes(bytes, sizeof bytes) != 1)
        return "";
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    // One pass over the input, so the "&" of an entity just written is not escaped again: "<"
    // gives "&lt;" and not "&amp;lt;".
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// Accepts both "\n" and "\r\n" endings. Blank lines at the end are dropped so that END can be
// found as the last line; blank lines further up stay and make readServiceReply refuse the text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace

void ServiceParameters::set(int index, const char* name, const std::string& value) {
    names[static_cast<std::size_t>(index)] = name;
    values[static_cast<std::size_t>(index)] = value;
    // Tells a value set to "" from one not set at all, which fill passes as null.
    present[static_cast<std::size_t>(index)] = true;
}

void ServiceParameters::fill(const char* nameArray[kEFile_ParameterCount],
                             const char* valueArray[kEFile_ParameterCount]) const {
    for (std::size_t i = 0; i < kEFile_ParameterCount; ++i) {
        nameArray[i] = names[i].c_str();
        valueArray[i] = present[i] ? values[i].c_str() : nullptr;
    }
}

std::string clientId(DataMgmt::MavletConfiguration& configuration) {
    std::string id = configuration.getStringProperty(ClientIdKey, "");
    // Saved at once, so that the next start finds the same id.
    if (id.empty()) {
        id = randomHexId();
        configuration.setStringProperty(ClientIdKey, id);
        configuration.save(1);
    }
    return id;
}

std::string softwareId(DataMgmt::MavletConfiguration& configuration) {
    return configuration.getProgramName() + " 2006";
}

std::string readReplyFile(const IOMgmt::FileNamePtr& file) {
    if (file.isNull())
        return "";
    crt::File in(crt::fopen(file->getDisplayName(-1).c_str(), "rb"));
    std::string text;
    if (!in)
        return text;
    char chunk[4096];
    for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;)
        text.append(chunk, count);
    return text;
}

std::optional<std::vector<std::pair<std::string, std::string>>> readServiceReply(const std::string& text,
                                                                                 const std::string& kind) {
    const std::vector<std::string> lines = linesOf(text);
    // At least two lines are needed, or one line would have to serve as both heading and END.
    if (lines.size() < 2 || lines.front() != "MAVLET-" + kind + " 1" || lines.back() != "END")
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> entries;
    // Skips the heading and END: of four lines, 1 and 2 are read.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::size_t equals = lines[i].find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        // Splits at the first "=", so "REASON=a=b" gives the value "a=b".
        entries.emplace_back(lines[i].substr(0, equals), lines[i].substr(equals + 1));
    }
    return entries;
}

DataMgmt::TaxReturnHandle federalReturnOf(const DataMgmt::TaxDataStoreHandle& store) {
    if (store.isEmpty())
        return DataMgmt::TaxReturnHandle();
    const DataMgmt::TaxReturnPtr federal = store.getBody()->findReturn(DataMgmt::kFederalReturn);
    return federal.isNull() ? DataMgmt::TaxReturnHandle() : DataMgmt::TaxReturnHandle(store, federal);
}

} // namespace EFileMgmt
