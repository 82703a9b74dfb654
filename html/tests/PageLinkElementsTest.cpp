// Page buttons, links and macro spans: how a clicked element is sorted, the
// id a button stands for, whether it is enabled, and how the page shows a
// button the interview does not offer now.

#include "PageTestSupport.h"

#include "html/elements/PageLinkElements.h"

namespace htmltest {
namespace {

using HTMLMgmt::MVAnchorElement;
using HTMLMgmt::MVButtonElement;

// Loads the same markup afresh for each test, which matters because disabling a button rewrites
// its id and attributes.
class PageLinkElementsTest : public PageTest {
protected:
    void SetUp() override {
        // Upper and lower case are mixed in types and classes because matching must ignore it. The
        // button numbers sit in different places: in the title of inputs and of the centre link,
        // in the id of images, and for the content link in the image inside it. Image 5503 has the
        // title -1, which marks it as disabled.
        load(R"PAGE(<input id="submit" type="SUBMIT" title="5500">
<input id="off" type="submit" title="5501" disabled>
<input id="plain" type="text" title="5502">
<img id="5502" class="navbtnright" src="next_up.gif?v=2" alt="Next">
<img id="5503" class="NavBtnLeft" title="-1" src="back.gif">
<a id="content" class="contentbtn" href="go" onMouseOver="x()" onBlur="y()" tabindex="3"><img id="5504" class="navbtnleft" src="b_up.gif"></a>
<a id="center" class="navbtncenter" title="5505" href="c">Center</a>
<a id="link" href="help.htm"><img id="inlink" src="i.gif"><span id="macro" class="DYNAMIC_MACRO">m</span></a>
<a id="tour" class="QuickTour" href="tour.htm"><img id="intour" src="t.gif"><span id="smacro" class="static_macro">s</span></a>
<span id="loose" class="dynamic_macro">l</span><span id="other" class="macro">o</span>
<img id="alone" src="a.gif" href="own.htm">)PAGE");
    }
};

// An element can be of several sorts at once: the content link is a button and a link, and its
// image is a button inside a link.
TEST_F(PageLinkElementsTest, ClickedElementsAreSortedAsButtonsLinksAndMacroSpans) {
    // The image in the QuickTour link counts as a link itself, while the one in the ordinary link
    // is only inside one. A span needs the class dynamic_macro or static_macro; plain "macro" is
    // not enough.
    const struct {
        const char* id;
        bool button;
        bool link;
        bool macroSpan;
        bool inLink;
    } cases[] = {
        {"submit", true, false, false, false}, {"off", true, false, false, false},
        {"plain", false, false, false, false}, {"5502", true, false, false, false},
        {"5503", true, false, false, false},   {"content", true, true, false, false},
        {"5504", true, false, false, true},    {"center", true, true, false, false},
        {"link", false, true, false, false},   {"inlink", false, false, false, true},
        {"macro", false, false, true, true},   {"tour", false, true, false, false},
        {"intour", false, true, false, true},  {"smacro", false, false, true, true},
        {"loose", false, false, true, false},  {"other", false, false, false, false},
    };
    for (const auto& c : cases) {
        HTMLMgmt::HtmlElementPtr e = element(c.id);
        EXPECT_EQ(MVButtonElement::isButton(e), c.button) << c.id;
        EXPECT_EQ(MVAnchorElement::isVideoLink(e), c.link) << c.id;
        EXPECT_EQ(HTMLMgmt::isMacroSpan(e), c.macroSpan) << c.id;
        EXPECT_EQ(HTMLMgmt::isInVideoLink(e), c.inLink) << c.id;
    }
    // A null element is accepted and is no button.
    EXPECT_FALSE(MVButtonElement::isButton(HTMLMgmt::HtmlElementPtr()));

    HTMLMgmt::HtmlElementPtr macro = element("macro");
    EXPECT_EQ(MVAnchorElement(HTMLMgmt::MVLinkSpanElement(macro).getParentElement()).getHref(), "help.htm")
        << "a macro span's click goes to the link around it";
    // An image within the tour link takes the address of the link around it, whereas one that
    // stands alone uses its own href.
    EXPECT_EQ(MVAnchorElement(element("intour")).getHref(), "tour.htm");
    EXPECT_EQ(MVAnchorElement(element("link")).getHref(), "help.htm");
    EXPECT_EQ(MVAnchorElement(element("alone")).getHref(), "own.htm");
}

// Being disabled does not hide the number: "off" still gives 5501 and image 5503 still gives 5503.
TEST_F(PageLinkElementsTest, ButtonsStandForTheirIdsAndTellWhetherTheyAreEnabled) {
    const struct {
        const char* id;
        int buttonId;
        bool enabled;
    } cases[] = {
        {"submit", 5500, true}, {"off", 5501, false},    {"5502", 5502, true},
        {"5503", 5503, false},  {"content", 5504, true}, {"center", 5505, true},
    };
    for (const auto& c : cases) {
        MVButtonElement button(element(c.id));
        EXPECT_EQ(button.getButtonId(), c.buttonId) << c.id;
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.id;
    }
}

// The steps build on each other, since every image disabled here ends up with the id -1.
TEST_F(PageLinkElementsTest, ADisabledButtonShowsItCannotBeUsed) {
    MVButtonElement submit(element("submit"));
    submit.disable();
    EXPECT_FALSE(submit.isEnabled());
    EXPECT_EQ(attribute("submit", "disabled"), "true");

    // The picture next_up.gif?v=2 becomes next_x.gif, losing its query, and the alternative text
    // is cleared. The image must then be looked up as -1, because its old id is gone.
    MVButtonElement image(element("5502"));
    image.disable();
    EXPECT_EQ(attribute("-1", "src"), "next_x.gif");
    EXPECT_EQ(attribute("-1", "alt"), "");
    EXPECT_EQ(MVButtonElement(element("-1")).getButtonId(), -1);

    // A link button leaves the tab order and loses its mouse and focus handlers but keeps its
    // href. The image inside gets the id -1 as well, so two elements now share it and a lookup
    // finds the earlier one.
    MVButtonElement anchor(element("content"));
    anchor.disable();
    EXPECT_EQ(attribute("content", "tabindex"), "-1");
    EXPECT_EQ(attribute("content", "onMouseOver"), "");
    EXPECT_EQ(attribute("content", "onBlur"), "");
    EXPECT_EQ(attribute("content", "href"), "go");
    EXPECT_EQ(attribute("-1", "src"), "next_x.gif") << "the first image disabled keeps its place";
    EXPECT_EQ(anchor.getButtonId(), -1) << "the image inside was disabled";

    // The element is fetched before it is disabled, because afterwards the id 5503 no longer finds
    // it and -1 finds another image.
    HTMLMgmt::HtmlElementPtr plainImage = element("5503");
    MVButtonElement(plainImage).disable();
    EXPECT_EQ(plainImage->getAttribute("src"), "back.gif") << "only an _up.gif picture is exchanged";
    EXPECT_EQ(plainImage->getAttribute("id"), "-1");
}

} // namespace
} // namespace htmltest
