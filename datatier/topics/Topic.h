#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/smartpointers/CountedPtr.h"

namespace TopicMgmt {

// How far the user got with a topic; the numbers are fixed.
enum TopicStatus {
    kTopicStatus_Complete = 0,
    kTopicStatus_NotStarted = 1,
    kTopicStatus_NotApplicable = 2,
    kTopicStatus_InProgress = 3,
    kTopicStatus_Reviewed = 4
};

// How the instances of a repeating topic keep their answers.
enum InstanceKind {
    kInstances_None = 0, // not a repeating topic
    kInstances_Copies,   // instance n is copy n of the topic's form
    kInstances_Rows      // instance n is row n of the form's rows (see the form catalog)
};

// One topic of the interview outline. Its definition comes from the
// installation's topic file (TopicTree.cpp describes it); the rest is what
// one data store's interview knows about it.
class Topic {
public:
    // A longer title is cut to this length.
    static constexpr std::size_t kMaxTitleLength = 255;

    // A field of a form, "<form>.<field>" in the topic file.
    struct FieldRef {
        int form = 0;
        int field = 0;
    };
    // A test on the return, all of whose parts must hold for the topic to apply.
    struct Condition {
        enum Kind {
            kFieldSet,     // the field has a value ("X" for a checked box)
            kFieldIn,      // the field's value is one of the values
            kReturnExists, // the store holds a return of the type (field.form)
            kUpdated,      // the program was updated since it last ran
            kDateFrom,     // the field holds a date MM/DD/YYYY on or after the day
            kFiled,        // the return files the form (field.form) with the IRS
            kEntered       // the topic's page holds an entry, or its list an instance
        };
        Kind kind = kFieldSet;
        bool negated = false;
        FieldRef field;
        std::vector<std::string> values;
        int day = 0; // kDateFrom: the day, as YYYYMMDD
        // Tests of which any may hold in this one's place (a topic's own
        // tests only).
        std::vector<Condition> alternatives;
    };
    // An answer that completes the topic: one of its fields holds a value.
    // It is asked for only while each of its conditions holds; the fields of
    // both are read in the instance's copy and row.
    struct Answer {
        std::vector<FieldRef> anyOf;
        std::vector<Condition> when;
    };
    // What a page's Yes or No button does.
    struct Action {
        enum Kind { kNone, kNext, kBack, kAddReturn, kShowTopic };
        Kind kind = kNone;
        int value = 0; // the return type, or the topic id
    };

    struct Definition {
        int id = 0;
        std::string name;
        std::string title;
        int nestingLevel = 1; // 1 for a root topic
        // For a topic whose instances are rows of one form copy, the rows a
        // copy holds; 0 when each instance is a copy of its own.
        int rowsPerFormCopy = 0;

        // The HTML page of the installation's interview folder; empty for a
        // topic that only groups others.
        std::string page;
        int returnType = 1;  // the return whose answers the topic holds
        bool step = false;   // a step button of its tab
        int relatedForm = 0; // the form the page belongs with, 0 when none
        InstanceKind instances = kInstances_None;
        std::string addTitle; // the "add another" entry of a repeating topic
        FieldRef label;       // the field that names an instance
        std::vector<Condition> conditions;
        std::vector<Answer> required; // the answers that complete the topic
        bool fullScreen = false;
        bool formOnly = false;
        bool navigation = true; // the tabs and steps show with the page
        bool reportTall = false;
        int stateType = -1; // the page's layout state; -1: from the page's kind
        std::string helpTag;
        Action yes, no;
        // The data command (TaxDataMgrHandle::runDataCommand) that shows the topic; 0 for none.
        int command = 0;
        // The report the page prints ("summary": the federal return's main
        // lines) or the chart its report pane shows ("chart:<name>"),
        // announced after the page; empty for none.
        std::string report;
        // Answers a new instance starts with.
        std::vector<std::pair<FieldRef, std::string>> presets;
    };

    explicit Topic(Definition definition);

    const Definition& get() const { return m_definition; }

    // The status of the topic, or of one of its instances (an instance
    // without a status of its own has the topic's).
    TopicStatus getStatus() const { return m_status; }
    TopicStatus getStatus(int instance) const;
    void setStatus(TopicStatus status) { m_status = status; }
    void setStatus(int instance, TopicStatus status) { m_instanceStatus[instance] = status; }
    void clearInstanceStatuses() { m_instanceStatus.clear(); }

    // The outline, when the topic is part of one: both are the outline's own
    // topics, which live as long as it does.
    Topic* getParent() const { return m_parent; }
    const std::vector<Topic*>& getChildren() const { return m_children; }
    void addChild(Topic* child);

private:
    Definition m_definition;
    TopicStatus m_status = kTopicStatus_NotStarted;
    std::map<int, TopicStatus> m_instanceStatus;
    Topic* m_parent = nullptr;
    std::vector<Topic*> m_children;
};

SMARTPOINTERS_DECLARE_PTR(TopicPtr, Topic);

} // namespace TopicMgmt
