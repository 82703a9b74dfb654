#pragma once

#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/Topic.h"

namespace TopicMgmt {

// One topic of the interview, or one instance of a topic that has several.
// A value: a copy names the same topic; a default one is empty, and every
// operation on it but isEmpty, copy and assignment throws MavletException.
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

    bool isEmpty() const { return m_topic.isNull(); }

    std::string getName() const;
    // At most 255 characters.
    std::string getTitle() const;
    Primitives::MVImmutableTopicIdentifier getTopicId() const;
    int getInstanceNumber() const;
    bool isRoot() const;
    int getNestingLevel() const;
    TopicStatus getStatus() const;
    // The form copy of the topic (empty when none) and its number (0 when none).
    DataMgmt::TaxFormHandle getFormCopy() const;
    int getFormCopyNumber() const;
    // The "add another" pseudo-instance of a multi-instance list.
    bool isPlaceHolder() const;

    bool isSameTopicInstance(const TopicHandle& other) const;
    bool isInstanceOfSameTopic(const TopicHandle& other) const;

    // For a topic whose instances are rows of form copies: the copy and the
    // 1-based row of an instance. For one whose instances are copies: the
    // copy is the instance and the line 0.
    void mapInstanceToFormCopyAndLine(int instance, int& copy, int& line) const;

private:
    const Topic& topic(const char* method) const;

    TopicPtr m_topic;
    int m_instance = 0;
    DataMgmt::TaxFormHandle m_formCopy;
    bool m_placeHolder = false;
};

} // namespace TopicMgmt
