#pragma once

#include "datatier/model/SequenceIter.h"
#include "datatier/topics/TopicHandle.h"

namespace TopicMgmt {

// Topics or instances of a topic in interview order.
class TopicHandleIter : public DataMgmt::SequenceIter<TopicHandle> {
public:
    using SequenceIter::SequenceIter;
    const TopicHandle& getTopicHandle() const { return current("TopicHandleIter", "getTopicHandle"); }
};

} // namespace TopicMgmt
