// A change through the DOM shows at the next paint, and only what changed
// is painted again: the window's pending repaint is read before it happens.

#include "PageViewFixture.h"

#include "platform/browser/TaskQueue.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/UserHooks.h"

#include <algorithm>

namespace browsertest {
namespace {

void setAttribute(IHTMLElement* element, const char16_t* name, const VARIANT& value) {
    BSTR nameText = browser::toBstr(name);
    element->setAttribute(nameText, value, 0);
    SysFreeString(nameText);
}

VARIANT text(const char16_t* value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = browser::toBstr(value);
    return v;
}

class PageRepaintTest : public PageViewTest {
protected:
    // What the view asks to repaint after a change: the changes it follows
    // are handled (the browser's posted work) but nothing is painted yet.
    std::optional<RECT> repaintAfterChange() {
        browser::runPostedTasks();
        return updateRect();
    }
};

TEST_F(PageRepaintTest, StateSetByTheBinderRepaintsOnlyItsControl) {
    show("interview.htm");
    const RECT wages = boxOf("wages");
    settle();
    // A value, as the page binder fills a field in.
    VARIANT amount = text(u"1234");
    setAttribute(page->element("wages").get(), u"value", amount);
    VariantClear(&amount);
    EXPECT_EQ(repaintAfterChange(), wages);
    settle();

    // A checked state, a list's choice and the grey of a read-only field.
    VARIANT on;
    VariantInit(&on);
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    setAttribute(page->element("retirement").get(), u"checked", on);
    EXPECT_EQ(repaintAfterChange(), boxOf("retirement"));
    settle();
    ComRef<IHTMLSelectElement> state;
    page->element("state")->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(state.put()));
    state->put_selectedIndex(1);
    EXPECT_EQ(repaintAfterChange(), boxOf("state"));
    settle();
    ComRef<IHTMLStyle> style;
    page->element("locked")->get_style(style.put());
    VARIANT grey;
    VariantInit(&grey);
    grey.vt = VT_I4;
    grey.lVal = 0xE6E6E6;
    style->put_backgroundColor(grey);
    const RECT locked = boxOf("locked");
    EXPECT_EQ(repaintAfterChange(), locked);
    testdriver::runUntilIdle();
    EXPECT_EQ(testdriver::windowPixel(window(), POINT{locked.right - 6, (locked.top + locked.bottom) / 2}),
              RGB(0xE6, 0xE6, 0xE6))
        << "and it shows";
    EXPECT_EQ(value("wages"), "1234");
}

TEST_F(PageRepaintTest, AKeystrokeRepaintsOnlyTheField) {
    show("interview.htm");
    testdriver::click(window(), centreOf("employer"));
    settle();
    browser::pressKey(view->m_pBrowserApp, 'S', {}, u's');
    EXPECT_EQ(repaintAfterChange(), boxOf("employer"));
    testdriver::runUntilIdle();
    EXPECT_EQ(value("employer"), "Acme Toolss");
}

TEST_F(PageRepaintTest, DisplayNoneRepaintsWhatItHidAndWhatMoved) {
    showHtml("<html><body><p id='first'>First paragraph.</p><p id='middle'>Middle paragraph.</p>"
             "<p id='last'>Last paragraph.</p></body></html>");
    const RECT first = boxOf("first");
    const RECT middle = boxOf("middle");
    const RECT last = boxOf("last");
    settle();
    VARIANT hidden = text(u"display:none");
    setAttribute(page->element("last").get(), u"style", hidden);
    EXPECT_EQ(repaintAfterChange(), last) << "nothing else moved";
    testdriver::runUntilIdle();
    EXPECT_FALSE(pageView().boxOf(page->element("last").get()).has_value());

    // Hiding the middle one moves nothing above it.
    setAttribute(page->element("middle").get(), u"style", hidden);
    VariantClear(&hidden);
    const std::optional<RECT> repaint = repaintAfterChange();
    ASSERT_TRUE(repaint.has_value());
    EXPECT_EQ(repaint->top, middle.top);
    EXPECT_GE(repaint->top, first.bottom);
    testdriver::runUntilIdle();
    EXPECT_EQ(boxOf("first"), first);
}

TEST_F(PageRepaintTest, NewTextRepaintsItsBlockAndShows) {
    showHtml("<html><body><p id='above'>Above.</p><p id='line'>Total: <span id='total'>0</span> dollars</p>"
             "<p id='below'>Below.</p></body></html>");
    const RECT line = boxOf("line");
    settle();
    BSTR amount = browser::toBstr(u"52,000");
    page->element("total")->put_innerText(amount);
    SysFreeString(amount);
    EXPECT_EQ(repaintAfterChange(), line) << "the paragraph, whose words after the span moved";
    const std::vector<std::string> texts = textsDrawnWhile([] { testdriver::runUntilIdle(); });
    const bool shown = std::find(texts.begin(), texts.end(), "Total: 52,000 dollars") != texts.end();
    EXPECT_TRUE(shown);

    // New elements through inner HTML.
    BSTR html = browser::toBstr(u"<b id='bold'>bold</b> words");
    page->element("below")->put_innerHTML(html);
    SysFreeString(html);
    testdriver::runUntilIdle();
    EXPECT_TRUE(pageView().boxOf(page->element("bold").get()).has_value());
}

} // namespace
} // namespace browsertest
