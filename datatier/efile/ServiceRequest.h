#pragma once

// What the data tier's requests to the maker's online services share: the
// 25 parameters the user interface sends (each request picks its own
// indexes, see EFileParameter), the program's identity with the services,
// and the services' answers, which come back as lines of text:
//
//     MAVLET-<KIND> 1
//     <KEY>=<value>
//     ...
//     END

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datatier/efile/EFileTransmission.h"

namespace DataMgmt {
class MavletConfiguration;
class TaxReturnHandle;
class TaxDataStoreHandle;
} // namespace DataMgmt
namespace IOMgmt {
class FileNamePtr;
}

namespace EFileMgmt {

// The 25 parameters by the layout of EFileParameter; one not set is sent
// as missing.
struct ServiceParameters {
    std::array<std::string, kEFile_ParameterCount> names;
    std::array<std::string, kEFile_ParameterCount> values;
    std::array<bool, kEFile_ParameterCount> present{};

    void set(int index, const char* name, const std::string& value);
    // Points the two arrays at the texts (null for a missing value); valid
    // while this object lives.
    void fill(const char* nameArray[kEFile_ParameterCount],
              const char* valueArray[kEFile_ParameterCount]) const;
};

// The program's identity with the services: a random number made once and
// kept in the configuration.
std::string clientId(DataMgmt::MavletConfiguration& configuration);
// "Mavlet 2006", the name the services know the program by.
std::string softwareId(DataMgmt::MavletConfiguration& configuration);

// 32 random hexadecimal digits ("" when no random bytes can be had).
std::string randomHexId();
// The text with &, <, > and " written as XML entities.
std::string xmlEscaped(const std::string& text);

// The whole file, "" when it cannot be read.
std::string readReplyFile(const IOMgmt::FileNamePtr& file);

// The key and value lines of an answer whose first line is "MAVLET-" +
// kind + " 1" and whose last is "END"; nothing when the answer is not so
// made or a line between has no "=".
std::optional<std::vector<std::pair<std::string, std::string>>> readServiceReply(const std::string& text,
                                                                                 const std::string& kind);

// The store's federal return; empty when it has none.
DataMgmt::TaxReturnHandle federalReturnOf(const DataMgmt::TaxDataStoreHandle& store);

} // namespace EFileMgmt
