#include "datatier/topics/Topic.h"

#include <utility>

namespace TopicMgmt {

Topic::Topic(Definition definition) : m_definition(std::move(definition)) {
    if (m_definition.title.size() > kMaxTitleLength)
        m_definition.title.resize(kMaxTitleLength);
}

TopicStatus Topic::getStatus(int instance) const {
    const auto found = m_instanceStatus.find(instance);
    return found == m_instanceStatus.end() ? m_status : found->second;
}

void Topic::addChild(Topic* child) {
    child->m_parent = this;
    m_children.push_back(child);
}

} // namespace TopicMgmt
