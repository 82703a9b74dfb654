#pragma once

#include <string>
#include <utility>
#include <vector>

#include "datatier/base/Primitives.h"

namespace Utils {

// The program's command-line options. An option is an argument that starts
// with "-" or "/"; its name runs to the first ":" and is compared without
// case; the text after the ":" is its value ("-printer:HP LaserJet",
// "-money:C:\Data\x.mny"). When an option is given twice the first counts.
class Commandline {
public:
    Commandline() = default;
    // The arguments after the program's own path.
    explicit Commandline(const std::vector<std::string>& arguments);

    bool isOptionPresent(const std::string& name) const;
    // Null when the option is absent or has no value.
    Primitives::StringPtr getOptionValue(const std::string& name) const;

private:
    const std::pair<std::string, std::string>* find(const std::string& name) const;

    // (name, value) of every option in order; the value is "" when none was given.
    std::vector<std::pair<std::string, std::string>> m_options;
};

} // namespace Utils
