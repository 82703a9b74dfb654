/*
 * Sends print commands through the browser control and checks the requests that come of them. Each
 * ExecWB call is examined either in the control's own list of requests or by a handler installed
 * for the time of the call. The tests cover the header, footer and prompt of a request, which
 * frame it names, and the lines of text it carries. The last one skips printing and builds the
 * text lines straight from a document whose field has been typed into.
 */
#include "BrowserFixture.h"

#include "platform/browser/PrintJob.h"
#include "platform/browser/WebBrowser.h"

namespace browsertest {
namespace {

using Line = browser::TextLine;

// The returned VARIANT and the array parameter refer to one SAFEARRAY. Clearing the VARIANT
// destroys it, so the caller must clear it once and not use the array afterwards.
VARIANT blankHeaderAndFooter(SAFEARRAY*& array) {
    array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    for (LONG i = 0; i < 2; ++i) {
        VARIANT blank;
        VariantInit(&blank);
        blank.vt = VT_BSTR;
        blank.bstrVal = browser::toBstr(u" ");
        SafeArrayPutElement(array, &i, &blank);
        // SafeArrayPutElement stores a copy, string included, so the local one is freed on each
        // round.
        VariantClear(&blank);
    }
    VARIANT in;
    VariantInit(&in);
    in.vt = VT_ARRAY | VT_VARIANT;
    in.parray = array;
    return in;
}

TEST_F(BrowserTest, PrintingTakesTheHeaderAndFooterGiven) {
    load("interview.htm");
    SAFEARRAY* array = nullptr;
    VARIANT in = blankHeaderAndFooter(array);
    EXPECT_EQ(driver.browser()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr), S_OK);
    // By reference, as a view may pass it.
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_ARRAY | VT_BYREF;
    // Points at the local pointer, not at the array itself, so the array must live until this
    // second call is over. That is why the first VARIANT is cleared only after it.
    byReference.pparray = &array;
    EXPECT_EQ(driver.browser()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, &byReference, nullptr),
              S_OK);
    VariantClear(&in);
    // Nothing given: the control's defaults, after asking the user.
    EXPECT_EQ(driver.browser()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr), S_OK);

    const std::vector<browser::PrintRequest>& prints = driver.control().printRequests();
    // Stops the test before the indexing below if a print was not recorded. The requests stand in
    // the order of the calls: by value, by reference, then the defaults.
    ASSERT_EQ(prints.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(prints[i].header, " ");
        EXPECT_EQ(prints[i].footer, " ");
        EXPECT_FALSE(prints[i].prompt);
        // An empty name stands for the top document, as no frame was given the focus.
        EXPECT_EQ(prints[i].frameName, "");
    }
    EXPECT_EQ(prints[2].header, "&w&bPage &p of &P");
    EXPECT_EQ(prints[2].footer, "&u&b&d");
    EXPECT_TRUE(prints[2].prompt);
    EXPECT_EQ(driver.browser()->ExecWB(static_cast<OLECMDID>(22), OLECMDEXECOPT_DODEFAULT, nullptr, nullptr),
              OLECMDERR_E_NOTSUPPORTED);
}

TEST_F(BrowserTest, TheFocusedFrameIsWhatPrints) {
    load("help.htm");
    ComRef<IHTMLDocument2> main = frameDocument(driver.document(), 1);
    ComRef<IHTMLFramesCollection2> frames;
    main->get_frames(frames.put());
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = 1;
    VARIANT right;
    frames->item(&index, &right);
    ComRef<IHTMLWindow2> window;
    // QueryInterface takes a reference of its own, so the window outlives the clearing of the
    // VARIANT.
    right.pdispVal->QueryInterface(IID_IHTMLWindow2, reinterpret_cast<void**>(window.put()));
    VariantClear(&right);
    EXPECT_EQ(window->focus(), S_OK);

    std::vector<browser::PrintRequest> handled;
    browser::setPrintHandler([&](const browser::PrintRequest& request) { handled.push_back(request); });
    driver.browser()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
    // The handler writes to a local vector, so it must be removed before the test ends, or a later
    // print would write to a vector that is gone.
    browser::setPrintHandler(nullptr);

    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].frameName, "bsscright");
    // A table row is one line with its cells joined by " | ", and preformatted lines keep their
    // runs of spaces. Only headings have a level other than 0.
    const browser::TextFlow expected = {
        {Line::Kind::Heading, 1, "Wages"},
        {Line::Kind::Paragraph, 0, "Your wages are shown in box 1 of Form W-2."},
        {Line::Kind::Paragraph, 0, "Watch the W-2 video or the whole tour."},
        {Line::Kind::TableRow, 0, "Box | Meaning"},
        {Line::Kind::TableRow, 0, "1 | Wages, tips, other compensation"},
        {Line::Kind::TableRow, 0, "2 | Federal income tax withheld"},
        {Line::Kind::Preformatted, 0, "Line 7   Wages"},
        {Line::Kind::Preformatted, 0, "Line 64  Withholding"},
    };
    ASSERT_EQ(handled[0].text.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(handled[0].text[i].kind, expected[i].kind) << i;
        EXPECT_EQ(handled[0].text[i].level, expected[i].level) << i;
        EXPECT_EQ(handled[0].text[i].text, expected[i].text) << i;
    }
}

TEST_F(BrowserTest, AfterTheFocusedFrameWentTheTopDocumentPrints) {
    load("help.htm");
    {
        // The inner scope gives up these references before the navigation, so the test itself does
        // not hold on to the replaced frame's document.
        ComRef<IHTMLDocument2> main = frameDocument(driver.document(), 1);
        ComRef<IHTMLDocument2> right = frameDocument(main.get(), 1);
        ComRef<IHTMLDocument4> focusable;
        right->QueryInterface(IID_IHTMLDocument4, reinterpret_cast<void**>(focusable.put()));
        focusable->focus();
    }
    // The frame around the focused one gets another page.
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = browser::toBstr(browser::widenBytes(page("help_banner.htm")));
    VARIANT target;
    VariantInit(&target);
    target.vt = VT_BSTR;
    target.bstrVal = browser::toBstr(u"bsscmain");
    EXPECT_EQ(driver.browser()->Navigate2(&url, nullptr, &target, nullptr, nullptr), S_OK);
    VariantClear(&url);
    VariantClear(&target);
    // Lets the navigation go through before printing, since the focused frame has to be gone by
    // then.
    driver.pump();
    driver.browser()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr);
    ASSERT_EQ(driver.control().printRequests().size(), 1u);
    EXPECT_EQ(driver.control().printRequests()[0].frameName, "");
    // The location is that of the outer page, not of the one just loaded into the frame.
    EXPECT_EQ(driver.control().printRequests()[0].location, "file:///C:/Install/pages/test/help.htm");
}

TEST_F(BrowserTest, FieldsPrintWhatTheyHold) {
    IHTMLDocument2* document = load("interview.htm");
    // Puts the caret at the start of the field. The flow is built only after the typing, so it
    // must show the field's present value.
    driver.selectText("wages", 0, 0);
    driver.type("52000");
    const browser::TextFlow flow = browser::textFlowOf(document);
    auto lineWith = [&](const std::string& start) {
        for (const Line& line : flow) {
            // Matches only at position 0, and the first such line in the flow wins.
            if (line.text.rfind(start, 0) == 0)
                return line.text;
        }
        // Has to be a std::string, as both returns of the lambda must have one type. The text
        // makes a missing line plain in a failure.
        return std::string("(none)");
    };
    EXPECT_EQ(lineWith("Employer"), "Employer name | [Acme Tools]");
    // The prefix goes past "Wages," because the heading "Wages, Salaries & Tips" comes first in
    // the flow and would match the shorter one.
    EXPECT_EQ(lineWith("Wages, tips"), "Wages, tips, other compensation | [52000]");
    // A field that is on or off prints as [X] or [ ], the others with their text in brackets.
    EXPECT_EQ(lineWith("Statutory"), "Statutory employee | [X]");
    EXPECT_EQ(lineWith("Retirement"), "Retirement plan | [ ]");
    EXPECT_EQ(lineWith("State"), "State | [New York]");
    EXPECT_EQ(lineWith("Enter"), "Enter the amounts shown on your Form W-2.");
    ASSERT_FALSE(flow.empty());
    EXPECT_EQ(flow[0].kind, Line::Kind::Heading);
    EXPECT_EQ(flow[0].text, "Wages, Salaries & Tips");
}

} // namespace
} // namespace browsertest
