// Hostile pages: nesting deeper than any page needs, huge tables, megabytes
// of text, broken style sheets, absurd sizes and pictures that are not
// pictures are laid out within bounds, or cut short, and never crash.

#include "PageViewFixture.h"

#include "platform/browser/PageLayout.h"


namespace browsertest {
namespace {

class PageHostileTest : public PageViewTest {
protected:
    // Shows the page, paints it, and uses it a little.
    void showAndUse(const std::string& html) {
        showHtml(html);
        use();
    }
    void use() {
        savePng("page-hostile");
        testdriver::click(window(), POINT{200, 100});
        turnWheelDown();
        testdriver::runUntilIdle();
    }
    void turnWheelDown() {
        POINT screen{300, 200};
        ClientToScreen(window(), &screen);
        SendMessageA(window(), 0x020A, MAKEWPARAM(0, static_cast<WORD>(-480)), MAKELPARAM(screen.x, screen.y));
    }
};

TEST_F(PageHostileTest, DeepNestingIsLaidOutInsideItsAncestor) {
    std::string html = "<html><body>";
    for (int i = 0; i < 80; ++i)
        html += "<div><span><b>";
    html += "<input id='deep' value='bottom'>deep text</body></html>";
    showHtml(html);
    EXPECT_TRUE(pageView().boxOf(page->element("deep").get()).has_value()) << "shown, though not so deep";
    // Deeper than the parser goes.
    html = "<html><body>";
    for (int i = 0; i < 3000; ++i)
        html += "<div><span><b>";
    html += "deep text</body></html>";
    showAndUse(html);
}

TEST_F(PageHostileTest, AHugeTableIsLaidOut) {
    std::string html = "<html><body><table border=1>";
    for (int row = 0; row < 300; ++row) {
        html += "<tr>";
        for (int column = 0; column < 20; ++column)
            html += "<td>" + std::to_string(row * 20 + column) + "</td>";
        html += "</tr>";
    }
    html += "</table><p id='after'>after</p></body></html>";
    showAndUse(html);
    EXPECT_GT(pageView().scrollTop(), 0);
}

TEST_F(PageHostileTest, TenMegabytesOfTextAreCutShort) {
    std::string html = "<html><body><p id='start'>Start.</p><p>";
    html.reserve(10u << 20);
    while (html.size() < (10u << 20))
        html += "lorem ipsum dolor sit amet ";
    html += "</p><p id='end'>The end.</p></body></html>";
    showHtml(html);
    EXPECT_TRUE(pageView().boxOf(page->element("start").get()).has_value());
    use();
}

TEST_F(PageHostileTest, BrokenStyleAndAbsurdSizesAreSurvived) {
    showAndUse(
        "<html><head><style>body { color: ; } }}} @media {{{ p { font-size: 99999999999px } "
        "div { width: -100px; height: 1e30px; margin: -2147483648px; border: 90000px solid red; "
        "background: url(\"unterminated ; font: 0px }"
        "table { border-spacing: -5px } td { width: 9999999999%; padding: -1px } "
        "@import url(../../../../../etc/passwd); * { display: table-cell } "
        "</style></head><body><div>a</div><table><tr><td>b<td>c</table>"
        "<p style='font-size:300000px'>big</p><p style='font-size:-5px; line-height:-10'>small</p>"
        "<img src='interview.htm' width='99999999' height='-1'><img src='C:\\nothing\\x.gif' alt=''>"
        "<select size='99999999'><option>x</select><textarea rows='-1' cols='2147483647'>t</textarea>"
        "<input size='-20'><input size='99999999999'></body></html>");
}

TEST_F(PageHostileTest, AbsurdFramesetsAreSurvived) {
    std::string html = "<html><frameset rows='";
    for (int i = 0; i < 100; ++i)
        html += (i > 0 ? "," : "") + std::string(i % 3 == 0 ? "-5%" : i % 3 == 1 ? "2*" : "99999");
    html += "' cols='0,0'>";
    for (int i = 0; i < 120; ++i)
        html += "<frame src='topic.htm'>";
    html += "</frameset></html>";
    showAndUse(html);
}

} // namespace
} // namespace browsertest
