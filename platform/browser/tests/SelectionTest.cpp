#include "BrowserFixture.h"

namespace browsertest {
namespace {

using Offsets = std::pair<LONG, LONG>;

ComRef<IHTMLTxtRange> selectionRange(IHTMLDocument2* document, std::string* type = nullptr) {
    ComRef<IHTMLSelectionObject> selection;
    document->get_selection(selection.put());
    if (type != nullptr) {
        BSTR text = nullptr;
        selection->get_type(&text);
        *type = narrow(text);
        SysFreeString(text);
    }
    ComRef<IDispatch> made;
    selection->createRange(made.put());
    ComRef<IHTMLTxtRange> range;
    made->QueryInterface(IID_IHTMLTxtRange, reinterpret_cast<void**>(range.put()));
    return range;
}

LONG move(IHTMLTxtRange* range, bool start, LONG count, HRESULT* hr = nullptr) {
    BSTR unit = browser::toBstr(u"character");
    LONG moved = 0;
    const HRESULT result =
        start ? range->moveStart(unit, count, &moved) : range->moveEnd(unit, count, &moved);
    SysFreeString(unit);
    if (hr != nullptr)
        *hr = result;
    return moved;
}

// How the program finds an offset: move one end back a character at a time
// and count how often it moved.
LONG countBack(IHTMLTxtRange* range, bool start) {
    LONG offset = 0;
    while (move(range, start, -1) != 0)
        ++offset;
    return offset;
}

// The program's reading of the selection: -1, -1 unless it is text or a caret.
Offsets selectionOffsets(IHTMLDocument2* document) {
    std::string type;
    ComRef<IHTMLTxtRange> range = selectionRange(document, &type);
    if ((type != "Text" && type != "None") || !range)
        return {-1, -1};
    ComRef<IHTMLTxtRange> copy;
    range->duplicate(copy.put());
    const LONG start = countBack(copy.get(), true);
    const LONG end = countBack(copy.get(), false);
    return {start, end};
}

std::string rangeText(IHTMLTxtRange* range) {
    BSTR text = nullptr;
    range->get_text(&text);
    std::string result = narrow(text);
    SysFreeString(text);
    return result;
}

TEST_F(BrowserTest, TheSelectionIsReadAsCharacterOffsets) {
    IHTMLDocument2* document = load("interview.htm");
    ASSERT_TRUE(driver.selectText("employer", 3, 3));
    std::string type;
    selectionRange(document, &type);
    EXPECT_EQ(type, "None");
    EXPECT_EQ(selectionOffsets(document), Offsets(3, 3));

    ASSERT_TRUE(driver.selectText("employer", 2, 5));
    selectionRange(document, &type);
    EXPECT_EQ(type, "Text");
    EXPECT_EQ(selectionOffsets(document), Offsets(2, 5));
    EXPECT_EQ(rangeText(selectionRange(document).get()), "me ");
    // Reading it does not change it.
    EXPECT_EQ(selectionOffsets(document), Offsets(2, 5));

    ASSERT_TRUE(driver.selectControl("video"));
    selectionRange(document, &type);
    EXPECT_EQ(type, "Control");
    EXPECT_FALSE(selectionRange(document));
    EXPECT_EQ(selectionOffsets(document), Offsets(-1, -1));
}

TEST_F(BrowserTest, ARangeMovesItsEndsAndBecomesTheSelection) {
    IHTMLDocument2* document = load("interview.htm");
    driver.selectText("employer", 2, 5);
    // Collapsing to a caret at 2, as the program does for an end of -1.
    ComRef<IHTMLTxtRange> range = selectionRange(document);
    EXPECT_EQ(move(range.get(), true, 0), 0);
    EXPECT_EQ(move(range.get(), false, 2 - 5), -3);
    range->select();
    EXPECT_EQ(selectionOffsets(document), Offsets(2, 2));

    // Moves stop at the ends of the text and say how far they went.
    range = selectionRange(document);
    EXPECT_EQ(move(range.get(), false, 100), 8);
    EXPECT_EQ(move(range.get(), true, -100), -2);
    EXPECT_EQ(rangeText(range.get()), "Acme Tools");
    // The start moved past the end takes the end along.
    EXPECT_EQ(move(range.get(), true, 20), 10);
    EXPECT_EQ(rangeText(range.get()), "");
    HRESULT hr = S_OK;
    move(range.get(), true, 1, &hr);
    EXPECT_EQ(hr, S_OK);
    BSTR word = browser::toBstr(u"word");
    LONG moved = 0;
    EXPECT_EQ(range->moveStart(word, 1, &moved), E_INVALIDARG);
    SysFreeString(word);
}

TEST_F(BrowserTest, PuttingTextReplacesTheSelectedCharacters) {
    IHTMLDocument2* document = load("interview.htm");
    driver.selectText("employer", 5, 10);
    ComRef<IHTMLTxtRange> range = selectionRange(document);
    BSTR text = browser::toBstr(u"Parts");
    range->put_text(text);
    SysFreeString(text);
    EXPECT_EQ(attribute("employer", "value"), "Acme Parts");
    // The caret stands after what was put in.
    EXPECT_EQ(selectionOffsets(document), Offsets(10, 10));
    driver.type("!");
    EXPECT_EQ(attribute("employer", "value"), "Acme Parts!");

    // A duplicate is a range of its own.
    driver.selectText("employer", 0, 4);
    range = selectionRange(document);
    ComRef<IHTMLTxtRange> copy;
    range->duplicate(copy.put());
    move(copy.get(), true, 2);
    EXPECT_EQ(rangeText(copy.get()), "me");
    EXPECT_EQ(rangeText(range.get()), "Acme");
}

TEST_F(BrowserTest, TheActiveElementIsWhereTheSelectionIs) {
    IHTMLDocument2* document = load("interview.htm");
    ComRef<IHTMLElement> none;
    EXPECT_EQ(document->get_activeElement(none.put()), S_OK);
    EXPECT_FALSE(none);
    driver.selectText("notes", 0, 6);
    ComRef<IHTMLElement> activeElement;
    document->get_activeElement(activeElement.put());
    LONG activeIndex = 0;
    LONG notesIndex = 1;
    activeElement->get_sourceIndex(&activeIndex);
    byId("notes")->get_sourceIndex(&notesIndex);
    EXPECT_EQ(activeIndex, notesIndex);
    EXPECT_EQ(rangeText(selectionRange(document).get()), "Second");
    // A program change of the value puts the caret at its end.
    ComRef<IHTMLElement> notes = byId("notes");
    BSTR text = browser::toBstr(u"Short");
    notes->put_innerText(text);
    SysFreeString(text);
    EXPECT_EQ(selectionOffsets(document), Offsets(5, 5));
}

} // namespace
} // namespace browsertest
