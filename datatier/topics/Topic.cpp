#include "datatier/topics/Topic.h"

#include <utility>

namespace TopicMgmt {

namespace {

constexpr std::size_t kMaxTitleLength = 255;

} // namespace

Topic::Topic(Definition definition) : m_definition(std::move(definition)) {
    if (m_definition.title.size() > kMaxTitleLength)
        m_definition.title.resize(kMaxTitleLength);
}

} // namespace TopicMgmt
