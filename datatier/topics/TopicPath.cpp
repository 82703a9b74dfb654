#include "datatier/topics/TopicPath.h"

#include "datatier/model/TaxDataMgr.h"

namespace TopicMgmt {

TopicPath::TopicPath(const std::string& path) : m_path(path) {}

DataMgmt::TaxReturnType TopicPath::getLocalContextReturnType() const {
    const TopicTreePtr& tree = DataMgmt::TaxDataMgr::getInstance().getTopicTree();
    const std::vector<Topic::Definition>& topics = tree->getDefinitions();
    // Follow the names down the outline; the definitions of one parent's
    // topics follow it, before the next topic of its level or above.
    int returnType = DataMgmt::kFederalReturn;
    int level = 1;
    std::size_t from = 0;
    std::size_t at = 0;
    while (at < m_path.size() && m_path[at] == '/') {
        const std::size_t end = m_path.find_first_of("/#", at + 1);
        const std::string part =
            m_path.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        const std::string name = part.substr(0, part.find(';'));
        std::size_t found = topics.size();
        for (std::size_t i = from; i < topics.size() && topics[i].nestingLevel >= level; ++i)
            if (topics[i].nestingLevel == level && topics[i].name == name) {
                found = i;
                break;
            }
        if (found == topics.size())
            return DataMgmt::kFederalReturn;
        returnType = topics[found].returnType;
        if (end == std::string::npos)
            break;
        from = found + 1;
        ++level;
        at = end;
    }
    return returnType;
}

} // namespace TopicMgmt
