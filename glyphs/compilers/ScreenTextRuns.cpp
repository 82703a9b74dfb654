// The screen compiler's text: runs cut into words, macros, web addresses,
// links and their targets, and the buttons a page asks for.

#include "datatier/model/DescHandles.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/topics/UserEvents.h"
#include "glyphs/compilers/ScreenGlyphCompiler.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/MultifontTextGlyph.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"

namespace GlyphMgmt {

using DataMgmt::DisplayItem;
using GraphicsMgmt::Point;

namespace {

// Hot-spot id of a word or picture of a link.
constexpr int LinkHotSpot = 3;
// A link text written back into its item must stay this short.
constexpr std::size_t LinkTextLimit = 256;
// The button kinds: plain, a "Back" button, one of the known labels.
constexpr int PlainButton = 0;
constexpr int BackButton = 1;
constexpr int KnownButton = 2;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Changes only the letters a to z; every other byte, accented letters included, stays as it is,
// whatever the locale.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: it would be found at every
// position and the loop would not end.
void replaceAll(std::string& text, const std::string& what, const std::string& by) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
}

// A label field of a button item: its text up to its zero, at most the
// field's size.
std::string labelAt(const DisplayItem& item, int offset) {
    return item.getText(offset).substr(0, DisplayItem::kLabelSize);
}

// The comparison is exact, including case: "Yes" is known, "YES" is not. It therefore has to see a
// label before upperCase changes it.
bool isKnownLabel(const std::string& label) {
    static const char* const known[] = {"Yes",
                                        "No",
                                        "Next",
                                        "Self",
                                        "Spouse",
                                        "Help Me",
                                        "Skip",
                                        "Continue",
                                        "Fast Lane",
                                        "You",
                                        "Begin",
                                        "Finished",
                                        "Go to State Section",
                                        "Go to IRA",
                                        "Go to E-filing",
                                        "Go To Check Status",
                                        "I Accept",
                                        "I Agree",
                                        "I Disagree",
                                        "Tour"};
    for (const char* name : known)
        if (label == name)
            return true;
    return false;
}

// Drawn in the look of a link.
void styleAsLink(TextGlyph* glyph) {
    glyph->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Black));
    glyph->setUnderline(true);
}

} // namespace

void ScreenGlyphCompiler::addText(int fontId, const std::string& text) {
    ParagraphGlyph* paragraph = getCurrentParagraph();
    // Not being linked, the text is open to the web address test in addTextGlyph, which can turn
    // its last word into a link.
    addTextGlyph(new TextGlyph(0, text, translateFont(fontId), Point(0, 0), -1), paragraph, false);
}

// Cuts the glyph's text into words, each keeping the blanks behind it, so that every word is a
// glyph of its own. "ab  cd e" gives clones "ab  " and "cd ", and the passed glyph itself is left
// with "e". Blanks at the very end stay with the last word, and an empty text still appends the
// glyph. A word with a macro mark gets a StringMacroGlyph directly before it. When linked is set,
// each word also becomes a hot spot.
void ScreenGlyphCompiler::addTextGlyph(TextGlyph* glyph, Glyph* container, bool linked) {
    std::string rest = glyph->getText();
    for (;;) {
        const std::size_t blank = rest.find(' ');
        if (blank == std::string::npos)
            break;
        const std::size_t next = rest.find_first_not_of(' ', blank);
        if (next == std::string::npos)
            break;
        const std::string word = rest.substr(0, next);
        rest.erase(0, next);
        TextGlyph* clone = glyph->cloneWithText(&word);
        if (contains(word, std::string(1, MacroMark)))
            container->appendChild(new StringMacroGlyph(m_taxReturn, clone));
        container->appendChild(clone);
        if (linked)
            getHotSpots()->addHotSpot(clone, LinkHotSpot);
    }
    // Only unlinked text is tested. addLinkText comes back to this method with linked set, so the
    // condition also keeps the two from calling each other without end. The address is shown by
    // the new link's own glyph, which is why this glyph's text is emptied.
    if (!linked && isWebAddress(rest)) {
        addLinkText(glyph->getFontId(), rest, makeHyperLinkInfo(rest, 0));
        glyph->setText(std::string());
    } else {
        glyph->setText(rest);
    }
    if (contains(rest, std::string(1, MacroMark)))
        container->appendChild(new StringMacroGlyph(m_taxReturn, glyph));
    // The passed glyph holds the last word, so it is appended after its clones to keep the
    // children in reading order.
    container->appendChild(glyph);
    if (linked)
        getHotSpots()->addHotSpot(glyph, LinkHotSpot);
}

// Appends the text as one glyph of the given width. It bypasses addTextGlyph, so the text is
// neither cut into words nor searched for macros and web addresses.
void ScreenGlyphCompiler::addAlignedText(int fontId, const std::string& text, int alignment, int logWidth) {
    getCurrentParagraph()->appendChild(
        new TextGlyph(alignment, text, translateFont(fontId), Point(0, 0), logWidth));
}

void ScreenGlyphCompiler::handleTextLine(DisplayItem* item) {
    const int font = item->getByte(4);
    const std::string text = item->getText(5);
    Glyph* target = getCurrentParagraph();
    const bool linked = !m_currentLink.isNull();
    if (linked) {
        // The first text line after a link begins opens its hypertext; later lines find
        // m_currentHypertext set and join the same one.
        if (m_currentHypertext == nullptr)
            beginHypertext(m_currentLink);
        target = m_currentHypertext;
    }
    const int fontId = translateFont(font);
    TextGlyph* glyph = contains(text, std::string(1, FontSwitch))
                           ? new MultifontTextGlyph(0, text, fontId, getOrigin(), -1)
                           : new TextGlyph(0, text, fontId, getOrigin(), -1);
    if (m_currentHypertext != nullptr)
        styleAsLink(glyph);
    addTextGlyph(glyph, target, linked);
}

void ScreenGlyphCompiler::handleBeginLink(DisplayItem* item) {
    const std::uint16_t linkId = item->getWord(4);
    std::string text = item->getText(6);
    std::size_t at = 0;
    std::size_t length = 0;
    const std::string expanded = macroText(text, at, length);
    if (length > 0) {
        // The macro and its number give way to the macro's text, whatever
        // its length; a text that still fits the item is kept there, so a
        // later compile of the list sees it expanded.
        text.replace(at, length, expanded);
        if (text.size() < LinkTextLimit)
            item->setText(6, text);
    }
    // Only the target is stored here. The hypertext glyph is made by handleTextLine once there is
    // text to show.
    m_currentLink = makeHyperLinkInfo(text, linkId);
}

// Turns a link's text into its target: "{sc}" becomes the return's abbreviation, and an "mv:" link
// that names a help file becomes a relative path. Any other link keeps its text. The "mv:" prefix
// must be in lower case, while "helpfile" is matched in any case.
HyperLinkInfoPtr ScreenGlyphCompiler::makeHyperLinkInfo(const std::string& text, std::uint16_t linkId) {
    std::string link = text;
    if (contains(link, "{sc}"))
        replaceAll(link, "{sc}", m_taxReturn.getTaxReturnDescriptor().getAbbreviation());
    if (link.compare(0, 3, "mv:") == 0) {
        const std::string rest = link.substr(3);
        const std::string lower = lowerCase(rest);
        if (contains(lower, "helpfile") && contains(lower, "=")) {
            // lowerCase keeps the length, so a position found in the lowered copy is valid in
            // rest, and the page name keeps its own capitals.
            const std::string page = rest.substr(lower.find('=') + 1);
            const DataMgmt::TaxReturnDescHandle returnType = m_taxReturn.getTaxReturnDescriptor();
            // For the page "a.htm" a federal return abbreviated "us" gives "../us/a.htm", and
            // another return abbreviated "xx" gives "../State/xx/a.htm". A page already starting
            // with "us/" leads such a return to "../us/a.htm", outside its State folder.
            std::string path;
            if (returnType.getId() == DataMgmt::kFederalReturn)
                path = "../" + returnType.getAbbreviation() + "/" + page;
            else if (contains(lower, "=us/"))
                path = "../" + page;
            else
                path = "../State/" + returnType.getAbbreviation() + "/" + page;
            link.clear();
            // Blanks and line ends are dropped and commas become slashes, so "../us/a b,c.htm"
            // ends as "../us/ab/c.htm".
            for (const char c : path) {
                if (c == ' ' || c == '\n' || c == '\r')
                    continue;
                link += c == ',' ? '/' : c;
            }
        }
    }
    return HyperLinkInfoPtr(new HyperLinkInfo(linkId, link));
}

HypertextGlyph* ScreenGlyphCompiler::beginHypertext(const HyperLinkInfoPtr& link) {
    auto* hypertext = new HypertextGlyph(link);
    getCurrentParagraph()->appendChild(hypertext);
    m_currentHypertext = hypertext;
    return hypertext;
}

void ScreenGlyphCompiler::addLinkText(int fontId, const std::string& text, const HyperLinkInfoPtr& link) {
    // A link of its own leaves the link being read (if any) to receive the
    // text lines that follow.
    HypertextGlyph* open = m_currentHypertext;
    HypertextGlyph* hypertext = beginHypertext(link);
    auto* glyph = new TextGlyph(0, text, translateFont(fontId), Point(0, 0), -1);
    styleAsLink(glyph);
    addTextGlyph(glyph, hypertext, true);
    m_currentHypertext = open;
}

void ScreenGlyphCompiler::addLinkedGlyph(Glyph* glyph, const HyperLinkInfoPtr& link) {
    HypertextGlyph* open = m_currentHypertext;
    HypertextGlyph* hypertext = beginHypertext(link);
    getHotSpots()->addHotSpot(glyph, LinkHotSpot);
    hypertext->appendChild(glyph);
    m_currentHypertext = open;
}

void ScreenGlyphCompiler::addLinkedImage(const std::string& name, const HyperLinkInfoPtr& link) {
    addLinkedGlyph(new ImageGlyph(name), link);
}

// Finds the marks anywhere in the text and in any case, so an address behind an opening bracket
// counts too.
bool ScreenGlyphCompiler::isWebAddress(const std::string& text) {
    const std::string upper = upperCase(text);
    return contains(upper, "WWW.") || contains(upper, "HTTP://") || contains(upper, "HTTPS://");
}

void ScreenGlyphCompiler::handleButton(DisplayItem* item) {
    const bool placed = item->getOpcode() == 's';
    std::int16_t position = -1;
    std::int16_t id = 0;
    std::string label;
    std::string altLabel;
    // An 's' item carries a position in word 4, which moves its id to word 8 and its labels to 10
    // and 90. Other items have the id in word 4 and the labels at 6 and 86, and their position
    // stays -1. In both layouts the labels lie 80 bytes apart.
    if (placed) {
        position = static_cast<std::int16_t>(item->getWord(4));
        id = static_cast<std::int16_t>(item->getWord(8));
        label = labelAt(*item, 10);
        altLabel = labelAt(*item, 90);
    } else {
        id = static_cast<std::int16_t>(item->getWord(4));
        label = labelAt(*item, 6);
        altLabel = labelAt(*item, 86);
    }
    // Filled before the label is upper-cased below, so a button without a second label keeps the
    // original spelling here: "Yes" beside "YES".
    if (altLabel.empty())
        altLabel = label;
    // These two labels override the id stored in the item. The test has to come before the
    // upper-casing, after which "Next" would read "NEXT".
    if (label == "Next")
        id = static_cast<std::int16_t>(TopicMgmt::kUserEvent_NEXT.getImmutableID());
    else if (label == "Back")
        id = static_cast<std::int16_t>(TopicMgmt::kUserEvent_BACK.getImmutableID());
    // The two hidden labels are switches for the page: they set a flag and return before a button
    // is recorded.
    if (label == "hidden_forceAddNext") {
        m_forceAddNext = true;
        return;
    }
    if (label == "hidden_forceNoNext") {
        m_forceNoNext = true;
        return;
    }
    int kind = PlainButton;
    // Chooses the kind from the label. "Continue" becomes "CONTINUE" as a known button. "Next
    // Topic" is shown as "FINISHED" but keeps the item's own id, as it is not equal to "Next".
    // "Back" keeps its spelling, and a label with a macro mark counts as known. Everything else
    // stays plain and unchanged.
    if (isKnownLabel(label)) {
        label = upperCase(label);
        kind = KnownButton;
    } else if (label == "Next Topic") {
        label = "FINISHED";
        kind = KnownButton;
    } else if (label == "Back") {
        kind = BackButton;
    } else if (contains(label, std::string(1, MacroMark))) {
        kind = KnownButton;
    }
    std::size_t at = 0;
    std::size_t length = 0;
    if (contains(label, std::string(1, MacroMark)))
        label = macroText(label, at, length);
    m_pageButtons.emplace_back(label, altLabel, id, position, kind, kind);
}

// Reads the same layout as an unplaced button in handleButton but records it in m_taskButtons.
// Labels get no special treatment here: none is upper-cased, none changes the id, and the hidden
// switches are not looked for.
void ScreenGlyphCompiler::handleTaskButton(DisplayItem* item) {
    const auto id = static_cast<std::int16_t>(item->getWord(4));
    std::string label = labelAt(*item, 6);
    std::string altLabel = labelAt(*item, 86);
    if (altLabel.empty())
        altLabel = label;
    std::size_t at = 0;
    std::size_t length = 0;
    if (contains(label, std::string(1, MacroMark)))
        label = macroText(label, at, length);
    m_taskButtons.emplace_back(label, altLabel, id, std::int16_t(-1), KnownButton, 0);
}

} // namespace GlyphMgmt
