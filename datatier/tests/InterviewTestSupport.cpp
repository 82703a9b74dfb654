#include "InterviewTestSupport.h"

#include <gtest/gtest.h>

#include "datatier/cmd/ChangeTopicStateCmd.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"

namespace datatiertest {

using namespace DataMgmt;

namespace {

void attachAll(MvcMgmt::MvcObserver* observer, const std::vector<short>& ids, bool attach) {
    for (short id : ids) {
        const MvcMgmt::MvcMessagePtr message(new MvcMgmt::MvcMessage(id));
        if (attach)
            TaxDataMgrHandle::getInstance().attach(observer, message);
        else
            TaxDataMgrHandle::getInstance().detach(observer, message);
    }
}

} // namespace

InterviewRecorder::InterviewRecorder(std::vector<short> otherIds) : m_ids(std::move(otherIds)) {
    m_ids.push_back(1268);
    attachAll(this, m_ids, true);
}

InterviewRecorder::~InterviewRecorder() {
    attachAll(this, m_ids, false);
}

void InterviewRecorder::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    ids.push_back(message->getId());
    messages.push_back(message);
    const auto* change = dynamic_cast<const CmdMgmt::ChangeTopicStateCmd*>(message.get());
    if (change == nullptr)
        return;
    Announcement seen;
    seen.path = change->getTopicPathHandle().getPath();
    seen.title = change->getTopicHandle().getTitle();
    seen.instance = change->getTopicHandle().getInstanceNumber();
    seen.pathModified = change->wasTopicPathModified();
    seen.hierarchyModified = change->wasTopicHierarchyModified();
    seen.stateAdded = change->wasStateAdded();
    seen.eventToSend = change->getEventToSend().getImmutableID();
    seen.stateType = change->getTopicPathHandle().getTopicStateType();
    seen.topic = change->getTopicHandle();
    shown.push_back(seen);
    // The main window marks every page it shows as seen.
    change->getTopicHandle().topicStateChanged();
}

void InterviewTest::SetUp() {
    StoreTest::SetUp();
    recorder = std::make_unique<InterviewRecorder>(std::vector<short>{
        1169, 1174, 1190, 1201, 1220, 1228, 1242, 1250, 1252, 1258, 1269, 1270, 1272, 1275, 1282});
    MessageRecorder created({1190});
    manager().newTaxDataStore(openStore());
    ASSERT_EQ(created.seen.size(), 1u);
    store = created.seen[0].store;
    federal = store.createTaxReturn(kFederalReturn);
    store.populationComplete();
}

void InterviewTest::TearDown() {
    recorder.reset();
    StoreTest::TearDown();
}

std::string InterviewTest::path() const {
    return recorder->shown.empty() ? "" : recorder->shown.back().path;
}

void InterviewTest::next() {
    manager().changeInterviewState(store, TopicMgmt::kUserEvent_NEXT);
}

void InterviewTest::back() {
    manager().changeInterviewState(store, TopicMgmt::kUserEvent_BACK);
}

void InterviewTest::event(int id) {
    manager().changeInterviewState(store, Primitives::MVImmutableIdentifier(id));
}

void InterviewTest::onInstance(int id, int index) {
    const std::vector<TopicMgmt::TopicHandle> list = instances();
    ASSERT_LT(static_cast<std::size_t>(index), list.size());
    manager().changeInstanceState(store, Primitives::MVImmutableIdentifier(id), list[index]);
}

std::vector<TopicMgmt::TopicHandle> InterviewTest::instances() {
    std::vector<TopicMgmt::TopicHandle> list;
    for (TopicMgmt::TopicHandleIter it =
             manager().getTopicInstances(store, Primitives::MVImmutableTopicIdentifier());
         !it.atEOL(); it.next())
        list.push_back(it.getTopicHandle());
    return list;
}

void InterviewTest::enter(int form, int copy, int field, const std::string& text) {
    manager().editFormField(
        federal.getTaxForm(Primitives::MVImmutableFormIdentifier(form, false), copy).getFormField(field),
        text);
}

std::string InterviewTest::value(int form, int copy, int field) {
    return *federal.getTaxForm(Primitives::MVImmutableFormIdentifier(form, false), copy)
                .getFormField(field)
                .getData(true);
}

void InterviewTest::nextUntil(const std::string& wanted) {
    for (int pages = 0; pages < 60 && path() != wanted; ++pages) {
        const std::string before = path();
        next();
        ASSERT_NE(path(), before) << "the interview stopped before " << wanted;
    }
    ASSERT_EQ(path(), wanted);
}

TopicMgmt::TopicHandle InterviewTest::topicWithPath(const std::string& wanted) {
    for (const Announcement& seen : recorder->shown)
        if (seen.path == wanted)
            return seen.topic;
    ADD_FAILURE() << "never shown: " << wanted;
    return TopicMgmt::TopicHandle();
}

} // namespace datatiertest
