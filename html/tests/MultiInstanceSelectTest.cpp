// The list of a repeating topic's instances: imported instances are marked,
// labelled by whether they were reviewed, the first one not reviewed is
// selected, a review is recorded once on the copy, and page buttons act on
// the selected instance or on the place-holder.

#include "PageTestSupport.h"

#include "ProgramSettings.h"
#include "datatier/model/SessionProperties.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"
#include "html/elements/MVMultiInstanceSelect.h"

namespace htmltest {
namespace {

using TopicMgmt::TopicHandle;

// Builds topic instances by hand over copies of one form, so that each test chooses the status and
// the import code of every row.
class MultiInstanceSelectTest : public ReturnPageTest {
protected:
    MultiInstanceSelectTest()
        : ReturnPageTest(R"(return|1|us|Federal|1
form|52|1|30||W-2|W-2
field|10|F|10|1||1|Wages
)") {
        // The two label texts come from the configuration and must be set before the options are
        // built.
        DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
        configuration.setStringProperty("ui_prop_multinst_reviewed_text", "Reviewed");
        configuration.setStringProperty("ui_prop_multinst_not_reviewed_text", "Review");
        // The stale option is there to be replaced: none of the expected lists contains it, not
        // even the empty one.
        load("<select id='list' name='instancelist'><option>old</option></select>");
        list = HTMLMgmt::MVMultiInstanceSelectPtr(new HTMLMgmt::MVMultiInstanceSelect(element("list")));
    }
    // Creates the copy on first use and gives the same one afterwards, so tests can set a property
    // and read it back through separate calls.
    DataMgmt::TaxFormHandle w2(int copy) {
        return federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), copy);
    }
    // An instance of its own topic body, so that each has its own status.
    static TopicHandle instance(const char* title, int number, const DataMgmt::TaxFormHandle& copy,
                                TopicMgmt::TopicStatus status = TopicMgmt::kTopicStatus_InProgress,
                                bool placeHolder = false) {
        // All topics share the id 300, so instances are told apart by title, number and copy. The
        // status sits on the topic, and one shared topic would give every row the same status.
        TopicMgmt::Topic::Definition definition;
        definition.id = 300;
        definition.title = title;
        TopicMgmt::TopicPtr topic(new TopicMgmt::Topic(definition));
        topic->setStatus(status);
        return TopicHandle(topic, number, copy, placeHolder);
    }

    // The labels as the page reads them back (a run of spaces reads as one).
    std::vector<std::string> options() {
        // Reads the page itself and not the list object, as label, import mark and, where it
        // applies, "selected". An instance that was not imported leaves the mark empty, as in
        // "Reviewed Acme|".
        std::vector<std::string> shown;
        for (auto it = element("list")->getChildren(); !it->atEOL(); it->next()) {
            HTMLMgmt::HtmlElementPtr option = it->getHtmlElement();
            shown.push_back(option->getInnerText() + "|" + option->getAttribute("ID") +
                            (option->getAttribute("selected") == "true" ? "|selected" : ""));
        }
        return shown;
    }

    ProgramSettings settings;
    HTMLMgmt::MVMultiInstanceSelectPtr list;
};

// Only an imported instance can need a review. Acme has no import code and so counts as reviewed
// although its topic is in progress; Bolt, with code 3 and in progress, is the first that needs
// one.
TEST_F(MultiInstanceSelectTest, ImportedInstancesAreMarkedAndTheFirstNotReviewedIsSelected) {
    w2(3);
    w2(2).getClientProperties()->setMVInt8Property("formprop_import_source", 3);
    w2(3).getClientProperties()->setMVInt8Property("formprop_import_source", 1);
    const TopicHandle placeHolder =
        instance("Add a W-2", 0, DataMgmt::TaxFormHandle(), TopicMgmt::kTopicStatus_NotStarted, true);
    // The place-holder is passed first but gets no option; the list keeps it for adding an
    // instance.
    list->buildOptions(
        TopicMgmt::TopicHandleIter({placeHolder, instance("Acme", 1, w2(1)), instance("Bolt", 2, w2(2)),
                                    instance("Cord", 3, w2(3), TopicMgmt::kTopicStatus_Reviewed)}));
    const std::vector<std::string> expected = {"Reviewed Acme|", "Review Bolt|otherimport|selected",
                                               "Reviewed Cord|llyimport"};
    EXPECT_EQ(options(), expected);
    // A review adds 4 to the code, so 1 becomes 5. Bolt was not reviewed and keeps its 3.
    EXPECT_EQ(w2(3).getClientProperties()->getMVInt8Property("formprop_import_source"), 5)
        << "the review is recorded on the copy";
    EXPECT_EQ(w2(2).getClientProperties()->getMVInt8Property("formprop_import_source"), 3);

    // Editing acts on the selected row, adding on the place-holder.
    EXPECT_EQ(list->getSelectedInstance(TopicMgmt::kUserEvent_EDIT).getTitle(), "Bolt");
    EXPECT_TRUE(list->getSelectedInstance(TopicMgmt::kUserEvent_ADD).isPlaceHolder());

    // Shown again, the recorded review is not counted twice.
    HTMLMgmt::MVMultiInstanceSelect again(element("list"));
    again.buildOptions(
        TopicMgmt::TopicHandleIter({instance("Cord", 3, w2(3), TopicMgmt::kTopicStatus_Reviewed)}));
    EXPECT_EQ(w2(3).getClientProperties()->getMVInt8Property("formprop_import_source"), 5);
    EXPECT_EQ(options(), std::vector<std::string>{"Reviewed Cord|llyimport|selected"})
        << "without an instance to review the first is selected";
    // Without a place-holder, adding falls back to the selected instance.
    EXPECT_EQ(again.getSelectedInstance(TopicMgmt::kUserEvent_ADD).getTitle(), "Cord") << "no place-holder";
}

// Codes 5 and 7 are 1 and 3 with the review added, and they keep the mark of the code they came
// from. Codes 2 and 0 give no mark.
TEST_F(MultiInstanceSelectTest, CodesAndPerLineTablesGiveTheMarks) {
    const struct {
        int code;
        const char* mark;
    } codes[] = {{1, "llyimport"}, {3, "otherimport"}, {5, "llyimport"}, {7, "otherimport"}, {2, ""},
                 {0, ""}};
    for (const auto& c : codes) {
        // Building the list can change the code, as 1 becomes 5 for a reviewed instance, so every
        // pass stores its own first.
        w2(1).getClientProperties()->setMVInt8Property("formprop_import_source",
                                                       static_cast<std::int8_t>(c.code));
        list->buildOptions(
            TopicMgmt::TopicHandleIter({instance("Acme", 1, w2(1), TopicMgmt::kTopicStatus_Reviewed)}));
        EXPECT_EQ(options().at(0), std::string("Reviewed Acme|") + c.mark + "|selected") << c.code;
    }

    // Instances that are rows of one copy take their line's digit.
    w2(2).getClientProperties()->setStringProperty("formprop_import_source_tbl", "31");
    list->buildOptions(TopicMgmt::TopicHandleIter({instance("Row 1", 1, w2(2)), instance("Row 2", 2, w2(2)),
                                                   instance("Row 3", 3, w2(2)),
                                                   instance("None", 4, DataMgmt::TaxFormHandle())}));
    const std::vector<std::string> expected = {"Review Row 1|otherimport|selected", "Review Row 2|llyimport",
                                               "Reviewed Row 3|", "Reviewed None|"};
    EXPECT_EQ(options(), expected);
}

// A list of nothing but the place-holder has no row to edit, so editing gives an empty handle
// while adding still works.
TEST_F(MultiInstanceSelectTest, AnEmptyListSelectsNothing) {
    list->buildOptions(TopicMgmt::TopicHandleIter(
        {instance("Add", 0, DataMgmt::TaxFormHandle(), TopicMgmt::kTopicStatus_NotStarted, true)}));
    EXPECT_TRUE(options().empty());
    EXPECT_TRUE(list->getSelectedInstance(TopicMgmt::kUserEvent_EDIT).isEmpty());
    EXPECT_FALSE(list->getSelectedInstance(TopicMgmt::kUserEvent_ADD).isEmpty());
}

} // namespace
} // namespace htmltest
