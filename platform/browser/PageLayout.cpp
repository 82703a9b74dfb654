#include "platform/browser/PageLayout.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PageControls.h"
#include "platform/browser/Strings.h"
#include "platform/browser/TextContent.h"

#include <litehtml/el_text.h>

#include <algorithm>
#include <string>

namespace browser {

namespace {

// How elements look when a page says nothing, as browsers of the time drew
// them: the page's default font, block elements and their margins, tables,
// lists, headings, links, and form controls in a small sans-serif face.
const char* const DefaultStyles = R"css(
html { display: block; font-family: "Times New Roman"; color: #000000; }
head, script, style, title, meta, link, base, noscript, noframes, param, map, area, frameset, frame,
option, optgroup { display: none; }
body { display: block; margin: 15px 10px; }
address, blockquote, center, dd, dir, div, dl, dt, fieldset, form, h1, h2, h3, h4, h5, h6, hr, listing,
menu, ol, p, pre, ul, xmp, plaintext, legend { display: block; }
li { display: list-item; }
br { display: block; }
table { display: table; border-spacing: 2px; border-collapse: separate; text-indent: 0; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
col { display: table-column; }
colgroup { display: table-column-group; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
table[border] { border-style: outset; border-color: #D4D0C8; }
table[border] > tbody > tr > td, table[border] > tbody > tr > th, table[border] > thead > tr > td,
table[border] > thead > tr > th, table[border] > tfoot > tr > td, table[border] > tfoot > tr > th,
table[border] > tr > td, table[border] > tr > th { border: 1px inset #D4D0C8; }
table[border="0"] { border-style: none; }
table[border="0"] > tbody > tr > td, table[border="0"] > tbody > tr > th, table[border="0"] > tr > td,
table[border="0"] > tr > th { border-style: none; }
h1 { font-size: 2em; font-weight: bold; margin: 0.67em 0; }
h2 { font-size: 1.5em; font-weight: bold; margin: 0.83em 0; }
h3 { font-size: 1.17em; font-weight: bold; margin: 1em 0; }
h4 { font-weight: bold; margin: 1.33em 0; }
h5 { font-size: 0.83em; font-weight: bold; margin: 1.67em 0; }
h6 { font-size: 0.67em; font-weight: bold; margin: 2.33em 0; }
p, dl { margin: 1em 0; }
form { margin: 0 0 1em 0; }
blockquote { margin: 1em 40px; }
ul, ol, dir, menu { margin: 1em 0; padding-left: 40px; }
ol { list-style-type: decimal; }
ul, dir, menu { list-style-type: disc; }
ul ul, ol ul { list-style-type: circle; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
dd { margin-left: 40px; }
b, strong { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
tt, code, kbd, samp, pre, listing, xmp, plaintext { font-family: "Courier New"; }
pre, listing, xmp, plaintext { white-space: pre; margin: 1em 0; }
big { font-size: 1.17em; }
small, sub, sup { font-size: 0.83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
center { text-align: center; }
nobr { white-space: nowrap; }
hr { border-style: inset; border-width: 1px; border-color: #808080; margin: 0.5em 0; height: 0; }
a[href] { color: #0000FF; text-decoration: underline; cursor: pointer; }
img, iframe { display: inline-block; }
input, select, textarea, button { display: inline-block; font-family: Arial; font-size: 13px;
    font-weight: normal; font-style: normal; color: #000000; text-indent: 0; line-height: normal;
    white-space: normal; text-decoration: none; vertical-align: baseline; }
input[type=hidden] { display: none; }
input[type=checkbox], input[type=radio] { margin: 3px 3px 3px 4px; }
button { padding: 1px 6px; border: 2px outset #D4D0C8; background-color: #D4D0C8; text-align: center;
    cursor: default; }
)css";

litehtml::context& layoutContext() {
    static litehtml::context* context = [] {
        auto* made = new litehtml::context;
        made->load_master_stylesheet(DefaultStyles);
        return made;
    }();
    return *context;
}

bool isName(std::u16string_view name, bool tag) {
    if (name.empty() || name.size() > 64)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (letter || (i > 0 && digit))
            continue;
        if (!tag && i > 0 && (c == u'-' || c == u'_' || c == u':' || c == u'.'))
            continue;
        return false;
    }
    return true;
}

// Elements whose content the layout does not get: their own drawing shows
// what they hold, or the view lays them out itself (frames).
bool keepsContent(const Element& element) {
    return !(element.is(u"select") || element.is(u"textarea") || element.is(u"iframe") ||
             element.is(u"frameset") || element.is(u"script") || element.is(u"noscript"));
}

// The page as HTML text for the layout engine, in UTF-8. Every element
// carries its number in `nodes` as the mark "data-mvn", so the layout's
// elements lead back to the DOM's.
class PageSource {
public:
    PageSource(Document& document, std::vector<Element*>& nodes) : m_document(document), m_nodes(nodes) {}

    std::string write(bool& truncated) {
        m_out.reserve(16384);
        if (Element* root = m_document.root())
            walk(*root);
        truncated = m_truncated;
        return std::move(m_out);
    }

private:
    struct Step {
        Node* node;
        std::size_t depth;
        // The end tag to write once the element's content is written.
        bool close;
        // The cell padding of the table the node is in.
        const std::u16string* cellPadding = nullptr;
    };

    void text(std::u16string_view text, bool raw) {
        for (char16_t c : text) {
            if (m_characters >= MaxLayoutCharacters) {
                m_truncated = true;
                return;
            }
            ++m_characters;
            if (!raw && c == u'&')
                m_out += "&amp;";
            else if (!raw && c == u'<')
                m_out += "&lt;";
            else if (!raw && c == u'>')
                m_out += "&gt;";
            else if (c == 0)
                continue;
            else
                appendCp1252AsUtf8(m_out, c);
        }
    }

    void attribute(std::u16string_view name, std::u16string_view value) {
        m_out += ' ';
        text(lowerAscii(name), true);
        m_out += "=\"";
        for (char16_t c : value) {
            if (c == u'&')
                m_out += "&amp;";
            else if (c == u'"')
                m_out += "&quot;";
            else if (c == u'<')
                m_out += "&lt;";
            else if (c != 0)
                appendCp1252AsUtf8(m_out, c);
        }
        m_out += '"';
    }

    // Presentational attributes the layout engine does not read itself, as
    // style declarations that the element's own style attribute overrides.
    static std::u16string hints(const Element& element, const std::u16string* cellPadding) {
        std::u16string style;
        auto add = [&](std::u16string_view property, const std::u16string* value, bool url = false) {
            if (value == nullptr || trimSpaces(*value).empty())
                return;
            std::u16string clean;
            for (char16_t c : trimSpaces(*value)) {
                if (c != u';' && c != u'{' && c != u'}' && c != u'"' && c != u'\'' && c != u'(' && c != u')')
                    clean += c;
            }
            style += std::u16string(property) + u":" + (url ? u"url(" + clean + u")" : clean) + u";";
        };
        if (element.is(u"body")) {
            add(u"background-color", element.findAttribute(u"bgcolor"));
            add(u"color", element.findAttribute(u"text"));
            add(u"background-image", element.findAttribute(u"background"), true);
        } else if (element.is(u"font")) {
            add(u"font-family", element.findAttribute(u"face"));
        } else if (element.is(u"td") || element.is(u"th")) {
            if (cellPadding != nullptr) {
                LONG pixels = 0;
                if (parseLeadingInt(*cellPadding, pixels) && pixels >= 0) {
                    const std::u16string value = decimal(std::min<LONG>(pixels, 1000)) + u"px";
                    add(u"padding", &value);
                }
            }
            if (element.findAttribute(u"nowrap") != nullptr)
                style += u"white-space:nowrap;";
        }
        return style;
    }

    void startTag(Element& element, const std::u16string* cellPadding) {
        m_out += '<';
        text(element.tag(), true);
        const std::u16string hinted = hints(element, cellPadding);
        for (const Element::Attribute& a : element.attributes()) {
            if (!isName(a.name, false) || equalsNoCase(a.name, u"data-mvn"))
                continue;
            // The type of an input compares in lower case, as style sheets
            // select it.
            if (element.is(u"input") && equalsNoCase(a.name, u"type"))
                attribute(a.name, lowerAscii(trimSpaces(a.value)));
            else if (equalsNoCase(a.name, u"style") && !hinted.empty())
                attribute(a.name, hinted + a.value);
            else
                attribute(a.name, a.value);
        }
        if (!hinted.empty() && element.findAttribute(u"style") == nullptr)
            attribute(u"style", hinted);
        m_out += " data-mvn=\"" + std::to_string(m_nodes.size()) + "\">";
        m_nodes.push_back(&element);
    }

    // Style sheets a program added to the document come after the page's own.
    void addedStyleSheets() {
        for (const Document::StyleSheetRecord& sheet : m_document.styleSheets()) {
            m_out += "<link rel=\"stylesheet\" href=\"";
            for (char16_t c : sheet.href) {
                if (c == u'"')
                    m_out += "&quot;";
                else if (c == u'&')
                    m_out += "&amp;";
                else if (c != 0)
                    appendCp1252AsUtf8(m_out, c);
            }
            m_out += "\">";
        }
    }

    void walk(Element& root) {
        std::vector<Step> steps{{&root, 0, false}};
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            Element* element = step.node->asElement();
            if (step.close) {
                if (element->is(u"head"))
                    addedStyleSheets();
                m_out += "</";
                text(element->tag(), true);
                m_out += '>';
                continue;
            }
            if (element == nullptr) {
                if (step.node->kind() == Node::Kind::Text)
                    text(step.node->text(), false);
                continue;
            }
            if (m_truncated)
                continue;
            if (m_nodes.size() >= MaxLayoutElements) {
                m_truncated = true;
                continue;
            }
            // Too deep, or not an element name: the content goes into the
            // element around it. What holds no content nests no deeper and
            // keeps its place (a field, a picture, a line break).
            const bool content = keepsContent(*element);
            const bool leaf = !content || isVoidElement(*element);
            const bool own = (step.depth < MaxLayoutDepth || leaf) && isName(element->tag(), true);
            const std::u16string* cellPadding =
                element->is(u"table") ? element->findAttribute(u"cellpadding") : step.cellPadding;
            if (own) {
                startTag(*element, step.cellPadding);
                if (element->is(u"style") || element->is(u"title")) {
                    // Raw text: the sheet's text as it is, with nothing that
                    // could end the element early.
                    std::u16string inner;
                    for (const Node* child : element->children()) {
                        if (child->kind() == Node::Kind::Text)
                            inner += child->text();
                    }
                    std::u16string safe;
                    for (std::size_t i = 0; i < inner.size(); ++i) {
                        if (inner[i] == u'<' && i + 1 < inner.size() && inner[i + 1] == u'/')
                            safe += u"< /";
                        else
                            safe += inner[i];
                        if (inner[i] == u'<' && i + 1 < inner.size() && inner[i + 1] == u'/')
                            ++i;
                    }
                    text(safe, element->is(u"style"));
                    steps.push_back({element, step.depth, true});
                    continue;
                }
                if (isVoidElement(*element))
                    continue;
                steps.push_back({element, step.depth, true});
            } else if (element->is(u"head")) {
                addedStyleSheets();
            }
            if (!content)
                continue;
            const auto& children = element->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                steps.push_back({*it, own ? step.depth + 1 : step.depth, false, cellPadding});
        }
    }

    Document& m_document;
    std::vector<Element*>& m_nodes;
    std::string m_out;
    std::size_t m_characters = 0;
    bool m_truncated = false;
};

RECT toRect(const litehtml::position& p) {
    return RECT{p.x, p.y, p.x + p.width, p.y + p.height};
}

void unite(std::optional<RECT>& into, const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (!into) {
        into = r;
        return;
    }
    into->left = std::min(into->left, r.left);
    into->top = std::min(into->top, r.top);
    into->right = std::max(into->right, r.right);
    into->bottom = std::max(into->bottom, r.bottom);
}

} // namespace

PageLayout::PageLayout(PageContainer::Medium medium, FontCache& fonts, ImageCache& images)
    : m_container(std::make_unique<PageContainer>(medium, fonts, images)) {}

PageLayout::~PageLayout() {
    m_elements.clear();
    m_document.reset();
    m_shown = Made();
    m_kept.clear();
}

void PageLayout::build(Document& document, ControlStates* states) {
    m_elements.clear();
    m_nodes.clear();
    keepShown();
    m_container->setDocument(&document, &m_nodes);
    m_container->setControlStates(states);
    Made wanted;
    wanted.source = PageSource(document, m_nodes).write(m_truncated);
    wanted.location = m_container->baseUrl();
    wanted.viewportWidth = m_container->viewportWidth();
    wanted.viewportHeight = m_container->viewportHeight();
    if (takeKept(wanted))
        return;
    m_document =
        litehtml::document::createFromUTF8(wanted.source.c_str(), m_container.get(), &layoutContext());
    if (!m_document || !m_document->root())
        return;
    if (wanted.source.size() <= MaxKeptSource) {
        wanted.baseUrl = m_container->baseUrl();
        wanted.sheets = m_container->importedSheets();
        wanted.document = m_document;
        m_shown = std::move(wanted);
    }
    mapElements(false);
}

void PageLayout::putAway() {
    m_elements.clear();
    m_nodes.clear();
    keepShown();
    m_container->setDocument(nullptr, nullptr);
    m_container->setControlStates(nullptr);
}

void PageLayout::keepShown() {
    m_document.reset();
    if (!m_shown.document)
        return;
    m_kept.insert(m_kept.begin(), std::move(m_shown));
    m_shown = Made();
    if (m_kept.size() > KeptTrees)
        m_kept.pop_back();
}

bool PageLayout::takeKept(Made& wanted) {
    const auto same = [&](const Made& kept) {
        return kept.source == wanted.source && kept.location == wanted.location &&
               kept.viewportWidth == wanted.viewportWidth && kept.viewportHeight == wanted.viewportHeight;
    };
    const auto found = std::find_if(m_kept.begin(), m_kept.end(), same);
    if (found == m_kept.end())
        return false;
    Made kept = std::move(*found);
    m_kept.erase(found);
    // A sheet edited since is read again by a new tree.
    if (!PageContainer::sheetsUnchanged(kept.sheets))
        return false;
    m_container->setBaseUrl(kept.baseUrl);
    m_document = kept.document;
    m_shown = std::move(kept);
    if (mapElements(true))
        return true;
    m_elements.clear();
    m_document.reset();
    m_shown = Made();
    m_container->setBaseUrl(wanted.location);
    return false;
}

bool PageLayout::mapElements(bool rebind) {
    // Lead the layout's elements back to the DOM's.
    std::vector<litehtml::element*> stack{m_document->root().get()};
    while (!stack.empty()) {
        litehtml::element* element = stack.back();
        stack.pop_back();
        Element* node = m_container->nodeOf(element->get_attr("data-mvn"));
        if (node != nullptr)
            m_elements.emplace(node, element);
        if (rebind) {
            if (auto* control = dynamic_cast<ControlElement*>(element)) {
                if (node == nullptr)
                    return false;
                control->setNode(node);
            }
        }
        const std::size_t count = element->get_children_count();
        for (std::size_t i = 0; i < count; ++i)
            stack.push_back(element->get_child(static_cast<int>(i)).get());
    }
    return true;
}

void PageLayout::layOut(int width, int viewportHeight) {
    m_container->setViewport(width, viewportHeight);
    if (m_document)
        m_document->render(std::max(width, 1));
}

int PageLayout::width() const {
    return m_document ? m_document->width() : 0;
}

int PageLayout::height() const {
    return m_document ? m_document->height() : 0;
}

COLORREF PageLayout::canvasColor(COLORREF fallback) const {
    if (!m_document || !m_document->root())
        return fallback;
    litehtml::element::ptr root = m_document->root();
    auto own = [](const litehtml::element::ptr& element) -> const litehtml::background* {
        const litehtml::background* background = element->get_background(true);
        return background != nullptr && background->m_color.alpha != 0 ? background : nullptr;
    };
    const litehtml::background* found = own(root);
    for (std::size_t i = 0; found == nullptr && i < root->get_children_count(); ++i) {
        litehtml::element::ptr child = root->get_child(static_cast<int>(i));
        if (child->is_body())
            found = own(child);
    }
    return found != nullptr ? RGB(found->m_color.red, found->m_color.green, found->m_color.blue) : fallback;
}

std::optional<RECT> PageLayout::boxOf(litehtml::element* element) const {
    if (element == nullptr || element->get_display() == litehtml::display_none)
        return std::nullopt;
    litehtml::position placement = element->get_placement();
    std::optional<RECT> box;
    if (element->get_display() == litehtml::display_inline) {
        litehtml::position::vector lines;
        element->get_inline_boxes(lines);
        for (const litehtml::position& line : lines)
            unite(box, RECT{placement.x + line.x, placement.y + line.y, placement.x + line.right(),
                            placement.y + line.bottom()});
        if (box)
            return box;
    }
    placement += element->get_paddings();
    placement += element->get_borders();
    unite(box, toRect(placement));
    if (box)
        return box;
    // Rows and other boxes without a size of their own: what they hold.
    std::vector<std::pair<litehtml::element*, int>> stack;
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        stack.emplace_back(element->get_child(static_cast<int>(i)).get(), 0);
    while (!stack.empty()) {
        auto [child, depth] = stack.back();
        stack.pop_back();
        if (child->get_display() == litehtml::display_none)
            continue;
        litehtml::position p = child->get_placement();
        p += child->get_paddings();
        p += child->get_borders();
        if (p.width > 0 && p.height > 0) {
            unite(box, toRect(p));
            continue;
        }
        if (depth < 4) {
            for (std::size_t i = 0; i < child->get_children_count(); ++i)
                stack.emplace_back(child->get_child(static_cast<int>(i)).get(), depth + 1);
        }
    }
    return box;
}

std::optional<RECT> PageLayout::boxOf(const Element& element) const {
    const auto found = m_elements.find(&element);
    if (found == m_elements.end())
        return std::nullopt;
    return boxOf(found->second);
}

ControlElement* PageLayout::controlOf(const Element& element) const {
    const auto found = m_elements.find(&element);
    return found == m_elements.end() ? nullptr : dynamic_cast<ControlElement*>(found->second);
}

Element* PageLayout::elementAt(int x, int y) const {
    if (!m_document || !m_document->root())
        return nullptr;
    litehtml::element::ptr hit = m_document->root()->get_element_by_point(x, y, x, y);
    for (litehtml::element::ptr at = hit; at; at = at->parent()) {
        if (Element* node = m_container->nodeOf(at->get_attr("data-mvn")))
            return node;
    }
    Document* document = m_container->document();
    return document != nullptr ? document->body() : nullptr;
}

namespace {

// Whether an element draws anything itself: a background, a border, a list
// marker, text of its own or a picture or control. An element that only
// holds others changes nothing on screen when its box does.
bool paintsItself(litehtml::element* element) {
    if (element->is_replaced() || element->get_display() == litehtml::display_list_item)
        return true;
    if (const litehtml::background* own = element->get_background(true)) {
        if (own->m_color.alpha != 0 || !own->m_image.empty())
            return true;
    }
    const litehtml::margins borders = element->get_borders();
    if (borders.left > 0 || borders.top > 0 || borders.right > 0 || borders.bottom > 0)
        return true;
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        litehtml::element::ptr child = element->get_child(static_cast<int>(i));
        if (dynamic_cast<litehtml::el_text*>(child.get()) != nullptr && !child->is_white_space())
            return true;
    }
    return false;
}

} // namespace

std::unordered_map<const Element*, RECT> PageLayout::boxes() const {
    std::unordered_map<const Element*, RECT> all;
    all.reserve(m_elements.size());
    for (const auto& [node, element] : m_elements) {
        if (!paintsItself(element))
            continue;
        if (const std::optional<RECT> box = boxOf(element))
            all.emplace(node, *box);
    }
    return all;
}

std::vector<std::pair<int, int>> PageLayout::unbreakableSpans() const {
    std::vector<std::pair<int, int>> spans;
    if (!m_document || !m_document->root())
        return spans;
    std::vector<litehtml::element*> stack{m_document->root().get()};
    while (!stack.empty()) {
        litehtml::element* element = stack.back();
        stack.pop_back();
        if (element->get_display() == litehtml::display_none)
            continue;
        const bool leaf = dynamic_cast<litehtml::el_text*>(element) != nullptr || element->is_replaced();
        if (leaf) {
            const litehtml::position p = element->get_placement();
            if (p.height > 0)
                spans.emplace_back(p.y, p.y + p.height);
            continue;
        }
        for (std::size_t i = 0; i < element->get_children_count(); ++i)
            stack.push_back(element->get_child(static_cast<int>(i)).get());
    }
    return spans;
}

void PageLayout::draw(HDC dc, const RECT& clip) {
    if (!m_document)
        return;
    const litehtml::position area(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    m_container->beginPaint(dc);
    m_document->draw(reinterpret_cast<litehtml::uint_ptr>(dc), 0, 0, &area);
    m_container->endPaint();
}

} // namespace browser
