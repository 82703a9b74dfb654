/*
 * Gives HTML form controls, pictures and frames a size in litehtml's layout and paints them with
 * GDI in the look of Windows system controls. The factory maps a tag to a kind of control tied to
 * its DOM element; render then combines the natural size of that kind with the CSS size, and draw
 * hands over to one painter per kind. Values, selection and checked state are read from the DOM at
 * each paint, while scroll, caret, pressed and open state come from the container's ControlStates.
 * Painting also corrects the stored scroll positions, which the hit tests then read. Placement
 * must therefore be settled before drawing or hit testing, and line wrapping, insets and line
 * height must stay the same in both.
 */
#include "platform/browser/PageControls.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PageContainer.h"
#include "platform/browser/PageDrawing.h"
#include "platform/browser/Strings.h"
#include "platform/win32/gdi/SysColors.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

namespace browser {

namespace {

using drawing::color;
using drawing::fill;

// inside() takes this off each side and naturalSize adds it back twice, so a change here moves the
// measured size and the painted interior together.
constexpr int EdgeWidth = 2;
// Also the width of the drop-down's button. Text areas subtract it before wrapping, so it affects
// where lines break as well as where the bar is painted.
constexpr int ScrollBarWidth = 16;

// A missing, unreadable or too small number gives the fallback, but a too large one is capped.
// With a fallback of 20 and a range of 1 to 1000, "0" gives 20 and "5000" gives 1000.
int attributeNumber(const Element& element, std::u16string_view name, int fallback, int low, int high) {
    const std::u16string* text = element.findAttribute(name);
    LONG value = 0;
    if (text == nullptr || !parseLeadingInt(*text, value) || value < low)
        return fallback;
    return static_cast<int>(std::min<LONG>(value, high));
}

int fontHeight(const PageFont& font) {
    return font.ascent + font.descent;
}

// Right and bottom never pass left and top, so a box too small for its insets becomes empty
// instead of inverted. Taking 2 from each side of a box from 0 to 3 gives 2 to 2.
RECT shrink(const RECT& r, int left, int top, int right, int bottom) {
    return RECT{r.left + left, r.top + top, std::max(r.left + left, r.right - right),
                std::max(r.top + top, r.bottom - bottom)};
}

// Narrows the clip region for the lifetime of the object. The destructor restores the whole saved
// device context, so anything selected into it after construction is undone as well.
class ClipTo {
public:
    ClipTo(HDC dc, const RECT& r) : m_dc(dc), m_saved(SaveDC(dc)) {
        // Intersecting keeps the clip already set on the device context, so a control cannot paint
        // outside the area its caller allowed.
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    // A copy would restore the same saved state a second time.
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;
    ~ClipTo() { RestoreDC(m_dc, m_saved); }

private:
    HDC m_dc;
    int m_saved;
};

// Windows-1252 bytes of a DOM text (code units above 255 become "?").
std::string bytesOf(std::u16string_view text) {
    // Caret and selection positions from the document are used as indexes into this string, so
    // each UTF-16 unit must yield exactly one byte.
    return narrowBytes(text);
}

std::string pushButtonLabel(const Element& node) {
    // The presence of the attribute decides, not its content: value="" gives a button without
    // text, while a submit button with no value attribute gets the default label.
    if (node.findAttribute(u"value") != nullptr)
        return bytesOf(node.formValue());
    const std::u16string type = node.inputType();
    if (type == u"submit")
        return "Submit Query";
    if (type == u"reset")
        return "Reset";
    return "";
}

} // namespace

// Runs of white space and no-break spaces shrink to one space, and those at either end vanish: "
// Red   wine " becomes "Red wine". Drawing and the width measurement both use this result, so the
// measured width fits the painted text.
std::string optionLabel(const Element& option) {
    std::string label;
    bool blank = false;
    for (char16_t c : option.innerText()) {
        if (isHtmlSpace(c) || c == u'\u00A0') {
            // A space is only noted here and written once another visible character follows. That
            // drops trailing space, and the check on the label drops leading space.
            blank = !label.empty();
            continue;
        }
        if (blank)
            label.push_back(' ');
        blank = false;
        label.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    return label;
}

// Splits text greedily into half-open ranges of byte offsets. Line break characters belong to no
// range, but the space a line wraps at stays at its end. An empty paragraph still yields a line:
// "a\n\nb" gives 0-1, 2-2 and 3-4. The result always holds at least one line, which textIndexAt
// relies on when it clamps a row.
std::vector<TextAreaLine> wrapLines(const std::string& text, const PageFont& font, int width) {
    std::vector<TextAreaLine> lines;
    // Callers subtract the scroll bar and insets without a check, so a very narrow text area can
    // pass a negative width.
    width = std::max(width, 1);
    long paragraphStart = 0;
    const long size = static_cast<long>(text.size());
    while (paragraphStart <= size) {
        long paragraphEnd = paragraphStart;
        while (paragraphEnd < size && text[paragraphEnd] != '\r' && text[paragraphEnd] != '\n')
            ++paragraphEnd;
        // Break the paragraph into lines that fit.
        long lineStart = paragraphStart;
        // With characters 10 wide and a width of 40, "ab cd" overflows at "d", offset 4. The last
        // break is at 3, after the space, so the lines are 0-3 and 3-5.
        while (true) {
            long position = lineStart;
            int used = 0;
            long lastBreak = -1;
            while (position < paragraphEnd) {
                const int advance = font.advance(static_cast<unsigned char>(text[position]));
                // The first character of a line is accepted even when it is wider than the line.
                // Without the second test the line would be empty and the loop would never
                // advance.
                if (used + advance > width && position > lineStart)
                    break;
                used += advance;
                if (text[position] == ' ')
                    lastBreak = position + 1;
                ++position;
            }
            if (position >= paragraphEnd) {
                lines.push_back({lineStart, paragraphEnd});
                break;
            }
            // A word longer than the line has no space to go back to and is cut at the character
            // that no longer fits.
            const long end = lastBreak > lineStart ? lastBreak : position;
            lines.push_back({lineStart, end});
            lineStart = end;
        }
        if (paragraphEnd >= size)
            break;
        // "\r\n", "\n" and "\r" each end one line.
        paragraphStart = paragraphEnd + 1;
        // Skips the second half of "\r\n", which would otherwise count as an empty line of its
        // own.
        if (text[paragraphEnd] == '\r' && paragraphStart < size && text[paragraphStart] == '\n')
            ++paragraphStart;
        if (paragraphStart > size)
            break;
        // Text ending in a line break gets a final empty line, so a caret after that break has a
        // line to stand on: "a\n" gives 0-1 and 2-2.
        if (paragraphStart == size) {
            lines.push_back({size, size});
            break;
        }
    }
    if (lines.empty())
        lines.push_back({0, 0});
    return lines;
}

namespace {

// The line of a text area that holds a character position: the last line
// that starts at or before it (a position where a line was wrapped begins
// the next line; one before a line break ends its own).
std::size_t lineOf(const std::vector<TextAreaLine>& lines, long position) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].start <= position)
            found = i;
    }
    return found;
}

} // namespace

// Returning null declines the tag, and litehtml then creates its own element for it. That happens
// for other tags, for hidden inputs and for elements whose mark leads to no DOM node, so a
// ControlElement made here always has a node.
std::shared_ptr<litehtml::element> createControlElement(PageContainer& container, const char* tag,
                                                        const litehtml::string_map& attributes,
                                                        const std::shared_ptr<litehtml::document>& doc) {
    if (tag == nullptr)
        return nullptr;
    // The attribute value is the link from litehtml's element back to the DOM element it was made
    // from.
    const auto mark = attributes.find("data-mvn");
    Element* node = container.nodeOf(mark != attributes.end() ? mark->second.c_str() : nullptr);
    if (node == nullptr)
        return nullptr;
    using Kind = ControlElement::Kind;
    const std::string_view name = tag;
    Kind kind;
    if (name == "input") {
        const std::u16string type = node->inputType();
        // A hidden input gets no control, so it takes no control's space in the layout and none of
        // the painters here see it.
        if (type == u"hidden")
            return nullptr;
        if (type == u"checkbox")
            kind = Kind::CheckBox;
        else if (type == u"radio")
            kind = Kind::Radio;
        else if (type == u"submit" || type == u"reset" || type == u"button")
            kind = Kind::PushButton;
        else if (type == u"image")
            kind = Kind::ImageButton;
        else
            kind = Kind::TextField;
    } else if (name == "select") {
        // Either attribute is enough for a list. A size of 0 or one that cannot be read falls back
        // to 1, which leaves a drop-down.
        const bool list = node->findAttribute(u"multiple") != nullptr ||
                          attributeNumber(*node, u"size", 1, 1, 1000) > 1;
        kind = list ? Kind::ListBox : Kind::DropDown;
    } else if (name == "textarea") {
        kind = Kind::TextArea;
    } else if (name == "img") {
        kind = Kind::Picture;
    } else if (name == "iframe") {
        kind = Kind::Frame;
    } else {
        return nullptr;
    }
    return std::make_shared<ControlElement>(container, kind, node, doc);
}

// The node is kept as a plain pointer and used without null checks, so it must not be null and
// must outlive this element.
ControlElement::ControlElement(PageContainer& container, Kind kind, Element* node,
                               const std::shared_ptr<litehtml::document>& doc)
    : litehtml::html_tag(doc), m_container(container), m_kind(kind), m_node(node) {
    // Lets the control sit in a line of text like a character while keeping a width and height of
    // its own.
    m_display = litehtml::display_inline_block;
}

// The content box in document coordinates: litehtml's placement adds up the offsets of the
// parents. Padding and borders from the style lie outside it. Hit tests start from this box and so
// expect their points in the same coordinates.
RECT ControlElement::box() const {
    const litehtml::position p = get_placement();
    return RECT{p.x, p.y, p.x + p.width, p.y + p.height};
}

const PageFont& ControlElement::controlFont() {
    return m_container.controlFont(get_font(), 13);
}

// At least 1, because visibleLines and the hit tests divide by it.
int ControlElement::lineHeight() {
    return std::max(1, fontHeight(controlFont()));
}

// True only on the screen and while the window has the focus, so print output shows no caret,
// selection or focus rectangle. It also establishes that states and document exist, which the
// painters rely on when they dereference the document.
bool ControlElement::focused() const {
    const ControlStates* states = m_container.controlStates();
    const Document* document = m_container.document();
    return states != nullptr && states->windowFocused && document != nullptr &&
           document->activeElement() == m_node && m_container.medium() == PageContainer::Medium::Screen;
}

// One side with a width is enough. The page's border then replaces the system edge on all four
// sides, and inside() stops reserving room for that edge.
bool ControlElement::hasOwnBorder() const {
    return m_borders.left > 0 || m_borders.top > 0 || m_borders.right > 0 || m_borders.bottom > 0;
}

// The style object wins over the cascaded background, which wins over the caller's system colour.
COLORREF ControlElement::fieldColor(COLORREF fallback) const {
    // A colour set through the element's style object is the DOM's own, and
    // shows without a new layout.
    if (const std::optional<LONG> number = m_node->styleNumber(true))
        return RGB((*number >> 16) & 0xFF, (*number >> 8) & 0xFF, *number & 0xFF);
    if (const litehtml::background* own = const_cast<ControlElement*>(this)->get_background(true)) {
        // Fully transparent counts as no background colour, so the system colour shows instead of
        // black.
        if (own->m_color.alpha != 0)
            return RGB(own->m_color.red, own->m_color.green, own->m_color.blue);
    }
    return fallback;
}

// Disabled is tested first, so grey text overrides any colour the page sets. After that the order
// is the same as in fieldColor: style object, then cascaded style.
COLORREF ControlElement::textColor() const {
    if (m_node->isDisabled())
        return color(COLOR_GRAYTEXT);
    if (const std::optional<LONG> number = m_node->styleNumber(false))
        return RGB((*number >> 16) & 0xFF, (*number >> 8) & 0xFF, *number & 0xFF);
    const litehtml::web_color text =
        const_cast<ControlElement*>(this)->get_color("color", true, litehtml::web_color(0, 0, 0));
    return RGB(text.red, text.green, text.blue);
}

// A page border lies outside the content box, so nothing has to be taken off. The system edge is
// painted within the box and uses up its outer pixels.
RECT ControlElement::inside(const RECT& box) const {
    if (hasOwnBorder())
        return box;
    return shrink(box, EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth);
}

cairo_surface_t* ControlElement::picture() {
    const std::u16string* src = m_node->findAttribute(u"src");
    if (src == nullptr)
        return nullptr;
    std::string utf8;
    for (char16_t c : *src)
        appendCp1252AsUtf8(utf8, c);
    return m_container.image(utf8.c_str(), nullptr);
}

// A password turns into one star per character, so the length stays the same and caret and
// selection positions remain valid for the masked text.
std::string ControlElement::shownText() const {
    std::string text = bytesOf(m_node->liveValue());
    if (m_kind == Kind::TextField && m_node->inputType() == u"password")
        text.assign(text.size(), '*');
    return text;
}

// The content size before CSS is applied. The constants mirror the insets the painters use, so a
// change in one place needs the same change in the other.
litehtml::size ControlElement::naturalSize() {
    const PageFont& font = controlFont();
    const int height = fontHeight(font);
    const int average = std::max(1, font.averageWidth);
    litehtml::size size;
    switch (m_kind) {
    case Kind::TextField: {
        const int characters = attributeNumber(*m_node, u"size", 20, 1, 1000);
        // The extra 4 is the 2 pixel gap drawTextField leaves on each side. With 20 characters
        // averaging 7 pixels the width is 140 + 4 + 4 = 148.
        size.width = characters * average + 2 * EdgeWidth + 4;
        size.height = height + 2 * EdgeWidth + 2;
        break;
    }
    case Kind::CheckBox:
    case Kind::Radio:
        size.width = size.height = 13;
        break;
    case Kind::PushButton:
        size.width = std::max(font.width(pushButtonLabel(*m_node)) + 16 + 2 * EdgeWidth, 2 * EdgeWidth + 8);
        size.height = height + 2 * EdgeWidth + 4;
        break;
    case Kind::ImageButton:
    case Kind::Picture: {
        // With neither an image nor alternative text the size stays 0 by 0, and draw skips an
        // empty box.
        if (cairo_surface_t* image = picture()) {
            size.width = cairo_image_surface_get_width(image);
            size.height = cairo_image_surface_get_height(image);
        } else if (const std::u16string* alt = m_node->findAttribute(u"alt"); alt != nullptr && !alt->empty()) {
            // A picture that cannot be shown shows its text in a frame.
            size.width = font.width(bytesOf(*alt)) + 6;
            size.height = height + 6;
        }
        break;
    }
    case Kind::DropDown: {
        int widest = 0;
        for (const Element* option : m_node->options())
            widest = std::max(widest, font.width(optionLabel(*option)));
        size.width = std::max(widest + 6, 8) + ScrollBarWidth + 2 * EdgeWidth;
        size.height = height + 2 * EdgeWidth + 2;
        break;
    }
    case Kind::ListBox: {
        int widest = 0;
        const std::vector<Element*> options = m_node->options();
        for (const Element* option : options)
            widest = std::max(widest, font.width(optionLabel(*option)));
        // The minimum is 2, so a list made by the multiple attribute with size="1" falls back to 4
        // rows instead of showing one.
        const int rows = attributeNumber(*m_node, u"size", 4, 2, 1000);
        // Room for the scroll bar is added only when there are more options than rows, the same
        // condition under which the bar appears at this natural height.
        size.width = std::max(widest + 6, 16) + 2 * EdgeWidth +
                     (static_cast<int>(options.size()) > rows ? ScrollBarWidth : 0);
        size.height = rows * height + 2 * EdgeWidth;
        break;
    }
    case Kind::TextArea: {
        const int columns = attributeNumber(*m_node, u"cols", 20, 1, 1000);
        const int rows = attributeNumber(*m_node, u"rows", 2, 1, 1000);
        size.width = columns * average + ScrollBarWidth + 2 * EdgeWidth + 4;
        size.height = rows * height + 2 * EdgeWidth + 2;
        break;
    }
    case Kind::Frame:
        size.width = 300;
        size.height = 150;
        break;
    }
    return size;
}

void ControlElement::get_content_size(litehtml::size& sz, int) {
    sz = naturalSize();
}

void ControlElement::parse_attributes() {
    // The base class goes first, so the size hints below are added to a style it has already
    // worked on. They reach render as m_css_width and m_css_height and count there as fixed sides.
    litehtml::html_tag::parse_attributes();
    if (m_kind == Kind::Picture || m_kind == Kind::ImageButton || m_kind == Kind::Frame) {
        // The picture's own size attributes are presentational hints.
        for (const char* name : {"width", "height"}) {
            if (const char* value = get_attr(name))
                m_style.add_property(name, value, nullptr, false, this);
        }
    }
}

// Positions the control at x and y, sizes it and returns the width it takes up including margins,
// borders and padding. No children are laid out, since the painters draw the content themselves.
int ControlElement::render(int x, int y, int max_width, bool) {
    const int parentWidth = max_width;
    // Margins, borders and padding may be percentages of the parent's width, so they are resolved
    // before any use of the content margins below.
    calc_outlines(parentWidth);
    m_pos.move_to(x, y);
    const litehtml::size natural = naturalSize();
    int width = natural.width;
    int height = natural.height;
    const bool fixedWidth = !m_css_width.is_predefined();
    const bool fixedHeight = !m_css_height.is_predefined();
    if (fixedWidth)
        width = m_css_width.calc_percent(parentWidth);
    if (fixedHeight) {
        int predefined = 0;
        height = get_predefined_height(predefined) ? predefined : static_cast<int>(m_css_height.val());
    }
    // A picture given one side keeps its proportions.
    if ((m_kind == Kind::Picture || m_kind == Kind::ImageButton) && fixedWidth != fixedHeight &&
        natural.width > 0 && natural.height > 0) {
        // A natural size of 200 by 100 with a fixed width of 50 gives a height of 50 * 100 / 200 =
        // 25. The product is formed in 64 bits because two large sides would overflow an int.
        if (fixedWidth)
            height = static_cast<int>(static_cast<long long>(width) * natural.height / natural.width);
        else
            width = static_cast<int>(static_cast<long long>(height) * natural.width / natural.height);
    }
    // Negative sizes become 0, and the upper limit of 1048576 keeps later sums of coordinates well
    // within an int.
    m_pos.width = std::clamp(width, 0, 1 << 20);
    m_pos.height = std::clamp(height, 0, 1 << 20);
    // Auto margins share out the space left over, so the final width must be known first. The
    // position is moved from the margin edge to the content box only after that.
    calc_auto_margins(parentWidth);
    m_pos.x += content_margins_left();
    m_pos.y += content_margins_top();
    return m_pos.width + content_margins_left() + content_margins_right();
}

// litehtml counts the baseline upwards from the bottom of the element, margins included.
int ControlElement::get_base_line() {
    // Text in a control stands on the line's baseline; boxes without text
    // stand on it with their bottom edge.
    const PageFont& font = controlFont();
    const int margin = content_margins_bottom();
    switch (m_kind) {
    case Kind::TextField:
    case Kind::DropDown:
    case Kind::PushButton: {
        // This is the gap below vertically centred text. In a box 22 high with ascent 13 and
        // descent 3 it is (22 - 16) / 2 = 3, and adding the descent puts the baseline 6 above the
        // bottom of the box.
        const int textBottom = (m_pos.height - fontHeight(font)) / 2;
        return margin + std::max(0, textBottom + font.descent);
    }
    default:
        return margin;
    }
}

// x and y are the parent's offset, since m_pos is relative to the parent. The clip test uses the
// box with padding and borders, so a control whose border alone is in view is still painted.
void ControlElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) {
    litehtml::position pos = m_pos;
    pos.x += x;
    pos.y += y;
    litehtml::position outer = pos;
    outer += m_padding;
    outer += m_borders;
    if (!outer.does_intersect(clip) || pos.width <= 0 || pos.height <= 0)
        return;
    HDC dc = reinterpret_cast<HDC>(hdc);
    m_container.flushText(dc);
    // With a page border litehtml paints background and border first, and the painter then fills
    // the interior. Without one the painters add the system look themselves.
    if (hasOwnBorder())
        litehtml::html_tag::draw_background(hdc, x, y, clip);
    const RECT box{pos.x, pos.y, pos.right(), pos.bottom()};
    switch (m_kind) {
    case Kind::TextField:
        drawTextField(dc, box);
        break;
    case Kind::CheckBox:
        drawCheck(dc, box, false);
        break;
    case Kind::Radio:
        drawCheck(dc, box, true);
        break;
    case Kind::PushButton:
        drawPushButton(dc, box);
        break;
    case Kind::ImageButton:
    case Kind::Picture:
        drawPicture(dc, box);
        break;
    case Kind::DropDown:
        drawDropDown(dc, box);
        break;
    case Kind::ListBox:
        drawListBox(dc, box);
        break;
    case Kind::TextArea:
        drawTextArea(dc, box);
        break;
    case Kind::Frame:
        drawing::sunkenEdge(dc, box);
        if (const ControlStates* states = m_container.controlStates(); states != nullptr && states->drawFrame)
            states->drawFrame(dc, *m_node, inside(box));
        break;
    }
}

// Paints the text moved left by the stored scroll, then the selection or the caret on top. While
// the field has the focus it also updates that scroll, which textIndexAt needs to map a click to
// the right character.
void ControlElement::drawTextField(HDC dc, const RECT& box) {
    const RECT in = inside(box);
    fill(dc, in, fieldColor(m_node->isDisabled() ? color(COLOR_BTNFACE) : color(COLOR_WINDOW)));
    if (!hasOwnBorder())
        drawing::sunkenEdge(dc, box);
    const PageFont& font = controlFont();
    const std::string text = shownText();
    const RECT area = shrink(in, 2, 0, 2, 0);
    const int areaWidth = std::max(1, static_cast<int>(area.right - area.left));
    const int top = in.top + (in.bottom - in.top - fontHeight(font)) / 2;
    // Clamping lets a position beyond the text measure as its end instead of making substr throw.
    auto xOf = [&](long position) {
        return font.width(std::string_view(text).substr(0, static_cast<std::size_t>(
                                                                std::clamp<long>(position, 0, text.size()))));
    };
    ControlStates* states = m_container.controlStates();
    const bool hasFocus = focused();
    int scroll = 0;
    long start = 0, end = 0, caret = 0;
    if (states != nullptr) {
        ControlState& state = states->of(m_node);
        if (hasFocus) {
            const Document& document = *m_container.document();
            start = document.selectionStart();
            end = document.selectionEnd();
            caret = document.selectionCaret();
            const int caretX = xOf(caret);
            // The view follows the caret only when the caret has moved since the last paint.
            if (state.caretShown != caret) {
                // The caret is 1 pixel wide and must fit completely. With an area of 100 and the
                // caret at 150, the scroll becomes 51 and the caret lands on pixel 99, the last
                // one visible.
                if (caretX - state.scrollX > areaWidth - 1)
                    state.scrollX = caretX - areaWidth + 1;
                if (caretX < state.scrollX)
                    state.scrollX = caretX;
                state.caretShown = caret;
            }
            // Pulls the text back after it has become shorter. One pixel beyond the text stays
            // reachable for a caret at its end.
            state.scrollX = std::clamp(state.scrollX, 0, std::max(0, font.width(text) - areaWidth + 1));
        } else {
            // Without the focus the field shows its beginning again. The -1 matches no caret
            // position, so the next focused paint brings the caret into view.
            state.scrollX = 0;
            state.caretShown = -1;
        }
        scroll = state.scrollX;
    }
    ClipTo clip(dc, area);
    const int left = area.left - scroll;
    drawing::text(dc, font, textColor(), left, top, text);
    if (!hasFocus)
        return;
    // The selected part is painted again over the normal text. The caret appears only when the
    // selection is empty.
    if (end > start) {
        const RECT selected{left + xOf(start), top, left + xOf(end), top + fontHeight(font)};
        fill(dc, selected, color(COLOR_HIGHLIGHT));
        drawing::text(dc, font, color(COLOR_HIGHLIGHTTEXT), selected.left, top,
                      std::string_view(text).substr(static_cast<std::size_t>(start),
                                                    static_cast<std::size_t>(end - start)));
    } else {
        const int x = left + xOf(caret);
        fill(dc, RECT{x, top, x + 1, top + fontHeight(font)}, color(COLOR_WINDOWTEXT));
    }
}

void ControlElement::drawCheck(HDC dc, const RECT& box, bool radio) {
    const bool disabled = m_node->isDisabled();
    const COLORREF face = disabled ? color(COLOR_BTNFACE) : color(COLOR_WINDOW);
    const COLORREF mark = disabled ? color(COLOR_GRAYTEXT) : color(COLOR_WINDOWTEXT);
    if (radio) {
        HPEN pen = CreatePen(PS_SOLID, 1, color(COLOR_BTNSHADOW));
        HBRUSH brush = CreateSolidBrush(face);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        // GDI does not delete a pen or brush that is still selected into a device context, so the
        // old objects go back in before DeleteObject.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
        if (m_node->isChecked()) {
            const int cx = (box.left + box.right) / 2;
            const int cy = (box.top + box.bottom) / 2;
            HBRUSH dot = CreateSolidBrush(mark);
            HPEN dotPen = CreatePen(PS_SOLID, 1, mark);
            oldPen = SelectObject(dc, dotPen);
            oldBrush = SelectObject(dc, dot);
            Ellipse(dc, cx - 2, cy - 2, cx + 2, cy + 2);
            SelectObject(dc, oldBrush);
            SelectObject(dc, oldPen);
            DeleteObject(dot);
            DeleteObject(dotPen);
        }
    } else {
        fill(dc, shrink(box, EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth), face);
        drawing::sunkenEdge(dc, box);
        if (m_node->isChecked())
            drawing::checkMark(dc, shrink(box, EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth), mark);
    }
    if (focused()) {
        // The focus rectangle lies one pixel outside the box, so it does not cross the mark.
        // DrawFocusRect inverts pixels, and a second call on the same place would erase it.
        const RECT around{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
        DrawFocusRect(dc, &around);
    }
}

// With the system look, focus or a press adds a dark outline and moves the edge in by one pixel,
// and a press also flattens the edge. With a page border only the label's shift shows that the
// button is pressed.
void ControlElement::drawPushButton(HDC dc, const RECT& box) {
    const ControlStates* states = m_container.controlStates();
    const bool pressed = states != nullptr && const_cast<ControlStates*>(states)->of(m_node).pressed;
    const bool hasFocus = focused();
    fill(dc, box, fieldColor(color(COLOR_BTNFACE)));
    RECT face = box;
    if (!hasOwnBorder()) {
        if (hasFocus || pressed) {
            drawing::frame(dc, box, color(COLOR_WINDOWTEXT));
            face = shrink(box, 1, 1, 1, 1);
        }
        if (pressed)
            drawing::frame(dc, face, color(COLOR_BTNSHADOW));
        else
            drawing::raisedEdge(dc, face);
    }
    const PageFont& font = controlFont();
    const std::string label = pushButtonLabel(*m_node);
    const int shift = pressed ? 1 : 0;
    // A label wider than the button gets a negative offset and is cut equally at both ends by the
    // clip: 60 pixels in a box of 40 start 10 to the left of it.
    const int x = box.left + (box.right - box.left - font.width(label)) / 2 + shift;
    const int y = box.top + (box.bottom - box.top - fontHeight(font)) / 2 + shift;
    ClipTo clip(dc, shrink(box, EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth));
    if (m_node->isDisabled()) {
        // The light copy, one pixel down and right, must come first so that the darker text covers
        // it and the label looks engraved.
        drawing::text(dc, font, color(COLOR_BTNHIGHLIGHT), x + 1, y + 1, label);
        drawing::text(dc, font, color(COLOR_BTNSHADOW), x, y, label);
    } else {
        drawing::text(dc, font, textColor(), x, y, label);
    }
    if (hasFocus) {
        const RECT focusBox = shrink(box, 4, 4, 4, 4);
        DrawFocusRect(dc, &focusBox);
    }
}

void ControlElement::drawPicture(HDC dc, const RECT& box) {
    if (cairo_surface_t* image = picture()) {
        m_container.drawImage(dc, image, box);
        return;
    }
    const std::u16string* alt = m_node->findAttribute(u"alt");
    if (alt == nullptr || alt->empty())
        return;
    drawing::frame(dc, box, color(COLOR_BTNSHADOW));
    const PageFont& font = controlFont();
    ClipTo clip(dc, shrink(box, 1, 1, 1, 1));
    // The offset of 3 on the left and top is half of the 6 pixels naturalSize adds to the
    // alternative text.
    drawing::text(dc, font, textColor(), box.left + 3, box.top + 3, bytesOf(*alt));
}

void ControlElement::drawDropDown(HDC dc, const RECT& box) {
    const bool disabled = m_node->isDisabled();
    const RECT in = inside(box);
    fill(dc, in, fieldColor(disabled ? color(COLOR_BTNFACE) : color(COLOR_WINDOW)));
    if (!hasOwnBorder())
        drawing::sunkenEdge(dc, box);
    // In a box narrower than the button, the button starts at the left edge and the label area
    // becomes empty.
    const RECT button{std::max(in.left, in.right - ScrollBarWidth), in.top, in.right, in.bottom};
    ControlStates* states = m_container.controlStates();
    const bool open = states != nullptr && states->of(m_node).open;
    fill(dc, button, color(COLOR_BTNFACE));
    if (open)
        drawing::frame(dc, button, color(COLOR_BTNSHADOW));
    else
        drawing::raisedEdge(dc, button);
    drawing::arrow(dc, button, true, disabled ? color(COLOR_GRAYTEXT) : color(COLOR_BTNTEXT));
    const PageFont& font = controlFont();
    const LONG index = m_node->selectedOptionIndex();
    std::string label;
    // A negative index means that no option is selected, and the label stays empty.
    if (index >= 0) {
        const std::vector<Element*> options = m_node->options();
        label = optionLabel(*options[static_cast<std::size_t>(index)]);
    }
    const RECT textArea{in.left, in.top, button.left, in.bottom};
    const int top = in.top + (in.bottom - in.top - fontHeight(font)) / 2;
    COLORREF ink = textColor();
    // The highlight marks the focus on a closed control and is left out while the list is open.
    if (focused() && !open) {
        fill(dc, shrink(textArea, 1, 1, 1, 1), color(COLOR_HIGHLIGHT));
        ink = color(COLOR_HIGHLIGHTTEXT);
    }
    ClipTo clip(dc, textArea);
    drawing::text(dc, font, ink, textArea.left + 2, top, label);
}

// An empty rectangle means there is no bar, which optionAt checks for. A list box has one only
// when its options do not fit, while a text area always keeps one, so its wrap width does not
// depend on the number of lines.
RECT ControlElement::scrollBarBox() {
    if (m_kind != Kind::ListBox && m_kind != Kind::TextArea)
        return RECT{0, 0, 0, 0};
    if (m_kind == Kind::ListBox && totalLines() <= visibleLines())
        return RECT{0, 0, 0, 0};
    const RECT in = inside(box());
    return RECT{std::max(in.left, in.right - ScrollBarWidth), in.top, in.right, in.bottom};
}

// Counts whole rows only: an interior 70 high with lines of 16 gives 4. The minimum of 1 keeps
// scrolling meaningful in a very low box.
int ControlElement::visibleLines() {
    const RECT in = inside(box());
    return std::max(1, static_cast<int>(in.bottom - in.top) / lineHeight());
}

int ControlElement::totalLines() {
    if (m_kind == Kind::ListBox)
        return static_cast<int>(m_node->options().size());
    if (m_kind != Kind::TextArea)
        return 0;
    const RECT in = inside(box());
    // Must equal the text width drawTextArea uses, which is the interior less the bar and 2 pixels
    // on each side. Otherwise the count would not match the painted lines.
    const int width = static_cast<int>(in.right - in.left) - ScrollBarWidth - 4;
    return static_cast<int>(wrapLines(bytesOf(m_node->liveValue()), controlFont(), width).size());
}

int ControlElement::linesToReveal() {
    ControlStates* states = m_container.controlStates();
    if (states == nullptr)
        return 0;
    const int top = states->of(m_node).scrollY;
    const int rows = visibleLines();
    long line = -1;
    if (m_kind == Kind::ListBox) {
        line = m_node->selectedOptionIndex();
    } else if (m_kind == Kind::TextArea && m_container.document()->activeElement() == m_node) {
        const RECT in = inside(box());
        const int width = static_cast<int>(in.right - in.left) - ScrollBarWidth - 4;
        const std::vector<TextAreaLine> lines =
            wrapLines(bytesOf(m_node->liveValue()), controlFont(), width);
        line = static_cast<long>(lineOf(lines, m_container.document()->selectionCaret()));
    }
    if (line < 0)
        return 0;
    if (line < top)
        return static_cast<int>(line - top);
    if (line >= top + rows)
        return static_cast<int>(line - (top + rows - 1));
    return 0;
}

void ControlElement::drawListBox(HDC dc, const RECT& box) {
    const bool disabled = m_node->isDisabled();
    const RECT in = inside(box);
    fill(dc, in, fieldColor(disabled ? color(COLOR_BTNFACE) : color(COLOR_WINDOW)));
    if (!hasOwnBorder())
        drawing::sunkenEdge(dc, box);
    const std::vector<Element*> options = m_node->options();
    const int rows = visibleLines();
    const int count = static_cast<int>(options.size());
    ControlStates* states = m_container.controlStates();
    int top = 0;
    if (states != nullptr) {
        ControlState& state = states->of(m_node);
        // The number of options or the height may have changed since the last paint. The corrected
        // value is stored, so optionAt maps clicks to the rows on display.
        state.scrollY = std::clamp(state.scrollY, 0, std::max(0, count - rows));
        top = state.scrollY;
    }
    RECT items = in;
    if (count > rows) {
        const RECT bar = scrollBarBox();
        items.right = bar.left;
        drawing::drawScrollBar(dc, drawing::scrollBarParts(bar, count, rows, top));
    }
    const PageFont& font = controlFont();
    const int height = lineHeight();
    const bool hasFocus = focused();
    const LONG current = m_node->selectedOptionIndex();
    ClipTo clip(dc, items);
    // One row more than fits is painted, so a partly visible row fills the rest of the box and the
    // clip cuts it off.
    for (int i = top; i < count && i < top + rows + 1; ++i) {
        const RECT row{items.left, items.top + (i - top) * height, items.right, items.top + (i - top + 1) * height};
        COLORREF ink = textColor();
        if (options[static_cast<std::size_t>(i)]->isSelected()) {
            fill(dc, row, disabled ? color(COLOR_BTNFACE) : color(COLOR_HIGHLIGHT));
            if (!disabled)
                ink = color(COLOR_HIGHLIGHTTEXT);
        }
        drawing::text(dc, font, ink, row.left + 2, row.top, optionLabel(*options[static_cast<std::size_t>(i)]));
        // Without a selection the focus rectangle goes to the first row in view, so the focus
        // still shows.
        if (hasFocus && (i == current || (current < 0 && i == top)))
            DrawFocusRect(dc, &row);
    }
}

// Wraps the whole text on each paint and draws the lines from the stored scroll position on. That
// position counts lines, not pixels, and unlike in a text field it is kept when the focus leaves.
void ControlElement::drawTextArea(HDC dc, const RECT& box) {
    const bool disabled = m_node->isDisabled();
    const RECT in = inside(box);
    fill(dc, in, fieldColor(disabled ? color(COLOR_BTNFACE) : color(COLOR_WINDOW)));
    if (!hasOwnBorder())
        drawing::sunkenEdge(dc, box);
    const RECT bar{std::max(in.left, in.right - ScrollBarWidth), in.top, in.right, in.bottom};
    const RECT area = shrink(RECT{in.left, in.top, bar.left, in.bottom}, 2, 1, 2, 1);
    const PageFont& font = controlFont();
    const int height = lineHeight();
    const std::string text = bytesOf(m_node->liveValue());
    const std::vector<TextAreaLine> lines = wrapLines(text, font, static_cast<int>(area.right - area.left));
    const int rows = visibleLines();
    const int count = static_cast<int>(lines.size());
    const bool hasFocus = focused();
    long start = 0, end = 0, caret = 0;
    int top = 0;
    if (ControlStates* states = m_container.controlStates()) {
        ControlState& state = states->of(m_node);
        if (hasFocus) {
            const Document& document = *m_container.document();
            start = document.selectionStart();
            end = document.selectionEnd();
            caret = document.selectionCaret();
            // Scrolling follows the caret only when it has moved, so the user can scroll it out of
            // view without the next paint jumping back.
            if (state.caretShown != caret) {
                const int line = static_cast<int>(lineOf(lines, caret));
                if (line < state.scrollY)
                    state.scrollY = line;
                if (line >= state.scrollY + rows)
                    state.scrollY = line - rows + 1;
                state.caretShown = caret;
            }
        }
        state.scrollY = std::clamp(state.scrollY, 0, std::max(0, count - rows));
        top = state.scrollY;
    }
    drawing::drawScrollBar(dc, drawing::scrollBarParts(bar, count, rows, top));
    ClipTo clip(dc, area);
    const COLORREF ink = textColor();
    // Includes one line beyond the full rows, which the clip cuts off where only part of it fits.
    for (int i = top; i < count && i <= top + rows; ++i) {
        const TextAreaLine& line = lines[static_cast<std::size_t>(i)];
        const int y = area.top + (i - top) * height;
        const std::string_view shown =
            std::string_view(text).substr(static_cast<std::size_t>(line.start),
                                          static_cast<std::size_t>(line.end - line.start));
        drawing::text(dc, font, ink, area.left, y, shown);
        if (!hasFocus)
            continue;
        auto xOf = [&](long position) {
            return area.left + font.width(shown.substr(0, static_cast<std::size_t>(
                                                              std::clamp<long>(position - line.start, 0,
                                                                               line.end - line.start))));
        };
        const long from = std::max(start, line.start);
        const long to = std::min(end, line.end);
        if (end > start && to > from) {
            const RECT selected{xOf(from), y, xOf(to), y + height};
            fill(dc, selected, color(COLOR_HIGHLIGHT));
            drawing::text(dc, font, color(COLOR_HIGHLIGHTTEXT), selected.left, y,
                          std::string_view(text).substr(static_cast<std::size_t>(from),
                                                        static_cast<std::size_t>(to - from)));
        } else if (end == start && lineOf(lines, caret) == static_cast<std::size_t>(i)) {
            const int x = xOf(caret);
            fill(dc, RECT{x, y, x + 1, y + height}, color(COLOR_WINDOWTEXT));
        }
    }
}

// The inverse of the text painters: it uses the same insets, scroll and wrapping to turn a point
// into a character position. Kinds without editable text give 0.
long ControlElement::textIndexAt(int x, int y) {
    const PageFont& font = controlFont();
    const RECT in = inside(box());
    auto nearest = [&](std::string_view text, int offsetX) {
        int used = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int advance = font.advance(static_cast<unsigned char>(text[i]));
            // The middle of a character decides which side of it is meant. With characters 10
            // wide, an offset of 14 gives position 1 and 16 gives 2; a point left of the text
            // gives 0, one beyond it the length.
            if (offsetX < used + advance / 2)
                return static_cast<long>(i);
            used += advance;
        }
        return static_cast<long>(text.size());
    };
    ControlStates* states = m_container.controlStates();
    if (m_kind == Kind::TextField) {
        const int scroll = states != nullptr ? states->of(m_node).scrollX : 0;
        // Measures the masked text for a password, since the stars on display have other widths
        // than the real characters. The scroll is added because the text was painted that far to
        // the left.
        return nearest(shownText(), x - (in.left + 2) + scroll);
    }
    if (m_kind != Kind::TextArea)
        return 0;
    const RECT area = shrink(RECT{in.left, in.top, in.right - ScrollBarWidth, in.bottom}, 2, 1, 2, 1);
    const std::string text = bytesOf(m_node->liveValue());
    const std::vector<TextAreaLine> lines = wrapLines(text, font, static_cast<int>(area.right - area.left));
    const int top = states != nullptr ? states->of(m_node).scrollY : 0;
    // A point above or below the text goes to the first or last line, so dragging out of the box
    // still gives a valid position.
    const int row = std::clamp(top + (y - static_cast<int>(area.top)) / lineHeight(), 0,
                               static_cast<int>(lines.size()) - 1);
    const TextAreaLine& line = lines[static_cast<std::size_t>(row)];
    return line.start + nearest(std::string_view(text).substr(static_cast<std::size_t>(line.start),
                                                              static_cast<std::size_t>(line.end - line.start)),
                                x - static_cast<int>(area.left));
}

// Returns the index of the option under a point, or -1 for the scroll bar, the empty space below
// the last option and points outside the interior. Kinds other than a list box also give -1.
long ControlElement::optionAt(int x, int y) {
    if (m_kind != Kind::ListBox)
        return -1;
    const RECT in = inside(box());
    const RECT bar = scrollBarBox();
    if (x < in.left || y < in.top || y >= in.bottom || x >= in.right)
        return -1;
    if (bar.right > bar.left && x >= bar.left)
        return -1;
    ControlStates* states = m_container.controlStates();
    const int top = states != nullptr ? states->of(m_node).scrollY : 0;
    // The partly visible row at the bottom counts as well, since drawListBox paints it.
    const long index = top + (y - static_cast<int>(in.top)) / lineHeight();
    return index < static_cast<long>(m_node->options().size()) ? index : -1;
}

} // namespace browser
