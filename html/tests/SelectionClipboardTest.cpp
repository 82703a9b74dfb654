// Text selection and the clipboard on a page: the document reads and moves
// the selection of the focused text field by character offsets; cut, copy
// and paste of the focused field go through the clipboard's CF_TEXT.

#include "HtmlTestSupport.h"

#include "platform/testdriver/Clipboard.h"

namespace htmltest {
namespace {

using HTMLMgmt::HtmlElementPtr;

class SelectionClipboardTest : public HtmlViewTest {
protected:
    // The document can be taken only once the page has been shown, as it comes from the listener.
    // Inside this fixture the member page hides the page(...) helper that other tests use for
    // addresses.
    void SetUp() override {
        page = &showInterview("interview.htm");
        document = owner.document;
    }
    // Runs after each test, so the busy, empty and caret cases are also held to closing the
    // clipboard, which other programs could not open otherwise.
    void TearDown() override { EXPECT_FALSE(testdriver::clipboardLeftOpen()); }

    // The element with the id, among the page's inputs and text areas.
    HtmlElementPtr field(const std::string& id) {
        // Searches the listener's current document, not the one saved in SetUp, so it also finds
        // elements of text loaded later in a test. A missing id marks the test failed but does not
        // end it, and an empty pointer comes back.
        for (const char* tag : {"input", "textarea"}) {
            for (auto it = owner.document->getElementsByTagName(tag); !it->atEOL(); it->next()) {
                if (it->getHtmlElement()->getAttribute("id") == id)
                    return it->getHtmlElement();
            }
        }
        ADD_FAILURE() << "no field " << id;
        return HtmlElementPtr();
    }

    std::pair<int, int> selection() {
        int start = 0;
        int end = 0;
        EXPECT_GE(document->getSelectionRange(start, end), 0);
        return {start, end};
    }

    testdriver::PageDriver* page = nullptr;
    HTMLMgmt::HtmlDocumentPtr document;
};

TEST_F(SelectionClipboardTest, TheSelectionReadsAndMovesByCharacterOffsets) {
    page->selectText("employer", 3, 3);
    EXPECT_EQ(selection(), std::make_pair(3, 3)) << "a caret after the third character";

    page->selectText("employer", 2, 5);
    EXPECT_EQ(selection(), std::make_pair(2, 5));
    EXPECT_GE(document->setSelectionRange(2, -1), 0);
    EXPECT_EQ(selection(), std::make_pair(2, 2)) << "end -1 leaves a caret at the start";
    // The end offset is exclusive: 1 to 4 in "Acme Tools" covers "cme", which the replacement
    // below turns into "CME".
    document->setSelectionRange(1, 4);
    EXPECT_EQ(selection(), std::make_pair(1, 4));

    document->replaceSelection("CME");
    EXPECT_EQ(page->attribute("employer", "value"), "ACME Tools");
}

TEST_F(SelectionClipboardTest, ASelectedControlOffersNoTextToReadOrReplace) {
    page->selectControl("statutory");
    // Starting from 0 makes it visible that the call really writes -1, its sign for a selection
    // that has no text offsets.
    int start = 0;
    int end = 0;
    document->getSelectionRange(start, end);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
    document->replaceSelection("x");
    EXPECT_EQ(page->attribute("employer", "value"), "Acme Tools");
    EXPECT_EQ(page->attribute("statutory", "checked"), "true");
}

TEST_F(SelectionClipboardTest, CutCopyAndPasteMoveTextBetweenTheFocusedFieldAndTheClipboard) {
    HtmlElementPtr employer = field("employer");
    // A known text goes in first, so that a refused copy can be told from one that overwrote the
    // clipboard.
    testdriver::setClipboardText("before");
    EXPECT_EQ(employer->copy(), -1) << "not the active element";
    EXPECT_EQ(testdriver::clipboardText(), "before");
    EXPECT_FALSE(employer->hasSelection());

    page->selectText("employer", 0, 4);
    EXPECT_TRUE(employer->isTextEdit());
    EXPECT_TRUE(employer->hasSelection());
    EXPECT_TRUE(employer->canCut());
    EXPECT_GE(employer->copy(), 0);
    EXPECT_EQ(testdriver::clipboardText(), "Acme");
    EXPECT_EQ(page->attribute("employer", "value"), "Acme Tools");

    // Cutting offsets 0 to 4 leaves the caret at 0, which is why the paste below puts "Zenith" in
    // front of " Tools".
    EXPECT_GE(employer->cut(), 0);
    EXPECT_EQ(testdriver::clipboardText(), "Acme");
    EXPECT_EQ(page->attribute("employer", "value"), " Tools");

    testdriver::setClipboardText("Zenith");
    EXPECT_TRUE(employer->canPaste());
    EXPECT_GE(employer->paste(), 0);
    EXPECT_EQ(page->attribute("employer", "value"), "Zenith Tools");

    page->selectText("employer", 3, 3);
    EXPECT_FALSE(employer->hasSelection()) << "a caret is no selection";
    EXPECT_FALSE(employer->canCut());
    // Copying at a caret counts as a success and replaces the "Zenith" still on the clipboard with
    // empty text, unlike the refusal for an inactive element above.
    EXPECT_GE(employer->copy(), 0);
    EXPECT_EQ(testdriver::clipboardText(), "") << "a caret copies the empty text";
}

TEST_F(SelectionClipboardTest, NothingHappensWhenTheClipboardIsBusyOrEmpty) {
    HtmlElementPtr employer = field("employer");
    page->selectText("employer", 0, 4);
    testdriver::setClipboardText("kept");
    testdriver::makeOpenClipboardFail(); // another program holds the clipboard
    // A busy clipboard gives 0, not the -1 of an inactive element. The cut must also leave the
    // field alone, or the text would be lost without having been stored.
    EXPECT_EQ(employer->copy(), 0);
    EXPECT_EQ(employer->cut(), 0);
    EXPECT_EQ(employer->paste(), 0);
    // Without this the part below would meet a busy clipboard instead of an empty one.
    testdriver::makeOpenClipboardFail(false);
    EXPECT_EQ(page->attribute("employer", "value"), "Acme Tools");
    EXPECT_EQ(testdriver::clipboardText(), "kept");

    testdriver::emptyClipboard();
    EXPECT_FALSE(employer->canPaste());
    // "Acme" was selected above, so pasting an empty text would show as " Tools".
    employer->paste();
    EXPECT_EQ(page->attribute("employer", "value"), "Acme Tools");
}

TEST_F(SelectionClipboardTest, PastingIntoATextAreaKeepsItWithinItsMaximumLength) {
    interviewView()->loadHtml("<textarea id='memo' maxlength='10'>12345678</textarea>"
                              "<textarea id='full' maxlength='3'>12345</textarea>"
                              "<textarea id='free'>abc</textarea>");
    testdriver::runUntilIdle();
    testdriver::setClipboardText("VWXYZ");

    // Eight characters of at most ten leave room for two, so "VWXYZ" is cut to "VW".
    page->selectText("memo", 8, 8);
    field("memo")->paste();
    EXPECT_EQ(page->attribute("memo", "value"), "12345678VW") << "only what fits";

    // The area is now full at ten, but the four selected characters are given up first: 10 - (10 -
    // 4) = 4, so "VWXY" goes in.
    page->selectText("memo", 0, 4);
    field("memo")->paste();
    EXPECT_EQ(page->attribute("memo", "value"), "VWXY5678VW") << "the selected characters make room";

    // Five characters against a maximum of three would make the room negative; that must count as
    // none, and the existing text is not shortened.
    page->selectText("full", 5, 5);
    field("full")->paste();
    EXPECT_EQ(page->attribute("full", "value"), "12345") << "already past its maximum: nothing";

    page->selectText("free", 3, 3);
    field("free")->paste();
    EXPECT_EQ(page->attribute("free", "value"), "abcVWXYZ") << "no maximum, no limit";
}

} // namespace
} // namespace htmltest
