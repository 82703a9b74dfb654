#pragma once

#include "datatier/base/Primitives.h"
#include "datatier/model/SequenceIter.h"

namespace TopicMgmt {

// Topic ids in interview order.
class TopicIDIter : public DataMgmt::SequenceIter<Primitives::MVImmutableTopicIdentifier> {
public:
    using SequenceIter::SequenceIter;
    const Primitives::MVImmutableTopicIdentifier& getTopicID() const {
        return current("TopicIDIter", "getTopicID");
    }
};

} // namespace TopicMgmt
