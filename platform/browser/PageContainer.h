#pragma once

// What the layout engine asks of its host: fonts (the drawing interface's
// fonts, so a face name maps to the same installed face everywhere), text
// measured in CSS pixels, drawing on a device context (text, backgrounds,
// borders, list markers, pictures), the pictures and style sheets a page
// names, and the elements that stand for form controls and frames.
//
// A drawing target handed to the engine is an HDC; 1 CSS pixel is one
// logical unit of it.

#include "platform/browser/PageImages.h"
#include "platform/win32/gdi/Gdi.h"

#include <litehtml/litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace win32::gdi {
struct RealizedFont;
}

namespace browser {

class Document;
class Element;

// A font of the page: the drawing interface's font for drawing and its
// realisation at 96 dots per inch for measuring.
struct PageFont {
    HFONT handle = nullptr;
    const win32::gdi::RealizedFont* real = nullptr;
    int size = 0;
    int ascent = 0;
    int descent = 0;
    int xHeight = 0;
    int averageWidth = 0;
    bool underline = false;
    bool lineThrough = false;
    bool overline = false;

    int advance(unsigned char c) const;
    // Width of Windows-1252 text.
    int width(std::string_view bytes) const;
};

// What a person sees of a control beyond its DOM state: how far its text
// or list is scrolled. Kept by the view across layouts.
struct ControlState {
    int scrollX = 0;
    int scrollY = 0;
    // The caret position last shown, so the text follows a moved caret only.
    long caretShown = -1;
    // A push button held down by the mouse; a drop-down list shown open.
    bool pressed = false;
    bool open = false;
};

class ControlStates {
public:
    // The window shows the focus (caret, focus rectangle).
    bool windowFocused = false;
    // Draws the document an inline frame shows into its inside (page
    // coordinates of the frame's page).
    std::function<void(HDC, const Element&, const RECT&)> drawFrame;
    ControlState& of(const Element* element) { return m_states[element]; }
    void clear() { m_states.clear(); }

private:
    std::unordered_map<const Element*, ControlState> m_states;
};

// Fonts made once per view and kept across its layouts.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // family: one name (a Windows face or a generic CSS family).
    const PageFont& get(const std::string& family, int size, int weight, bool italic, unsigned decoration);

private:
    std::map<std::string, std::unique_ptr<PageFont>> m_fonts;
};

// Utf-8 text as Windows-1252 bytes; characters outside the code page become "?".
std::string utf8ToCp1252(std::string_view utf8);
// Windows-1252 bytes (the DOM's code units below 256) as UTF-8.
void appendCp1252AsUtf8(std::string& out, char16_t unit);

class PageContainer final : public litehtml::document_container {
public:
    enum class Medium { Screen, Print };

    // A style sheet the document being built imported: what of it the
    // layout took (at most room bytes), or that it could not be read. The
    // layout made then holds its rules.
    struct ImportedSheet {
        std::string path;
        bool read = false;
        std::size_t room = 0;
        std::string bytes;
    };

    PageContainer(Medium medium, FontCache& fonts, ImageCache& images);
    ~PageContainer();

    Medium medium() const { return m_medium; }
    // The document laid out (its location resolves the page's addresses)
    // and the elements the layout's marks number.
    void setDocument(Document* document, const std::vector<Element*>* nodes);
    Document* document() const { return m_document; }
    void setControlStates(ControlStates* states) { m_states = states; }
    ControlStates* controlStates() const { return m_states; }
    void setViewport(int width, int height);
    int viewportWidth() const { return m_viewportWidth; }
    int viewportHeight() const { return m_viewportHeight; }
    // The address the page's own addresses resolve against: the document's
    // location, or what its base element made of it.
    const std::string& baseUrl() const { return m_baseUrl; }
    void setBaseUrl(std::string address) { m_baseUrl = std::move(address); }
    // The sheets imported since the document was set, in turn.
    const std::vector<ImportedSheet>& importedSheets() const { return m_imported; }
    // Whether each sheet still reads as it did.
    static bool sheetsUnchanged(const std::vector<ImportedSheet>& sheets);

    // The element a mark attribute names, or nullptr.
    Element* nodeOf(const char* mark) const;
    const PageFont& font(litehtml::uint_ptr handle) const { return *reinterpret_cast<const PageFont*>(handle); }
    const PageFont& controlFont(litehtml::uint_ptr handle, int fallbackSize);

    // The picture at a page address, or nullptr.
    cairo_surface_t* image(const char* src, const char* baseUrl);
    // Draws a picture scaled into dest (logical units).
    void drawImage(HDC dc, cairo_surface_t* image, const RECT& dest);

    // Text runs drawn word by word are joined into lines; anything else
    // drawn first flushes the line.
    void flushText(HDC dc);

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

    // The drawing target of the current paint (set by whoever paints).
    void beginPaint(HDC dc);
    void endPaint();

private:
    struct TextRun {
        const PageFont* font = nullptr;
        COLORREF color = 0;
        int x = 0;
        int y = 0;
        int end = 0;
        std::string bytes;
        std::vector<INT> advances;
    };

    // An address of the page as a Windows path of the installation ("" when
    // it is not a file).
    std::string filePath(const char* src, const char* baseUrl) const;

    Medium m_medium;
    FontCache& m_fonts;
    ImageCache& m_images;
    Document* m_document = nullptr;
    const std::vector<Element*>* m_nodes = nullptr;
    ControlStates* m_states = nullptr;
    std::string m_baseUrl;
    int m_viewportWidth = 800;
    int m_viewportHeight = 600;
    HDC m_paintDC = nullptr;
    std::vector<int> m_clips;
    TextRun m_run;
    int m_importedBytes = 0;
    std::vector<ImportedSheet> m_imported;
};

} // namespace browser
