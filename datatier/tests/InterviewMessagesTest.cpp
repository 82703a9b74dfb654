#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "InterviewTestSupport.h"
#include "datatier/cmd/AuditCmd.h"
#include "datatier/cmd/DataStoreCmds.h"
#include "datatier/cmd/InterviewCmds.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/ReportBuilder.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/TopicIDIter.h"
#include "datatier/topics/TopicPath.h"
#include "datatier/topics/UserEvents.h"

namespace {

using datatiertest::Announcement;
using datatiertest::InterviewTest;
using namespace DataMgmt;

class InterviewMessagesTest : public InterviewTest {
protected:
    const Announcement& last() { return recorder->shown.back(); }

    std::vector<std::string> names(TopicMgmt::TopicHandleIter topics) {
        std::vector<std::string> result;
        for (; !topics.atEOL(); topics.next())
            result.push_back(topics.getTopicHandle().getName());
        return result;
    }
    std::vector<int> ids(TopicMgmt::TopicIDIter topics) {
        std::vector<int> result;
        for (; !topics.atEOL(); topics.next())
            result.push_back(topics.getTopicID().getImmutableID());
        return result;
    }
};

// Every announcement says whether the page changed: a new topic or instance
// changes it; showing the same topic again does not, unless it is begun
// again.
TEST_F(InterviewMessagesTest, ThePathIsModifiedWhenTheTopicOrItsInstanceChanges) {
    manager().startInterview(store);
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_TRUE(last().pathModified) << "the first page";
    EXPECT_FALSE(last().hierarchyModified);
    EXPECT_EQ(last().eventToSend, 0);
    EXPECT_EQ(last().stateType, 0) << "a plain page";

    manager().refreshInterview(store);
    EXPECT_EQ(recorder->shown.size(), 2u);
    EXPECT_FALSE(last().pathModified) << "the same page again";
    event(TopicMgmt::kUserEvent_BEGIN.getImmutableID());
    EXPECT_TRUE(last().pathModified) << "begun again";

    next();
    EXPECT_TRUE(last().pathModified);
    EXPECT_EQ(last().title, "Transfer Last Year's Return");

    event(TopicMgmt::kUserEvent_CREATE_NEW_RETURN.getImmutableID());
    EXPECT_EQ(last().eventToSend, TopicMgmt::kUserEvent_CREATE_NEW_RETURN.getImmutableID())
        << "the window is to start a new return";
    EXPECT_FALSE(last().pathModified);

    ASSERT_TRUE(manager().showTopicById(store, 101));
    EXPECT_EQ(last().stateType, 1) << "a page with a form";
    EXPECT_EQ(last().topic.getRelatedFormId().getImmutableID(), 92);
    EXPECT_EQ(last().topic.getFormCopy().getID().getImmutableID(), 92);
    EXPECT_EQ(last().topic.getRootTopicId().getImmutableID(), 2);
    EXPECT_EQ(last().topic.getIndexedTopicId().getImmutableID(), 100) << "under the Personal step";
    EXPECT_FALSE(manager().showTopicById(store, 9999));
}

// A change of the answers that adds or removes topics is announced with the
// next page: the spouse's page comes with a joint return, the state's pages
// with the state return.
TEST_F(InterviewMessagesTest, TheHierarchyChangesWithTheTopicsThatApply) {
    manager().startInterview(store);
    ASSERT_TRUE(manager().showTopicById(store, 103));
    enter(92, 1, 30, "2");
    next();
    EXPECT_EQ(path(), "/Federal;1/Personal;1/Spouse;1#");
    EXPECT_TRUE(last().hierarchyModified) << "the spouse's page now applies";
    next();
    EXPECT_FALSE(last().hierarchyModified);

    // The State tab: Yes prepares the California return and shows its first page.
    EXPECT_TRUE(manager().showTopicById(store, 3));
    EXPECT_EQ(path(), "/State;1/PrepareState;1#");
    EXPECT_EQ(last().title, "Prepare State Tax Return");
    EXPECT_TRUE(manager().isPageButtonEnabled(store, Primitives::MVImmutableIdentifier(101)));
    EXPECT_TRUE(ids(manager().getCurrentIndexedTopics(store)).empty()) << "no state return on show";
    event(101);
    EXPECT_EQ(path(), "/State;1/StWelcome;1#");
    EXPECT_TRUE(last().stateAdded);
    EXPECT_TRUE(last().hierarchyModified);
    EXPECT_EQ(last().topic.getTaxReturn().getType(), 5);
    EXPECT_EQ(ids(manager().getCurrentIndexedTopics(store)),
              (std::vector<int>{310, 320, 330, 340, 350, 360}));
    EXPECT_EQ(TopicMgmt::TopicPath(path()).getLocalContextReturnType(), 5);
    EXPECT_EQ(TopicMgmt::TopicPath("/Federal;1/Personal;1/Name;1#").getLocalContextReturnType(), 1);
    next();
    EXPECT_FALSE(last().stateAdded);
    EXPECT_EQ(path(), "/State;1/StIncome;1#");
    EXPECT_EQ(store.getTaxReturn(5).getStringProperty("CURRENT_TOPIC_PATH"), path());
    EXPECT_EQ(federal.getStringProperty("CURRENT_TOPIC_PATH"), path());
}

// The interview writes where it is into the returns without making them
// need a save, and the next start continues there.
TEST_F(InterviewMessagesTest, TheInterviewContinuesWhereTheReturnLeftOff) {
    manager().startInterview(store);
    ASSERT_TRUE(manager().showTopicById(store, 123));
    EXPECT_FALSE(store.isSaveNeeded()) << "pages shown, nothing entered";
    EXPECT_EQ(federal.getStringProperty("CURRENT_TOPIC_PATH"), "/Federal;1/Income;1/Interest;1#");
    enter(7, 1, 39, "150");

    ui.fileToSaveAs = "C:\\Users\\Pat\\Returns\\Pat.m06";
    ASSERT_TRUE(store.saveAs());
    ui.fileToOpen = ui.fileToSaveAs;
    datatiertest::MessageRecorder opened({1191});
    manager().openTaxDataStore(store);
    ASSERT_EQ(opened.seen.size(), 1u);
    recorder->shown.clear();
    manager().startInterview(opened.seen[0].store);
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(path(), "/Federal;1/Income;1/Interest;1#");
    EXPECT_TRUE(last().pathModified) << "another store's page";
}

// The forms a page binds that the return does not hold yet are made and
// figured as the page shows, as an opened form is: the Itemized Deductions
// page's Schedule A carries the W-2s' state tax from its first showing. A
// copy that changes what the return comes to (state tax above the 5,150
// standard deduction, which Schedule A now takes the place of) is followed
// by a recalculation, for the meters.
//   7,000 of state tax: line 40 7,000; line 43 60,000 - 7,000 - 3,300 = 49,700
//   tax table row 49,700-49,750 at 49,725: 4,220 + 25% of 19,075 = 8,988.75
//   line 63 8,989; withheld 9,000: refund 11 (with the standard deduction,
//   line 43 51,550 at 51,575: 4,220 + 25% of 20,925 = 9,451.25, owed 451)
TEST_F(InterviewMessagesTest, APagesNewFormsAreFiguredAsItShows) {
    const Primitives::MVImmutableFormIdentifier w2(52, false), scheduleA(2, false);
    const struct {
        const char* stateTax;
        std::int32_t balanceBefore, balanceAfter;
        bool recalculated;
    } cases[] = {{"1440", 451, 451, false}, {"7000", 451, -11, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stateTax);
        if (federal.formExists(scheduleA, 1))
            store.getBody()->findReturn(kFederalReturn)->removeCopy(2, 1);
        federal.setFieldValue(w2, 10, 1, "60000", false);
        federal.setFieldValue(w2, 11, 1, "9000", false);
        federal.setFieldValue(w2, 53, 1, "60000", false);
        federal.setFieldValue(w2, 54, 1, c.stateTax, false);
        store.recalc(false, true);
        ASSERT_FALSE(federal.formExists(scheduleA, 1));
        EXPECT_EQ(federal.taxBalance(), c.balanceBefore);
        recorder->ids.clear();
        ASSERT_TRUE(manager().showTopicById(store, 141));
        ASSERT_EQ(path(), "/Federal;1/Deductions;1/Itemized;1#");
        EXPECT_EQ(value(2, 1, 2051), c.stateTax) << "line 5a";
        EXPECT_EQ(value(2, 1, 251), c.stateTax) << "line 5";
        EXPECT_EQ(federal.taxBalance(), c.balanceAfter);
        EXPECT_EQ(std::count(recorder->ids.begin(), recorder->ids.end(), 1201), c.recalculated ? 1 : 0);
    }
}

// A receiver of 1190 that makes the new store's federal return, as the
// main window's model does.
class ReturnMaker : public MvcMgmt::MvcObserver {
public:
    ReturnMaker() {
        TaxDataMgrHandle::getInstance().attach(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1190)));
    }
    ~ReturnMaker() override {
        TaxDataMgrHandle::getInstance().detach(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1190)));
    }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
        TaxDataStoreHandle made = dynamic_cast<CmdMgmt::DataStoreCmd&>(*message).getTaxDataStore();
        made.createTaxReturn(kFederalReturn);
        made.populationComplete();
    }
};

// A new return begins on the welcome page, after its receiver made its
// federal return; a store without returns shows nothing.
TEST_F(InterviewMessagesTest, ANewReturnBeginsOnTheWelcomePage) {
    recorder->ids.clear();
    manager().newTaxDataStore(store);
    EXPECT_EQ(recorder->ids, std::vector<short>{1190}) << "nobody made a return: no page";

    ReturnMaker maker;
    recorder->ids.clear();
    recorder->shown.clear();
    manager().newTaxDataStore(openStore());
    EXPECT_EQ(recorder->ids, (std::vector<short>{1190, 1268}));
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(path(), "/Welcome;1/Home;1#");
    EXPECT_TRUE(last().pathModified);
    EXPECT_FALSE(openStore().isSaveNeeded());
}

// After a program update its page comes after the welcome; the main window
// moves on past it once it has noted the update.
TEST_F(InterviewMessagesTest, TheUpdatePageAppliesAfterAProgramUpdate) {
    MavletConfiguration::getInstance().setUpdateStatus(true);
    manager().startInterview(store);
    next();
    next();
    ASSERT_EQ(path(), "/Welcome;1/Updates;1#");
    MavletConfiguration::getInstance().setUpdateStatus(false);
    federal.setUpdateStatusFields(true);
    next();
    federal.setUpdateStatusFields(false);
    EXPECT_EQ(path(), "/Welcome;1/GTKY;1#");
    back();
    EXPECT_EQ(path(), "/Welcome;1/LLY;1#") << "no update pages any more";

    EXPECT_FALSE(federal.isFileExtension());
    enter(92, 1, 1206, "X");
    EXPECT_TRUE(federal.isFileExtension());
}

TEST_F(InterviewMessagesTest, TheOutlineNamesTabsAndSteps) {
    const std::vector<std::string> tabs{"Welcome", "Federal", "State", "File", "Plan"};
    EXPECT_EQ(names(manager().getRootTopics(TaxDataStoreHandle())), tabs) << "before any store";
    EXPECT_EQ(names(manager().getRootTopics(store)), tabs);
    EXPECT_EQ(ids(manager().getChildTopics(TaxDataStoreHandle(), 1)), (std::vector<int>{10, 13, 15}));
    EXPECT_EQ(ids(manager().getChildTopics(store, 2)),
              (std::vector<int>{100, 110, 120, 130, 140, 150, 160, 170, 180}));
    EXPECT_EQ(ids(manager().getChildTopics(store, 4)).size(), 5u);
    EXPECT_EQ(ids(manager().getChildTopics(store, 5)).size(), 5u);
    EXPECT_EQ(ids(manager().getChildTopics(store, 120)),
              (std::vector<int>{121, 123, 124, 128, 1201, 1202, 125, 127, 126}));

    manager().startInterview(store);
    std::string url;
    manager().getTopicPageURL(store, TopicMgmt::TopicPathHandle(path(), 0), last().topic, url);
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_NE(url.find("/interview/home.htm"), std::string::npos) << url;

    // The navigator lists every topic of the returns the store holds, the
    // instances of a list in its place.
    federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), 2);
    std::vector<std::string> listed;
    for (TopicMgmt::TopicHandleIter it = manager().getNavigableTopics(store); !it.atEOL(); it.next())
        listed.push_back(it.getTopicHandle().getName() + ";" +
                         std::to_string(it.getTopicHandle().getInstanceNumber()));
    const auto at = std::find(listed.begin(), listed.end(), "W2List;1");
    ASSERT_NE(at, listed.end());
    EXPECT_EQ(*(at + 1), "W2;1");
    EXPECT_EQ(*(at + 2), "W2;2");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "StWelcome;1"), 0) << "no state return";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Spouse;1"), 1) << "listed, though not applicable";
}

// The page events that ask the window for something send their message;
// the data commands show their topics.
TEST_F(InterviewMessagesTest, PageEventsAndDataCommandsSendTheirMessages) {
    manager().startInterview(store);
    struct Case {
        int event;
        short message;
    } cases[] = {{110, 1269}, {111, 1270}, {112, 1282}, {113, 1242}, {114, 1272},
                 {115, 1275}, {116, 1228}, {117, 1228}, {118, 1220}};
    for (const Case& c : cases) {
        recorder->ids.clear();
        event(c.event);
        EXPECT_EQ(recorder->ids, std::vector<short>{c.message}) << c.event;
        // The File tab's own check, where the interview ends, comes without
        // the reminder meant for a check run before it is finished.
        if (c.message == 1228) {
            const auto* check =
                dynamic_cast<const CmdMgmt::OpenErrorCheckCmd*>(recorder->messages.back().get());
            ASSERT_NE(check, nullptr) << c.event;
            EXPECT_FALSE(check->shouldWarnBeforeOpening()) << c.event;
            EXPECT_EQ(check->isInEfiling(), c.event == 117);
        }
    }
    const CmdMgmt::LaunchRWTCmd* takeMeTo = nullptr;
    for (const MvcMgmt::MvcMessagePtr& message : recorder->messages)
        if (message->getId() == 1275)
            takeMeTo = dynamic_cast<const CmdMgmt::LaunchRWTCmd*>(message.get());
    ASSERT_NE(takeMeTo, nullptr);
    EXPECT_EQ(takeMeTo->getTopicID(), 10) << "the page it was asked from";
    // Check for Savings is the interview's own audit.
    const auto* audit = dynamic_cast<const CmdMgmt::AuditCmd*>(recorder->messages.back().get());
    ASSERT_NE(audit, nullptr);
    EXPECT_TRUE(audit->wasInvokedFromInterview());

    // The page for filing on paper hands over its filing checklist after it is shown.
    recorder->ids.clear();
    ASSERT_TRUE(manager().showTopicById(store, 420));
    EXPECT_EQ(recorder->ids, (std::vector<short>{1268, 1250}));
    const auto* checklist =
        dynamic_cast<const CmdMgmt::OpenFilingChecklistCmd*>(recorder->messages.back().get());
    ASSERT_NE(checklist, nullptr);
    std::string text;
    for (ReportMgmt::ParagraphDescIter paragraphs = checklist->getReportParagraphs(); !paragraphs.atEOL();
         paragraphs.next())
        text += paragraphs.getParagraphDescriptor()->getText() + "\n";
    EXPECT_NE(text.find("You are filing on paper."), std::string::npos) << text;

    manager().runDataCommand(store, 1251);
    EXPECT_EQ(path(), "/File;1/FileReturn;1#");
    manager().runDataCommand(store, 1260);
    EXPECT_EQ(path(), "/File;1/EFile;1/EFileStatus;1#");
    recorder->ids.clear();
    manager().runDataCommand(store, 1281);
    EXPECT_EQ(recorder->ids, (std::vector<short>{1252, 1268}));
    EXPECT_EQ(path(), "/File;1/EFile;1#");
    recorder->ids.clear();
    manager().runDataCommand(store, 1254);
    manager().runDataCommand(store, 4242);
    EXPECT_TRUE(recorder->ids.empty()) << "no review service installed; an unknown command does nothing";
}

// The filing checklist says when to file by what the return files: the
// return by April 17, 2007, or with "I want to file an extension" chosen,
// Form 4868 by then and the return by October 15, 2007.
TEST_F(InterviewMessagesTest, TheFilingChecklistFollowsTheExtensionChoice) {
    const Primitives::MVImmutableFormIdentifier taxpayer(92, false);
    struct Case {
        bool extension;
        int method;
        std::vector<std::string> said, notSaid;
    } cases[] = {
        {false, ReportMgmt::kFilingMethodPaper, {"Mail your return by April 17, 2007."}, {"Form 4868"}},
        {false, ReportMgmt::kFilingMethodElectronic, {"File your return by April 17, 2007."}, {"Form 4868"}},
        {true,
         ReportMgmt::kFilingMethodPaper,
         {"You are filing an extension (Form 4868).",
          "File Form 4868 by April 17, 2007; your return is then due by October 15, 2007."},
         {"Mail your return by", "Your refund is"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension ? "extension" : "no extension");
        federal.setFieldValueBool(taxpayer, 1, Primitives::MVImmutableIdentifier(1206), c.extension);
        federal.setFieldValueBool(taxpayer, 1, Primitives::MVImmutableIdentifier(1205), !c.extension);
        std::string text;
        for (ReportMgmt::ParagraphDescIter paragraphs =
                 manager().createFilingChecklistReport(store, kFederalReturn, c.method)->getParagraphs();
             !paragraphs.atEOL(); paragraphs.next())
            text += paragraphs.getParagraphDescriptor()->getText() + "\n";
        for (const std::string& line : c.said)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        for (const std::string& line : c.notSaid)
            EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

} // namespace
