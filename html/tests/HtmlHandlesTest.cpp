// The page handles over a page shown in the interview view: reading and
// changing attributes, values, checked states, selected indexes, inner text
// and HTML, styles and children; walking collections; listing files for a
// select element.

#include "HtmlTestSupport.h"

#include "platform/testdriver/FileSystem.h"

#include <algorithm>

namespace htmltest {
namespace {

using HTMLMgmt::HtmlElementIterPtr;
using HTMLMgmt::HtmlElementPtr;

class HtmlHandlesTest : public HtmlViewTest {
protected:
    void SetUp() override {
        page = &showInterview("interview.htm");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a null document.
        ASSERT_FALSE(owner.document.isNull());
        document = owner.document;
    }

    // The element with the id, found by walking the page's elements of the
    // usual tags.
    HtmlElementPtr byId(const std::string& id) {
        // The search runs tag by tag, not in page order, so an id used twice goes to the tag
        // listed earlier. An element whose tag is missing from this list is reported as absent
        // even when the page has it.
        for (const char* tag : {"html", "body", "div", "h1", "p", "a", "img", "table", "tr", "td", "input",
                                "select", "option", "textarea", "span", "b", "form"}) {
            for (HtmlElementIterPtr it = document->getElementsByTagName(tag); !it->atEOL(); it->next()) {
                HtmlElementPtr element = it->getHtmlElement();
                if (element->getAttribute("id") == id)
                    return element;
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave it, so the caller carries on
        // with the empty pointer.
        ADD_FAILURE() << "no element " << id;
        return HtmlElementPtr();
    }

    // Counting uses the iterator up: the pointer is const, but the iterator behind it moves to its
    // end. A second count on the same iterator would give 0, so take a new one for each count.
    static int count(const HtmlElementIterPtr& elements) {
        int n = 0;
        for (; !elements->atEOL(); elements->next())
            ++n;
        return n;
    }

    testdriver::PageDriver* page = nullptr;
    HTMLMgmt::HtmlDocumentPtr document;
};

TEST_F(HtmlHandlesTest, AttributesReadAsTextBooleansAndNumbers) {
    struct Case {
        const char* id;
        const char* name;
        const char* value;
    };
    // Numbers and booleans come back as text: maxlength gives "30", a checked box gives "true" and
    // an unchecked one the empty string. The VALUE and ClAsS rows require names to match whatever
    // their case.
    const Case cases[] = {
        {"employer", "value", "Acme Tools"},
        {"employer", "VALUE", "Acme Tools"},
        {"employer", "maxlength", "30"},
        {"wages", "maxlength", "12"},
        {"statutory", "checked", "true"},
        {"retirement", "checked", ""},
        {"separate", "disabled", "true"},
        {"continue", "class", "navbtnright"},
        {"continue", "ClAsS", "navbtnright"},
        {"continue", "title", "5500"},
        {"wages", "title", ""},
        {"withheld", "tabindex", "2"},
        {"notes", "value", "Second job"},
        {"state", "value", "NY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(byId(c.id)->getAttribute(c.name), c.value) << c.id << " " << c.name;
    // Values are compared without regard to case, since "TRUE" has to match the "true" that
    // getAttribute gives.
    EXPECT_TRUE(byId("statutory")->hasAttributeValue("checked", "TRUE"));
    EXPECT_FALSE(byId("retirement")->hasAttributeValue("checked", "true"));
}

TEST_F(HtmlHandlesTest, ChangedAttributesAndStatesAreWhatThePageHolds) {
    HtmlElementPtr wages = byId("wages");
    wages->setAttribute("value", "52,000");
    EXPECT_EQ(page->attribute("wages", "value"), "52,000");
    // 70000 is above 65535, so a 16-bit store would cut it to 4464.
    wages->setAttribute("MAXLENGTH", "70000");
    EXPECT_EQ(wages->getAttribute("maxlength"), "70000") << "numbers wider than 16 bits";
    wages->setAttribute("tabindex", "-1");
    EXPECT_EQ(wages->getTabIndex(), -1);

    HtmlElementPtr retirement = byId("retirement");
    retirement->setBoolAttribute(true, "checked");
    EXPECT_EQ(page->attribute("retirement", "checked"), "true");
    // The result tells whether there was anything to remove: true for the checked box, false for
    // the readonly that wages does not have.
    EXPECT_TRUE(byId("statutory")->removeAttribute("checked"));
    EXPECT_EQ(page->attribute("statutory", "checked"), "");
    EXPECT_FALSE(byId("wages")->removeAttribute("readonly")) << "nothing to remove";

    HtmlElementPtr locked = byId("locked");
    EXPECT_EQ(locked->getTabIndex(), -1);
    EXPECT_EQ(byId("employer")->getTabIndex(), 0) << "form controls default to 0";
}

TEST_F(HtmlHandlesTest, SelectElementsGiveAndTakeTheSelectedIndex) {
    HTMLMgmt::HtmlSelectElementIterPtr selects = document->getSelectElements();
    ASSERT_FALSE(selects->atEOL());
    HTMLMgmt::HtmlSelectElementPtr state = selects->getHtmlElement();
    // The index counts from 0: 2 is NY, the value the page starts with, and 1 is CA.
    EXPECT_EQ(state->getSelectedIndex(), 2);
    state->setSelectedIndex(1);
    EXPECT_EQ(page->attribute("state", "value"), "CA");
    // next answers whether the iterator already stood at its end before the call. With one select
    // it steps past that element and answers false, and only then is atEOL true.
    EXPECT_FALSE(selects->next());
    EXPECT_TRUE(selects->atEOL());
    EXPECT_TRUE(selects->getHtmlElement().isNull());

    // A select takes no part in text editing, whatever is selected.
    page->focus("state");
    EXPECT_FALSE(state->isTextEdit());
    EXPECT_FALSE(state->hasSelection());
    EXPECT_FALSE(state->canCut());
    EXPECT_FALSE(state->canPaste());
    EXPECT_EQ(state->copy(), 0);
}

TEST_F(HtmlHandlesTest, InnerTextIsPlainTextAndInnerHtmlIsMarkup) {
    HtmlElementPtr name = byId("rofield");
    EXPECT_EQ(name->getInnerText(), "Pat Doe");
    name->setInnerText("<b id='bold'>Lee</b> & Kim");
    EXPECT_EQ(name->getInnerText(), "<b id='bold'>Lee</b> & Kim");
    // The new content is a text node, and getChildren counts elements only.
    EXPECT_EQ(count(name->getChildren()), 0) << "no markup was read";
    name->setInnerHTML("<b id='bold'>Lee</b>");
    EXPECT_EQ(name->getInnerText(), "Lee");
    EXPECT_EQ(count(name->getElementsByTagName("b")), 1);
    // Only the start of the tag is looked for, so the check does not depend on how the page writes
    // the id and its quotes back.
    EXPECT_NE(name->getInnerHTML().find("<b"), std::string::npos);
}

TEST_F(HtmlHandlesTest, StylesTakeColoursAsNumbers) {
    HTMLMgmt::HtmlStylePtr style = byId("wages")->getStyle();
    ASSERT_FALSE(style.isNull());
    style->setBackgroundColor(0xE6E6E6);
    // The three bytes differ, so red and blue swapped on just one of the two ways would read back
    // as 0x302010. The equal bytes of 0xE6E6E6 could not show that.
    style->setColor(0x102030);
    EXPECT_EQ(style->getBackgroundColor(), 0xE6E6E6);
    EXPECT_EQ(byId("wages")->getStyle()->getColor(), 0x102030) << "a new handle, the same style";
    std::string css = page->attribute("wages", "style");
    // Blanks are dropped here and case is levelled below, so "background-color: #E6E6E6" passes as
    // well.
    css.erase(std::remove(css.begin(), css.end(), ' '), css.end());
    EXPECT_NE(Utils::MVStringUtils::toLowerCase(css).find("background-color:#e6e6e6"), std::string::npos)
        << css;
}

TEST_F(HtmlHandlesTest, ChildrenAreTheDirectOnesAndIteratorsStopAtTheirEnd) {
    HtmlElementPtr table = byId("fields");
    // On an element the tag search covers direct children only. On the document it covers nested
    // elements too, which byId relies on.
    EXPECT_EQ(count(table->getElementsByTagName("td")), 0) << "cells are inside rows";
    HtmlElementIterPtr rows = table->getChildren();
    ASSERT_FALSE(rows->atEOL());
    HtmlElementPtr firstRow = rows->getHtmlElement();
    // Goes down through first children until it meets a row: one turn for table, tbody, tr and
    // none when the row lies directly in the table.
    while (Utils::MVStringUtils::stricmp(firstRow->getTagName(), "tr") != 0) {
        // A parser may put the rows into a body of the table.
        rows = firstRow->getChildren();
        firstRow = rows->getHtmlElement();
    }
    EXPECT_EQ(count(firstRow->getElementsByTagName("TD")), 2);

    HtmlElementIterPtr inputs = document->getInputElements();
    const int total = count(inputs);
    EXPECT_EQ(total, 12);
    EXPECT_TRUE(inputs->atEOL());
    EXPECT_TRUE(inputs->next()) << "next answers that it was at the end";
    EXPECT_TRUE(inputs->getHtmlElement().isNull()) << "reading past the end gives an empty pointer";

    // An iterator works on the elements as they were when it was made.
    HtmlElementIterPtr before = document->getInputElements();
    HtmlElementPtr added = document->createElement("input");
    EXPECT_EQ(added->getSourceIndex(), -1) << "not in the page yet";
    byId("CONTENT")->appendChild(added);
    EXPECT_EQ(count(before), total);
    EXPECT_EQ(count(document->getInputElements()), total + 1);
    EXPECT_TRUE(document->getFirstElementByTagName("marquee").isNull());
}

TEST_F(HtmlHandlesTest, OptionsAreAppendedAndRemovedThroughTheirNodes) {
    HtmlElementPtr state = byId("state");
    HtmlElementPtr option = document->createElement("option");
    option->setInnerText("Texas");
    option->setAttribute("value", "TX");
    HTMLMgmt::HtmlNodePtr appended = state->appendChild(option);
    ASSERT_FALSE(appended.isNull());
    EXPECT_NE(appended->getNodeImp(), nullptr);
    // The page's three options and the new one, which therefore has index 3 below.
    EXPECT_EQ(count(state->getElementsByTagName("option")), 4);
    page->chooseOption("state", 3);
    EXPECT_EQ(page->attribute("state", "value"), "TX");

    HTMLMgmt::HtmlNodePtr removed = state->removeChild(option);
    EXPECT_NE(removed->getNodeImp(), nullptr);
    EXPECT_EQ(count(state->getElementsByTagName("option")), 3);
    // A failed removal still returns a node handle that can be dereferenced; only its null
    // getNodeImp tells that nothing was removed.
    EXPECT_EQ(state->removeChild(option)->getNodeImp(), nullptr) << "no longer a child";
}

TEST_F(HtmlHandlesTest, ParentsDocumentsAndTheActiveElementComeAsNewHandles) {
    HtmlElementPtr wages = byId("wages");
    const HtmlElementPtr& parent = wages->getParentElement();
    ASSERT_FALSE(parent.isNull());
    std::string tag = parent->getTagName();
    EXPECT_EQ(Utils::MVStringUtils::toLowerCase(tag), "td");
    const int cell = parent->getSourceIndex();
    // Source indexes follow page order, so an input that comes first in its cell is numbered one
    // above the cell.
    EXPECT_EQ(wages->getSourceIndex(), cell + 1);
    EXPECT_TRUE(document->getFirstElementByTagName("html")->getParentElement().isNull())
        << "the root has no parent";
    EXPECT_EQ(&wages->getParentElement(), &parent) << "one slot, replaced by each call";

    HTMLMgmt::HtmlDocumentPtr holder = wages->getDocument();
    ASSERT_FALSE(holder.isNull());
    EXPECT_EQ(holder->getFirstElementByTagName("h1")->getInnerText(), "Wages, Salaries & Tips");

    page->focus("withheld");
    HtmlElementPtr active = document->getActiveElement();
    ASSERT_FALSE(active.isNull());
    // Two handles to one element differ as pointers, so the source index is what shows they mean
    // the same element.
    EXPECT_EQ(active->getSourceIndex(), byId("withheld")->getSourceIndex());
    EXPECT_NE(active.get(), byId("withheld").get()) << "every query makes a new handle";
    byId("notes")->focus();
    EXPECT_EQ(page->activeId(), "notes");
    byId("employer")->setActive();
    EXPECT_EQ(page->activeId(), "employer");
}

TEST_F(HtmlHandlesTest, SelectElementsListTheFilesOfTheFirstFolderThatHasAny) {
    testdriver::makeFolder("C:\\Data\\empty");
    // This folder holds a file, but none that matches *.txf, so the search has to move on to the
    // next entry.
    testdriver::writeFile("C:\\Data\\empty\\notes.txt", "");
    testdriver::writeFile("C:\\Data\\returns\\joe.txf", "");
    testdriver::writeFile("C:\\Data\\returns\\ann.TXF", "");
    testdriver::writeFile("C:\\Data\\returns\\ann.csv", "");
    // A folder whose name fits the pattern must not be listed as a file.
    testdriver::makeFolder("C:\\Data\\returns\\old.txf");

    HTMLMgmt::HtmlSelectElementPtr state = document->getSelectElements()->getHtmlElement();
    std::string folder = "unchanged";
    std::vector<std::string> names{"stale"};
    // The part after the last backslash is a list of patterns separated by bars. "txf", " *.csv"
    // and ".csv" are all taken as file endings, blanks around them do not count, and case is
    // ignored, so ann.TXF is found. The old content of names is dropped.
    state->addFileOptions({"C:\\Data\\empty\\*.txf", "C:\\Data\\returns\\txf| *.csv"}, folder, names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ann.TXF", "ann.csv", "joe.txf"}));
    EXPECT_EQ(folder, "C:\\Data\\returns");

    state->addFileOptions({"C:\\Data\\returns\\.csv|csv"}, folder, names);
    EXPECT_EQ(names, (std::vector<std::string>{"ann.csv", "ann.csv"})) << "once per pattern that finds it";

    folder = "unchanged";
    // Without a match the select empties names but leaves folder as it was.
    state->addFileOptions({"C:\\Data\\empty\\*.txf"}, folder, names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(folder, "unchanged");

    names = {"kept"};
    byId("wages")->addFileOptions({"C:\\Data\\returns\\*.txf"}, folder, names);
    EXPECT_EQ(names, std::vector<std::string>{"kept"}) << "only a select element lists files";
}

} // namespace
} // namespace htmltest
