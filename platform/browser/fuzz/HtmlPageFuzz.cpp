// Loads arbitrary bytes as a page, walks its document as the program does
// (tags, attributes, texts, collections, styles, selects, the print flow),
// lays it out and paints it as the window and the printer do, acts on it as
// a user would, and puts the bytes after the first zero byte into it as
// inner HTML and inner text, then lays it out and paints it again. The bytes
// are also read as a picture.

#include "platform/browser/ComRef.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PageControls.h"
#include "platform/browser/PageImages.h"
#include "platform/browser/PageLayout.h"
#include "platform/browser/PrintJob.h"
#include "platform/browser/Strings.h"
#include "platform/browser/UserInput.h"
#include "platform/com/Bstr.h"
#include "platform/win32/gdi/Gdi.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using browser::ComRef;

// Texts of whole subtrees are asked of this many elements only, so that a
// large page does not take quadratic time.
constexpr std::size_t TextLimit = 48;

void readAttributes(IHTMLElement* element) {
    static const char16_t* const names[] = {u"value",    u"checked", u"selected", u"disabled", u"maxlength",
                                            u"tabindex", u"class",   u"CLASS",    u"id",       u"name",
                                            u"style",    u"type",    u"href",     u"size"};
    for (const char16_t* name : names) {
        BSTR text = browser::toBstr(name);
        VARIANT value;
        VariantInit(&value);
        element->getAttribute(text, 0, &value);
        VariantClear(&value);
        SysFreeString(text);
    }
}

void walk(browser::Document& document) {
    ComRef<IHTMLElementCollection> all;
    document.get_all(all.put());
    LONG length = 0;
    all->get_length(&length);
    for (LONG i = 0; i < length; ++i) {
        VARIANT position;
        VariantInit(&position);
        position.vt = VT_I4;
        position.lVal = i;
        ComRef<IDispatch> item;
        all->item(position, position, item.put());
        ComRef<IHTMLElement> element;
        if (!item || FAILED(item->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(element.put()))))
            __builtin_trap(); // every position below the length holds an element
        BSTR text = nullptr;
        element->get_tagName(&text);
        SysFreeString(text);
        readAttributes(element.get());
        LONG index = -1;
        element->get_sourceIndex(&index);
        if (index != i)
            __builtin_trap();
        ComRef<IDispatch> children;
        element->get_children(children.put());
        ComRef<IHTMLStyle> style;
        element->get_style(style.put());
        VARIANT colour;
        style->get_backgroundColor(&colour);
        VariantClear(&colour);
        ComRef<IHTMLSelectElement> select;
        if (SUCCEEDED(
                element->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(select.put())))) {
            LONG selected = 0;
            select->get_selectedIndex(&selected);
            select->put_selectedIndex(selected + 1);
        }
        if (static_cast<std::size_t>(i) < TextLimit) {
            element->get_innerText(&text);
            SysFreeString(text);
            element->get_innerHTML(&text);
            SysFreeString(text);
        }
    }
    browser::textFlowOf(&document);
    BSTR title = nullptr;
    document.get_title(&title);
    SysFreeString(title);
}

// Lays the page out for a window and for a printer, paints it on a bitmap,
// and asks what the view asks: boxes, the element at points, page breaks.
void layOutAndPaint(browser::Document& document) {
    static browser::FontCache fonts;
    static browser::ImageCache images;
    browser::ControlStates states;
    states.windowFocused = true;
    browser::PageLayout screen(browser::PageContainer::Medium::Screen, fonts, images);
    screen.build(document, &states);
    screen.layOut(640, 480);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(640, 480, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    screen.draw(dc, RECT{0, 0, 640, 480});
    screen.draw(dc, RECT{0, 480, 640, 960});
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (const auto& [element, box] : screen.boxes()) {
        if (browser::ControlElement* control = screen.controlOf(*element)) {
            control->textIndexAt(box.left + 5, box.top + 5);
            control->optionAt(box.left + 5, box.top + 5);
            control->linesToReveal();
        }
    }
    for (int y = 0; y < 960; y += 97)
        screen.elementAt((y * 7) % 640, y);
    browser::PageLayout print(browser::PageContainer::Medium::Print, fonts, images);
    print.build(document, nullptr);
    print.layOut(700, 900);
    print.unbreakableSpans();
}

void actAsAUser(browser::Document& document) {
    const std::vector<browser::Element*> elements = document.elementsInOrder();
    for (std::size_t i = 0; i < elements.size() && i < 8; ++i)
        browser::click(elements[elements.size() - 1 - i]->html());
    for (int i = 0; i < 4; ++i)
        browser::pressKey(&document, browser::VK_TAB);
    browser::typeText(&document, u"a1.");
    browser::pressKey(&document, browser::VK_BACK);
    browser::pressKey(&document, browser::VK_LEFT);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = bytes.find('\0');
    const std::string_view page = bytes.substr(0, zero);
    const std::u16string rest =
        zero == std::string_view::npos ? std::u16string() : browser::widenBytes(bytes.substr(zero + 1));

    ComRef<browser::Document> document =
        ComRef<browser::Document>::adopt(browser::Document::create(u"about:blank"));
    document->load(page);
    walk(*document.get());
    layOutAndPaint(*document.get());
    actAsAUser(*document.get());
    if (cairo_surface_t* picture = browser::decodeImage(page))
        cairo_surface_destroy(picture);

    if (!rest.empty()) {
        const std::vector<browser::Element*> elements = document->elementsInOrder();
        browser::Element* target = elements.back();
        BSTR text = browser::toBstr(rest);
        target->put_innerHTML(text);
        elements.front()->put_innerText(text);
        SysFreeString(text);
        walk(*document.get());
        layOutAndPaint(*document.get());
    }
    return 0;
}
