#include "datatier/topics/TopicHandle.h"

#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/HandleErrors.h"
#include "datatier/topics/Interview.h"

namespace TopicMgmt {

namespace {

constexpr std::size_t kMaxInstanceTitleLength = 255;

const Topic& rootTopicOf(const Topic& topic) {
    const Topic* root = &topic;
    while (root->getParent() != nullptr)
        root = root->getParent();
    return *root;
}

// The topic of level 2 a topic lies under; null for a root.
const Topic* tabChildOf(const Topic& topic) {
    const Topic* child = &topic;
    if (child->getParent() == nullptr)
        return nullptr;
    while (child->getParent()->getParent() != nullptr)
        child = child->getParent();
    return child;
}

} // namespace

TopicHandle::TopicHandle(const TopicPtr& topic, int instance) : m_topic(topic), m_instance(instance) {}

TopicHandle::TopicHandle(const TopicPtr& topic, int instance, const DataMgmt::TaxFormHandle& formCopy,
                         bool placeHolder)
    : m_topic(topic), m_instance(instance), m_formCopy(formCopy), m_placeHolder(placeHolder) {}

TopicHandle::TopicHandle(const TopicPtr& topic, int instance, const DataMgmt::TaxFormHandle& formCopy,
                         bool placeHolder, const DataMgmt::TaxDataStoreHandle& store)
    : m_topic(topic), m_instance(instance), m_formCopy(formCopy), m_placeHolder(placeHolder), m_store(store) {
}

const Topic& TopicHandle::topic(const char* method) const {
    if (m_topic.isNull())
        DataMgmt::throwEmptyHandle("TopicHandle", method);
    return *m_topic;
}

std::string TopicHandle::getName() const {
    return topic("getName").get().name;
}

std::string TopicHandle::getTitle() const {
    const Topic::Definition& definition = topic("getTitle").get();
    if (m_placeHolder && !definition.addTitle.empty())
        return definition.addTitle;
    if (m_placeHolder || definition.instances == kInstances_None || definition.label.form == 0 ||
        m_store.isEmpty())
        return definition.title;
    std::string label;
    if (definition.instances == kInstances_Copies) {
        if (!m_formCopy.isEmpty())
            label = *m_formCopy.getFormField(definition.label.field).getData(false);
    } else {
        const DataMgmt::TaxReturnHandle taxReturn = getTaxReturn();
        int copy = 1;
        Primitives::MVImmutableIdentifier field;
        taxReturn.mapFormField(Primitives::MVImmutableFormIdentifier(definition.label.form, false),
                               m_instance, definition.label.field, copy, field);
        if (taxReturn.formExists(Primitives::MVImmutableFormIdentifier(definition.label.form, false), copy))
            label = taxReturn.getFieldAsString(
                Primitives::MVImmutableFormIdentifier(definition.label.form, false), copy, field);
    }
    std::string title =
        label.empty() ? definition.title + " " + std::to_string(m_instance) : definition.title + ": " + label;
    if (title.size() > kMaxInstanceTitleLength)
        title.resize(kMaxInstanceTitleLength);
    return title;
}

Primitives::MVImmutableTopicIdentifier TopicHandle::getTopicId() const {
    return topic("getTopicId").get().id;
}

Primitives::MVImmutableTopicIdentifier TopicHandle::getRootTopicId() const {
    return rootTopicOf(topic("getRootTopicId")).get().id;
}

Primitives::MVImmutableTopicIdentifier TopicHandle::getIndexedTopicId() const {
    const Topic* child = tabChildOf(topic("getIndexedTopicId"));
    if (child == nullptr)
        return Primitives::MVImmutableTopicIdentifier();
    if (child->get().step)
        return child->get().id;
    // A topic between the steps belongs to the step before it.
    const Topic* step = nullptr;
    for (const Topic* sibling : child->getParent()->getChildren()) {
        if (sibling == child)
            break;
        if (sibling->get().step)
            step = sibling;
    }
    return step == nullptr ? Primitives::MVImmutableTopicIdentifier()
                           : Primitives::MVImmutableTopicIdentifier(step->get().id);
}

int TopicHandle::getInstanceNumber() const {
    topic("getInstanceNumber");
    return m_instance;
}

std::string TopicHandle::getHelpTopicTagName() const {
    const Topic::Definition& definition = topic("getHelpTopicTagName").get();
    return definition.helpTag.empty() ? definition.name : definition.helpTag;
}

Primitives::MVImmutableFormIdentifier TopicHandle::getRelatedFormId() const {
    return Primitives::MVImmutableFormIdentifier(topic("getRelatedFormId").get().relatedForm, false);
}

bool TopicHandle::isRoot() const {
    return topic("isRoot").get().nestingLevel == 1;
}

int TopicHandle::getNestingLevel() const {
    return topic("getNestingLevel").get().nestingLevel;
}

DataMgmt::TaxReturnHandle TopicHandle::getTaxReturn() const {
    const int type = topic("getTaxReturn").get().returnType;
    if (m_store.isEmpty())
        return DataMgmt::TaxReturnHandle();
    DataMgmt::TaxDataStoreHandle store = m_store;
    return store.getTaxReturn(type);
}

DataMgmt::TaxFormHandle TopicHandle::getFormCopy() const {
    topic("getFormCopy");
    return m_formCopy;
}

int TopicHandle::getFormCopyNumber() const {
    topic("getFormCopyNumber");
    return m_formCopy.isEmpty() ? 0 : m_formCopy.getCopy();
}

bool TopicHandle::isFormOnly() const {
    return topic("isFormOnly").get().formOnly;
}

bool TopicHandle::showNavigationItems() const {
    return topic("showNavigationItems").get().navigation;
}

bool TopicHandle::isFullScreenTopic() const {
    return topic("isFullScreenTopic").get().fullScreen;
}

bool TopicHandle::isReportTall() const {
    return topic("isReportTall").get().reportTall;
}

TopicStatus TopicHandle::getStatus() const {
    return topic("getStatus").getStatus(m_instance);
}

bool TopicHandle::isPlaceHolder() const {
    topic("isPlaceHolder");
    return m_placeHolder;
}

void TopicHandle::resetTopicsIfNecessary(bool wholeTab) const {
    const Topic& self = topic("resetTopicsIfNecessary");
    if (m_store.isEmpty() || !m_store.getBody()->getInterview())
        return;
    const Topic* scope = wholeTab ? &rootTopicOf(self) : tabChildOf(self);
    m_store.getBody()->getInterview()->evaluate(m_store, scope == nullptr ? &self : scope);
}

void TopicHandle::topicStateChanged() const {
    const Topic& self = topic("topicStateChanged");
    if (m_store.isEmpty() || !m_store.getBody()->getInterview())
        return;
    m_store.getBody()->getInterview()->markVisited(m_store, self, m_instance);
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
