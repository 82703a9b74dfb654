#include "datatier/topics/TopicHandle.h"

#include "datatier/model/HandleErrors.h"

namespace TopicMgmt {

TopicHandle::TopicHandle(const TopicPtr& topic, int instance) : m_topic(topic), m_instance(instance) {}

TopicHandle::TopicHandle(const TopicPtr& topic, int instance, const DataMgmt::TaxFormHandle& formCopy,
                         bool placeHolder)
    : m_topic(topic), m_instance(instance), m_formCopy(formCopy), m_placeHolder(placeHolder) {}

const Topic& TopicHandle::topic(const char* method) const {
    if (m_topic.isNull())
        DataMgmt::throwEmptyHandle("TopicHandle", method);
    return *m_topic;
}

std::string TopicHandle::getName() const {
    return topic("getName").get().name;
}

std::string TopicHandle::getTitle() const {
    return topic("getTitle").get().title;
}

Primitives::MVImmutableTopicIdentifier TopicHandle::getTopicId() const {
    return topic("getTopicId").get().id;
}

int TopicHandle::getInstanceNumber() const {
    topic("getInstanceNumber");
    return m_instance;
}

bool TopicHandle::isRoot() const {
    return topic("isRoot").get().nestingLevel == 1;
}

int TopicHandle::getNestingLevel() const {
    return topic("getNestingLevel").get().nestingLevel;
}

TopicStatus TopicHandle::getStatus() const {
    return topic("getStatus").getStatus();
}

DataMgmt::TaxFormHandle TopicHandle::getFormCopy() const {
    topic("getFormCopy");
    return m_formCopy;
}

int TopicHandle::getFormCopyNumber() const {
    topic("getFormCopyNumber");
    return m_formCopy.isEmpty() ? 0 : m_formCopy.getCopy();
}

bool TopicHandle::isPlaceHolder() const {
    topic("isPlaceHolder");
    return m_placeHolder;
}

bool TopicHandle::isSameTopicInstance(const TopicHandle& other) const {
    return isInstanceOfSameTopic(other) && m_instance == other.m_instance;
}

bool TopicHandle::isInstanceOfSameTopic(const TopicHandle& other) const {
    return topic("isInstanceOfSameTopic").get().id == other.topic("isInstanceOfSameTopic").get().id;
}

void TopicHandle::mapInstanceToFormCopyAndLine(int instance, int& copy, int& line) const {
    const int rows = topic("mapInstanceToFormCopyAndLine").get().rowsPerFormCopy;
    if (rows <= 0) {
        copy = instance;
        line = 0;
    } else if (instance < 1) {
        copy = 0;
        line = 0;
    } else {
        copy = (instance - 1) / rows + 1;
        line = (instance - 1) % rows + 1;
    }
}

} // namespace TopicMgmt
