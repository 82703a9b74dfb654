/*
 * Splits the arguments once, at construction, into name and value pairs; both queries then scan
 * that list from the front through find.
 */
#include "datatier/utils/Commandline.h"

#include "datatier/base/StringUtils.h"

namespace Utils {

Commandline::Commandline(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // Skips arguments without a prefix, and a lone "-" or "/", which would have no name.
        if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/'))
            continue;
        // Only the first colon splits, so "-money:C:\Data\x.mny" gives "money" and
        // "C:\Data\x.mny".
        const std::size_t colon = argument.find(':');
        if (colon == std::string::npos)
            m_options.emplace_back(argument.substr(1), "");
        else
            m_options.emplace_back(argument.substr(1, colon - 1), argument.substr(colon + 1));
    }
}

const std::pair<std::string, std::string>* Commandline::find(const std::string& name) const {
    for (const auto& option : m_options)
        if (MVStringUtils::stricmp(option.first, name) == 0)
            return &option;
    return nullptr;
}

bool Commandline::isOptionPresent(const std::string& name) const {
    return find(name) != nullptr;
}

Primitives::StringPtr Commandline::getOptionValue(const std::string& name) const {
    const auto* option = find(name);
    // "-printer" and "-printer:" are both stored with an empty value, so both give null here
    // although isOptionPresent returns true.
    if (option == nullptr || option->second.empty())
        return Primitives::StringPtr();
    return Primitives::StringPtr(new std::string(option->second));
}

} // namespace Utils
