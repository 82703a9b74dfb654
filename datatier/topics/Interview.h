#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datatier/base/Primitives.h"
#include "datatier/topics/TopicHandle.h"
#include "datatier/topics/TopicTree.h"

namespace TopicMgmt {

// The interview of one data store: its own topics (made from the
// installation's outline), the topic on show, which topics the user has
// seen, and the statuses. The store owns it; every operation is handed the
// store, so the interview keeps nothing of the store itself.
//
// The interview walks its pages in outline order across the tabs: a topic
// with a page is shown, one without is passed into; a topic that does not
// apply to the return (its condition fails, or the store lacks its return)
// is passed over. The instances of a repeating topic are reached only from
// the page that lists them, and NEXT or BACK on an instance goes back there.
class Interview {
public:
    explicit Interview(const TopicTreePtr& tree);

    const std::vector<TopicPtr>& getTopics() const { return m_topics; }
    // Null for an unknown id.
    Topic* find(int topicId) const;
    const TopicPtr& pointerTo(const Topic& topic) const;

    // --- The return's answers.
    bool applies(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic) const;
    // Whether a test of a topic's own holds for it.
    bool holdsFor(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic,
                  const Topic::Condition& condition) const;
    // Whether the topic's page holds an entry of the user's, or the list it
    // shows an instance.
    bool hasEntries(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic) const;
    // The repeating topic a topic lists, or null.
    static Topic* repeatingChild(const Topic& topic);
    // The instances of a repeating topic that hold answers, in order.
    std::vector<int> getInstances(const DataMgmt::TaxDataStoreHandle& store, const Topic& repeating) const;
    // The most instances the topic's form can hold.
    int getMaxInstances(const DataMgmt::TaxDataStoreHandle& store, const Topic& repeating) const;
    TopicHandle makeHandle(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance) const;
    TopicHandle makePlaceHolder(const DataMgmt::TaxDataStoreHandle& store, const Topic& repeating) const;
    // The list of the topic on show (or of the topic named): the place-holder
    // first when another instance may be added, then the instances.
    std::vector<TopicHandle> getInstanceHandles(const DataMgmt::TaxDataStoreHandle& store,
                                                const Topic& list) const;
    // Every topic in outline order, the instances of a repeating topic in
    // its place; topics of a return the store lacks are left out.
    std::vector<TopicHandle> getNavigableTopics(const DataMgmt::TaxDataStoreHandle& store) const;

    // --- Where the interview is.
    bool hasCurrent() const { return m_current != nullptr; }
    Topic* getCurrentTopic() const { return m_current; }
    int getCurrentInstance() const { return m_currentInstance; }
    TopicHandle getCurrent(const DataMgmt::TaxDataStoreHandle& store) const;
    // Where the interview starts: the topic of the path the federal return
    // keeps, when it still applies; else the first page.
    void restore(const DataMgmt::TaxDataStoreHandle& store);

    // The page NEXT or BACK leads to from the topic on show; false when there is none.
    bool nextPage(const DataMgmt::TaxDataStoreHandle& store, Topic*& topic, int& instance) const;
    bool previousPage(const DataMgmt::TaxDataStoreHandle& store, Topic*& topic, int& instance) const;
    // The page that shows a topic: its own, or the first of the pages under
    // it (for a root, the one last shown under it); null when none applies.
    Topic* pageFor(const DataMgmt::TaxDataStoreHandle& store, Topic& topic) const;

    // Makes the topic the one on show and announces it (ChangeTopicStateCmd,
    // 1268) with the event the receiver is to send back (invalid for none).
    // forcePage: the receiver must show the page again even when the topic
    // did not change (its instances did, or it was begun again).
    void show(const DataMgmt::TaxDataStoreHandle& store, Topic& topic, int instance,
              const Primitives::MVImmutableIdentifier& eventToSend, bool forcePage);
    // Announces the topic on show again.
    void showCurrent(const DataMgmt::TaxDataStoreHandle& store,
                     const Primitives::MVImmutableIdentifier& eventToSend, bool forcePage);

    // The topic path of a topic ("/Federal;1/Income;1/W2;2#").
    std::string pathOf(const Topic& topic, int instance) const;
    // The page's layout state (TopicPathHandle::getTopicStateType).
    static int stateTypeOf(const Topic& topic);

    // --- Statuses.
    // Evaluates the statuses of the topics under scope (all with null).
    void evaluate(const DataMgmt::TaxDataStoreHandle& store, const Topic* scope = nullptr);
    void markVisited(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance);
    bool wasVisited(const Topic& topic, int instance) const;

private:
    TopicStatus pageStatus(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance) const;
    TopicStatus evaluateTopic(const DataMgmt::TaxDataStoreHandle& store, Topic& topic);
    // The pages of the walk, in order, with the repeating topics left out.
    std::vector<Topic*> walk(const DataMgmt::TaxDataStoreHandle& store) const;
    // Makes the forms the page binds exist in the return, and figures the
    // copies it made, as an opened form is figured: the page shows their
    // figured lines (the W-2s' state tax on Schedule A) whether or not a
    // form was shown before. True when what the return comes to (a refund
    // or a balance due) changed with them.
    bool prepareForms(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance) const;
    std::vector<std::pair<int, int>> navigableSignature(const DataMgmt::TaxDataStoreHandle& store) const;

    TopicTreePtr m_tree;
    std::vector<TopicPtr> m_topics;
    std::map<int, std::size_t> m_index;

    Topic* m_current = nullptr;
    int m_currentInstance = 1;
    std::map<int, std::pair<Topic*, int>> m_lastUnderRoot;
    std::set<std::pair<int, int>> m_visited;

    // What the last announcement told its receivers.
    bool m_announced = false;
    const Topic* m_lastTopic = nullptr;
    int m_lastInstance = 0;
    std::vector<std::pair<int, int>> m_lastNavigable;
    std::set<int> m_lastReturnTypes;
};

SMARTPOINTERS_DECLARE_PTR(InterviewPtr, Interview);

} // namespace TopicMgmt
