#pragma once

#include "core/mvc/MvcMessage.h"
#include "datatier/base/Primitives.h"
#include "datatier/topics/TopicHandle.h"
#include "datatier/topics/TopicPath.h"

namespace CmdMgmt {

// Sent (1268) when the interview shows a topic: the page of the topic is to
// be shown, the tabs and steps brought in line.
class ChangeTopicStateCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1268;

    ChangeTopicStateCmd(const TopicMgmt::TopicHandle& topic, const TopicMgmt::TopicPathHandle& path,
                        bool pathModified, bool hierarchyModified,
                        const Primitives::MVImmutableIdentifier& eventToSend, bool stateAdded)
        : MvcMessage(kId), m_topic(topic), m_path(path), m_pathModified(pathModified),
          m_hierarchyModified(hierarchyModified), m_eventToSend(eventToSend), m_stateAdded(stateAdded) {}

    const TopicMgmt::TopicHandle& getTopicHandle() const { return m_topic; }
    const TopicMgmt::TopicPathHandle& getTopicPathHandle() const { return m_path; }
    // The topic (or its instance) differs from the one announced before, or
    // its page must be shown again.
    bool wasTopicPathModified() const { return m_pathModified; }
    // Topics were added or removed since the last announcement (an instance,
    // a return, a topic that now applies or no longer does).
    bool wasTopicHierarchyModified() const { return m_hierarchyModified; }
    // The user event the receiver passes back (changeInterviewState; a new
    // return for kUserEvent_CREATE_NEW_RETURN); invalid when none.
    const Primitives::MVImmutableIdentifier& getEventToSend() const { return m_eventToSend; }
    // A state return was added since the last announcement.
    bool wasStateAdded() const { return m_stateAdded; }

private:
    TopicMgmt::TopicHandle m_topic;
    TopicMgmt::TopicPathHandle m_path;
    bool m_pathModified;
    bool m_hierarchyModified;
    Primitives::MVImmutableIdentifier m_eventToSend;
    bool m_stateAdded;
};

} // namespace CmdMgmt
