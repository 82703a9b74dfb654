/*
 * Feeds awkward pages to the parser and checks the document that results through the MSHTML
 * interfaces. Pages come in either from the test directory with load or as literal markup through
 * driver.loadHtml, and later markup is set into an element that already stands. The checks then
 * find elements by tag and position or by id, and read their attributes, text, parents and counts.
 * Strings read through the driver are compared as bytes, while text read straight from an element
 * is UTF-16.
 */
#include "BrowserFixture.h"

#include <string>

namespace browsertest {
namespace {

using Driver = testdriver::BrowserDriver;

LONG elementCount(IHTMLDocument2* document) {
    ComRef<IHTMLElementCollection> all;
    document->get_all(all.put());
    LONG count = 0;
    all->get_length(&count);
    return count;
}

TEST_F(BrowserTest, PageBytesComeBackUnchangedWhateverThePageDeclares) {
    IHTMLDocument2* document = load("malformed.htm");
    // Windows-1252 bytes (0x80 is the euro sign, 0x93 and 0x94 quotes), though
    // the page claims to be UTF-8.
    EXPECT_EQ(titleOf(document), "Caf\xe9 \x80 receipts");
    ComRef<IHTMLElement> input = nthTag(document, u"input", 0);
    EXPECT_EQ(Driver::attribute(input.get(), "value"), "\xe9t\xe9 \x93quoted\x94");
    EXPECT_EQ(Driver::attribute(input.get(), "name"), "202.1");

    // The page's own markup is kept as the parser accepts it.
    ComRef<IHTMLElement> paragraph = nthTag(document, u"p", 0);
    EXPECT_EQ(Driver::attribute(paragraph.get(), "MVID"), "12");
    EXPECT_EQ(Driver::attribute(paragraph.get(), "mvref"), "../us/forms/f1040.htm");
    EXPECT_EQ(Driver::attribute(nthTag(document, u"font", 0).get(), "faceunknown"), "3");
    EXPECT_EQ(Driver::attribute(nthTag(document, u"a", 0).get(), "target"), "new");
    // Index 1 asks for the second cell, so one td alone would not pass.
    EXPECT_TRUE(nthTag(document, u"td", 1));
    EXPECT_TRUE(nthTag(document, u"span", 0));
}

TEST_F(BrowserTest, HostileNestingLeavesAUsableDocument) {
    std::string deep;
    for (int i = 0; i < 20000; ++i)
        deep += "<div><b>";
    deep += "bottom";
    IHTMLDocument2* document = driver.loadHtml(deep);
    // Nesting far beyond any real page is cut off, not followed down.
    EXPECT_GT(elementCount(document), 100);
    // The markup asks for 20000 * 2 = 40000 elements, and the document must hold fewer than 3 +
    // 1200 = 1203.
    EXPECT_LT(elementCount(document), 3 + 2 * 600);
    ComRef<IHTMLElement> body = nthTag(document, u"body", 0);
    ASSERT_TRUE(body);
    // The result is dropped on purpose: what counts is that walking the deep tree returns at all.
    Driver::innerText(body.get());
    BSTR html = nullptr;
    EXPECT_EQ(body->get_innerHTML(&html), S_OK);
    SysFreeString(html);
    // Content set into the deepest element nests again, still cut off.
    ComRef<IHTMLElement> last = nthTag(document, u"b", elementCount(document) / 2 - 3);
    // About half the elements are b, and the - 3 keeps the index in range. With 1003 elements, 500
    // of them b, it is 501 - 3 = 498, the last but one.
    ASSERT_TRUE(last);
    BSTR more = browser::toBstr(browser::widenBytes(deep));
    EXPECT_EQ(last->put_innerHTML(more), S_OK);
    SysFreeString(more);
    EXPECT_LT(elementCount(document), 3 + 4 * 600);
}

TEST_F(BrowserTest, TextEndsAtAZeroByte) {
    std::string page = "<p id='before'>kept</p>";
    // Appended as a character, because a literal with a zero inside would end there when made into
    // a string.
    page += '\0';
    page += "<p id='after'>lost</p>";
    driver.navigate("about:blank");
    // Through a stream, so the zero byte reaches the document.
    driver.loadHtml(page);
    EXPECT_TRUE(byId("before"));
    EXPECT_FALSE(byId("after"));
}

TEST_F(BrowserTest, EveryDocumentHasARootAHeadAndABody) {
    for (const char* page :
         {"", "plain text only", "<!-- a comment -->", "<frameset></frameset>", "<head>"}) {
        IHTMLDocument2* document = driver.loadHtml(page);
        ComRef<IHTMLElement> root = nthTag(document, u"html", 0);
        ASSERT_TRUE(root) << page;
        // Starts at -1 so that a call that leaves it alone cannot pass for index 0.
        LONG index = -1;
        root->get_sourceIndex(&index);
        EXPECT_EQ(index, 0) << page;
        EXPECT_TRUE(nthTag(document, u"head", 0)) << page;
        // A frameset page has the frameset in place of the body, so either will do.
        EXPECT_TRUE(nthTag(document, u"body", 0) || nthTag(document, u"frameset", 0)) << page;
    }
    EXPECT_EQ(Driver::innerText(nthTag(driver.loadHtml("plain text only"), u"body", 0).get()),
              "plain text only");
}

TEST_F(BrowserTest, InnerHtmlStaysInsideItsElement) {
    IHTMLDocument2* document = load("interview.htm");
    ComRef<IHTMLElement> body = nthTag(document, u"body", 0);
    ComRef<IDispatch> bodyChildren;
    body->get_children(bodyChildren.put());
    ComRef<IHTMLElementCollection> list;
    bodyChildren->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(list.put()));
    LONG before = 0;
    // The same collection is asked again after the markup is set, so both counts are of the body's
    // direct children.
    list->get_length(&before);

    // Stray end tags cannot carry anything out of the element.
    ComRef<IHTMLElement> report = byId("report");
    BSTR markup =
        browser::toBstr(u"</div></body></html><p id='escaped'>x</p><frameset><frame src='topic.htm'>");
    EXPECT_EQ(report->put_innerHTML(markup), S_OK);
    SysFreeString(markup);
    LONG after = 0;
    list->get_length(&after);
    EXPECT_EQ(after, before);
    // The parser may drop the paragraph altogether, but if it keeps it, the parent must be the
    // report element.
    if (ComRef<IHTMLElement> escaped = byId("escaped")) {
        ComRef<IHTMLElement> parent;
        escaped->get_parentElement(parent.put());
        EXPECT_EQ(nameOf(parent.get()), "report");
    }

    // A character outside Windows-1252's byte range survives the parser.
    markup = browser::toBstr(u"<p id='euro'>\u20AC 5</p>");
    report->put_innerHTML(markup);
    SysFreeString(markup);
    BSTR text = nullptr;
    byId("euro")->get_innerText(&text);
    EXPECT_EQ(browser::fromBstr(text), u"\u20AC 5");
    SysFreeString(text);
}

} // namespace
} // namespace browsertest
