#pragma once

#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/Topic.h"

namespace TopicMgmt {

// One topic of the interview, or one instance of a topic that has several.
// A value: a copy names the same topic; a default one is empty, and every
// operation on it but isEmpty, copy and assignment throws MavletException.
// A topic of a data store's interview carries the store; one made on its own
// (without a store) answers from its definition alone.
class TopicHandle {
public:
    TopicHandle() = default;
    // instance: 1 and up for the instances of a topic; negative for a
    // top-level topic that needs attention.
    TopicHandle(const TopicPtr& topic, int instance);
    // An instance that keeps its answers in a form copy, or the place-holder
    // that stands for adding another instance.
    TopicHandle(const TopicPtr& topic, int instance, const DataMgmt::TaxFormHandle& formCopy,
                bool placeHolder);
    // A topic of the store's interview.
    TopicHandle(const TopicPtr& topic, int instance, const DataMgmt::TaxFormHandle& formCopy,
                bool placeHolder, const DataMgmt::TaxDataStoreHandle& store);

    bool isEmpty() const { return m_topic.isNull(); }

    // A root's name is its tab's name.
    std::string getName() const;
    // At most 255 characters. An instance is titled by its label field when
    // that has a value ("W-2: Acme Tools"), the place-holder by the topic's
    // "add another" text.
    std::string getTitle() const;
    Primitives::MVImmutableTopicIdentifier getTopicId() const;
    // The root topic the topic lies under (its own id for a root).
    Primitives::MVImmutableTopicIdentifier getRootTopicId() const;
    // The step topic (a step of the root's rack) the topic lies under; the
    // null id for a root and for a topic under no step.
    Primitives::MVImmutableTopicIdentifier getIndexedTopicId() const;
    int getInstanceNumber() const;
    std::string getHelpTopicTagName() const;
    // The form the topic's page belongs with; id 0 when none.
    Primitives::MVImmutableFormIdentifier getRelatedFormId() const;

    bool isRoot() const;
    int getNestingLevel() const;

    // The return the topic belongs to; empty for a topic without a store.
    DataMgmt::TaxReturnHandle getTaxReturn() const;
    // The form copy of the topic (empty when none) and its number (0 when none).
    DataMgmt::TaxFormHandle getFormCopy() const;
    int getFormCopyNumber() const;
    // The topic is the form itself.
    bool isFormOnly() const;

    bool showNavigationItems() const;
    bool isFullScreenTopic() const;
    bool isReportTall() const;

    TopicStatus getStatus() const;
    // The "add another" pseudo-instance of a multi-instance list.
    bool isPlaceHolder() const;

    // Evaluates the statuses of the topics again (those of the topic's tab
    // with wholeTab, else those of its step), after forms were edited
    // elsewhere. Nothing for a topic without a store.
    void resetTopicsIfNecessary(bool wholeTab) const;
    // The topic was shown: it counts as visited.
    void topicStateChanged() const;

    bool isSameTopicInstance(const TopicHandle& other) const;
    bool isInstanceOfSameTopic(const TopicHandle& other) const;

    // For a topic whose instances are rows of form copies: the copy and the
    // 1-based row of an instance. For one whose instances are copies: the
    // copy is the instance and the line 0.
    void mapInstanceToFormCopyAndLine(int instance, int& copy, int& line) const;

    // For the data tier's interview.
    const TopicPtr& getTopic() const { return m_topic; }
    const DataMgmt::TaxDataStoreHandle& getTaxDataStore() const { return m_store; }

private:
    const Topic& topic(const char* method) const;

    TopicPtr m_topic;
    int m_instance = 0;
    DataMgmt::TaxFormHandle m_formCopy;
    bool m_placeHolder = false;
    DataMgmt::TaxDataStoreHandle m_store;
};

} // namespace TopicMgmt
