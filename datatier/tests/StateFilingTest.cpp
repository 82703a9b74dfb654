// Which states a return concerns (the address's, and those the W-2s name),
// and what the program tells the filer of each: California's return it
// prepares; of another state's it says that it does not prepare it and what
// the W-2s show withheld for it; a state without an income tax needs no
// return. The State tab's page, the E-File Status page and the filing
// checklist (on the page and printed) say the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterviewTestSupport.h"
#include "datatier/model/PageMacros.h"
#include "datatier/model/StateFiling.h"
#include "datatier/printing/FilingChecklist.h"
#include "datatier/reports/ReportBuilder.h"

namespace {

using namespace DataMgmt;

const Primitives::MVImmutableFormIdentifier W2Form(52, false);

// A W-2 as its boxes read: 1 wages, 15 state, 17 state income tax, and
// whose it is.
struct W2 {
    const char* wages = "40000";
    const char* state = "";
    const char* stateTax = "";
    bool taxpayers = true;
};

std::string joined(const std::vector<std::string>& sentences) {
    std::string text;
    for (const std::string& sentence : sentences)
        text += (text.empty() ? "" : " ") + sentence;
    return text;
}

std::string paragraphsOf(ReportMgmt::ParagraphDescIter paragraphs) {
    std::string text;
    for (; !paragraphs.atEOL(); paragraphs.next())
        text += paragraphs.getParagraphDescriptor()->getText() + "\n";
    return text;
}

class StateFilingTest : public datatiertest::InterviewTest {
protected:
    void SetUp() override {
        InterviewTest::SetUp();
        enter(92, 1, 30, "1");
    }

    void fileFrom(const std::string& address, const std::vector<W2>& w2s) {
        enter(92, 1, 23, address);
        for (std::size_t i = 0; i < w2s.size(); ++i) {
            const int copy = static_cast<int>(i) + 1;
            federal.getOrCreateForm(W2Form, copy);
            enter(52, copy, 1, w2s[i].taxpayers ? "X" : "");
            enter(52, copy, 10, w2s[i].wages);
            enter(52, copy, 51, w2s[i].state);
            if (*w2s[i].stateTax != '\0')
                enter(52, copy, 53, w2s[i].wages);
            enter(52, copy, 54, w2s[i].stateTax);
        }
        store.recalc(true, false);
    }

    std::string macro(int number) { return pageMacroText(federal, number); }
    std::string checklist() {
        return paragraphsOf(
            manager()
                .createFilingChecklistReport(store, kFederalReturn, ReportMgmt::kFilingMethodPaper)
                ->getParagraphs());
    }
    std::string printedChecklist() {
        return paragraphsOf(
            DataPrintMgmt::generateFilingChecklistCoverPage(store, kFederalReturn, DataPrintMgmt::kFileByMail)
                ->getParagraphs());
    }
};

// Each case lists the states the return concerns as "<abbreviation>
// <filing> <residence or W-2> <withheld>"; the withholding is box 17 of the
// W-2s that name the state, added up by hand.
TEST_F(StateFilingTest, TheStatesAreTheAddresssAndThoseTheW2sName) {
    const struct Case {
        const char* name;
        const char* address;
        std::vector<W2> w2s;
        std::vector<std::string> states;
    } cases[] = {
        {"Illinois, 1,100 withheld",
         "IL",
         {{.state = "IL", .stateTax = "1,100"}},
         {"IL elsewhere home 1100"}},
        {"Illinois, two W-2s: 600 + 500 = 1,100",
         "IL",
         {{.state = "IL", .stateTax = "600"}, {.state = "IL", .stateTax = "500"}},
         {"IL elsewhere home 1100"}},
        {"Texas, no state boxes", "TX", {{}}, {"TX untaxed home 0"}},
        {"California", "CA", {{.state = "CA", .stateTax = "1800"}}, {"CA here home 1800"}},
        {"Texas, a W-2 from Illinois",
         "TX",
         {{.state = "IL", .stateTax = "450"}},
         {"TX untaxed home 0", "IL elsewhere W-2 450"}},
        {"no address yet, the W-2 names Wisconsin",
         "",
         {{.state = "WI", .stateTax = "900"}},
         {"WI elsewhere W-2 900"}},
        {"New Hampshire", "NH", {{}}, {"NH interest home 0"}},
        {"an APO address, a W-2 without a state", "AE", {{}}, {}},
        {"nothing typed yet", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fileFrom(c.address, c.w2s);
        std::vector<std::string> states;
        for (const FilerState& state : filerStates(store)) {
            const char* filing = state.filing == FilerState::kPreparedHere           ? "here"
                                 : state.filing == FilerState::kNoIncomeTax          ? "untaxed"
                                 : state.filing == FilerState::kInterestAndDividends ? "interest"
                                                                                     : "elsewhere";
            states.push_back(state.abbreviation + " " + filing + (state.residence ? " home " : " W-2 ") +
                             std::to_string(state.withheld));
        }
        EXPECT_EQ(states, c.states);
        // The next case on a new return.
        TearDown();
        SetUp();
    }
}

// A married filer filing separately keeps the spouse's W-2 in the return,
// outside its figures: the state it names is not the filer's.
TEST_F(StateFilingTest, TheOtherTaxpayersW2NamesNoStateOfTheFilers) {
    enter(92, 1, 30, "3");
    enter(92, 1, 2, "Ruth");
    enter(92, 1, 8, "400-33-4444");
    fileFrom("IL",
             {{.state = "IL", .stateTax = "700"}, {.state = "IN", .stateTax = "300", .taxpayers = false}});
    const std::vector<FilerState> states = filerStates(store);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].abbreviation, "IL");
    EXPECT_EQ(states[0].withheld, 700);
}

// What is said of each kind of state, with the W-2s' withholding named.
TEST_F(StateFilingTest, EachStateIsToldWhatThereIsToFile) {
    const struct Case {
        const char* name;
        FilerState state;
        std::string said;
    } cases[] = {
        {"a state of the address",
         {"IL", "Illinois", FilerState::kNotPreparedHere, true, 1100},
         "Mavlet does not prepare an Illinois return. File your 2006 Illinois return separately with the "
         "state "
         "of Illinois, on its own forms and by its due date. Your W-2s show $1,100 of Illinois income tax "
         "withheld (box 17): claim it on that return."},
        {"a state only a W-2 names, nothing withheld",
         {"UT", "Utah", FilerState::kNotPreparedHere, false, 0},
         "Mavlet does not prepare a Utah return. Your W-2s name Utah: if the state asks a 2006 return of "
         "you, "
         "file it separately with the state of Utah, on its own forms and by its due date."},
        {"no income tax",
         {"TX", "Texas", FilerState::kNoIncomeTax, true, 0},
         "Texas has no state income tax: you need not file a state return for Texas."},
        {"interest and dividends only",
         {"TN", "Tennessee", FilerState::kInterestAndDividends, true, 0},
         "Tennessee has no income tax on wages: it taxes only interest and dividends. You need no Tennessee "
         "return for your wages. Mavlet does not prepare the state's return for interest and dividends: if "
         "yours are taxable there, file it separately with the state of Tennessee."},
        {"prepared here", {"CA", "California", FilerState::kPreparedHere, true, 1800}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(stateFilingSentences(c.state)), c.said) << c.name;
}

// The E-File Status page's state part (macros 10 and 9, then the report of
// the states after it) and the filing checklist, page and print, for each
// filer.
TEST_F(StateFilingTest, TheStatusPageAndTheChecklistNameTheFilersState) {
    const std::string illinois =
        "Mavlet does not prepare an Illinois return. File your 2006 Illinois return "
        "separately with the state of Illinois, on its own forms and by its due date. "
        "Your W-2s show $1,100 of Illinois income tax withheld (box 17): claim it on "
        "that return.";
    const std::string texas = "Texas has no state income tax: you need not file a state return for Texas.";
    const struct Case {
        const char* name;
        const char* address;
        std::vector<W2> w2s;
        bool california;
        std::string heading, status, after;
        std::vector<std::string> checklistSays;
    } cases[] = {
        {"Illinois",
         "IL",
         {{.state = "IL", .stateTax = "1100"}},
         false,
         "Illinois return",
         illinois,
         "",
         {"2006 Illinois Income Tax Return\nMavlet does not prepare an Illinois return.\nFile your 2006 "
          "Illinois return separately with the state of Illinois, on its own forms and by its due "
          "date.\nYour "
          "W-2s show $1,100 of Illinois income tax withheld (box 17): claim it on that return.\n"}},
        {"Texas",
         "TX",
         {{}},
         false,
         "Texas return",
         texas,
         "",
         {"Texas: No State Income Tax Return\n" + texas + "\n"}},
        {"Illinois with the California return prepared",
         "IL",
         {{.state = "IL", .stateTax = "1100"}},
         true,
         "California return",
         "Your California return has not been sent",
         "Illinois return\nMavlet does not prepare an Illinois return.\n",
         {"2006 Illinois Income Tax Return\n"}},
        {"Texas, a W-2 from Illinois",
         "TX",
         {{.state = "IL", .stateTax = "1100"}},
         false,
         "Texas return",
         texas,
         "Illinois return\nMavlet does not prepare an Illinois return.\nYour W-2s name Illinois",
         {"Texas: No State Income Tax Return\n", "2006 Illinois Income Tax Return\n"}},
        {"California, not prepared yet",
         "CA",
         {{.state = "CA"}},
         false,
         "California return",
         "You have not prepared a state return.",
         "",
         {}},
        {"nothing known yet",
         "",
         {},
         false,
         "California return",
         "You have not prepared a state return.",
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.california)
            store.createTaxReturn(5);
        fileFrom(c.address, c.w2s);
        EXPECT_EQ(macro(kPageMacro_StateHeading), c.heading);
        EXPECT_EQ(macro(kPageMacro_StateEFileStatus).rfind(c.status, 0), 0u)
            << macro(kPageMacro_StateEFileStatus);
        const std::string after =
            paragraphsOf(ReportMgmt::buildStateFilingNotes(store, true, true)->getParagraphs());
        EXPECT_EQ(after.rfind(c.after, 0), 0u) << after;
        EXPECT_EQ(after.empty(), c.after.empty()) << after;

        const std::string page = checklist();
        EXPECT_EQ(printedChecklist(), page) << "the printed checklist and the page differ";
        for (const std::string& part : c.checklistSays)
            EXPECT_NE(page.find(part), std::string::npos) << part << "\n--\n" << page;
        if (c.checklistSays.empty())
            for (const char* part : {"Mavlet does not prepare", "No State Income Tax", "Return\nTexas"})
                EXPECT_EQ(page.find(part), std::string::npos) << part << "\n--\n" << page;
        // The state's part stands after the federal return's.
        EXPECT_LT(page.find("2006 Federal Income Tax Return"), page.find("Income Tax Return\n", 40)) << page;
        TearDown();
        SetUp();
    }
}

// The State tab's page tells of the states the program does not prepare,
// without headings, before it asks about California's return.
TEST_F(StateFilingTest, TheStateTabsNotesHaveNoHeadingsAndLeaveNothingOut) {
    fileFrom("TX", {{.state = "IL", .stateTax = "1100"}});
    const std::string notes =
        paragraphsOf(ReportMgmt::buildStateFilingNotes(store, false, false)->getParagraphs());
    EXPECT_EQ(notes.rfind("Texas has no state income tax", 0), 0u) << notes;
    EXPECT_NE(notes.find("Mavlet does not prepare an Illinois return."), std::string::npos) << notes;
    EXPECT_EQ(notes.find(" return\n"), std::string::npos) << "a heading: " << notes;
}

} // namespace
