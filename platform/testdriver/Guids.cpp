/*
 * Feeds GUID creation from a queue that a session part owns. setGuidSequence fills the queue and
 * installs nextGuid as the source, with the part as its context; nextGuid takes itself out along
 * with the last GUID.
 */
#include "platform/testdriver/Guids.h"

#include "platform/testdriver/Session.h"

#include <gtest/gtest.h>

#include <deque>

namespace testdriver {

namespace {

// The sequence of the session; the random source comes back when it ends.
struct GuidPart : SessionPart {
    ~GuidPart() override { com::setGuidSource(nullptr, nullptr); }
    std::deque<GUID> next;
};

bool nextGuid(GUID* guid, void* context) {
    auto& part = *static_cast<GuidPart*>(context);
    *guid = part.next.front();
    // The front is read unchecked, so this source must never stay installed over an empty queue.
    part.next.pop_front();
    if (part.next.empty())
        com::setGuidSource(nullptr, nullptr);
    return true;
}

} // namespace

void setGuidSequence(std::vector<GUID> guids) {
    Session* session = Session::active();
    if (!session) {
        ADD_FAILURE() << "a GUID sequence needs a running testdriver::Session";
        return;
    }
    GuidPart& part = session->part<GuidPart>();
    part.next.assign(guids.begin(), guids.end());
    // A new sequence replaces whatever was left of the old one; an empty one brings the random
    // source back at once.
    com::setGuidSource(part.next.empty() ? nullptr : nextGuid, &part);
}

} // namespace testdriver
