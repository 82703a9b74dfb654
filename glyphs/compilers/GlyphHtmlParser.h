#pragma once

#include <cstddef>
#include <stack>
#include <string>

#include "datatier/model/TaxDataStoreHandle.h"

namespace DataMgmt {
class TaxReturnHandle;
}

namespace GlyphMgmt {

class ScreenGlyphCompiler;

// Told about markup the parser cannot understand. Kinds: 1 a tag it does
// not know (the text is the whole tag), 2 a closing tag that was not found
// (the text is that closing tag). Answering true means the error was dealt
// with and the parser writes nothing for it.
class GlyphHtmlErrorCallback {
public:
    virtual ~GlyphHtmlErrorCallback() = default;
    virtual bool reportError(int kind, const std::string& text) = 0;
};

// Turns the small HTML-like markup of the data tier's texts into glyphs of
// the page a screen compiler builds. It knows twelve opening tags, matched
// by their beginning and case-blind, each paired with the first matching
// closing tag after it (so elements of one tag do not nest), and eleven
// character entities. Text between tags goes into the current paragraph in
// the font on top of the parser's font stack. Markup it cannot understand
// goes to the error call-back, else into the page as an error text.
class GlyphHtmlParser {
public:
    GlyphHtmlParser(ScreenGlyphCompiler* compiler, const DataMgmt::TaxReturnHandle& taxReturn);
    GlyphHtmlParser(const GlyphHtmlParser&) = delete;
    GlyphHtmlParser& operator=(const GlyphHtmlParser&) = delete;
    virtual ~GlyphHtmlParser();

    // The call-back (may be null) serves this parse only.
    void parse(const std::string& markup, GlyphHtmlErrorCallback* callback);

private:
    // Tag kinds.
    enum {
        Unknown = 0,
        Anchor = 1,
        Bold = 2,
        Heading = 3,
        Paragraph = 4,
        LineBreak = 5,
        OrderedList = 6,
        UnorderedList = 7,
        ListItem = 8,
        Quotation = 9,
        Input = 10
    };
    static constexpr std::size_t None = std::string::npos;

    void parseFragment(const std::string& fragment);
    void addTextRun(const std::string& run, bool evenWhenEmpty);
    std::string decodeEntities(const std::string& text) const;
    static std::string trimLeadingWhiteSpace(const std::string& text);
    static std::string collapseWhiteSpace(const std::string& text);
    // Where the next tag begins and how long it is; None when no tag follows.
    std::size_t findNextTag(const std::string& text, std::size_t start, std::size_t& length);
    // The position after the element, None when its closing tag is missing.
    std::size_t classifyTag(const std::string& text, std::size_t at, std::size_t length);
    void applyTag();
    void addAnchor();
    void addFormSyncButton();
    static std::string getAttribute(const std::string& attributes, const std::string& name);
    static int getIntAttribute(const std::string& attributes, const std::string& name);
    int getCurrentFont() const;
    void showError(int kind, const std::string& text);
    bool notifyCallback(int kind, const std::string& text);
    static bool startsWithNoCase(const std::string& text, std::size_t at, const std::string& literal);
    static std::size_t findNoCase(const std::string& text, const std::string& needle, std::size_t start);

    DataMgmt::TaxDataStoreHandle m_dataStore;
    ScreenGlyphCompiler* m_compiler;
    int m_tagKind = Unknown;
    std::string m_tagText;
    std::string m_attributeText;
    std::string m_contentText;
    bool m_trimLeading = true;
    std::stack<int> m_fontStack;
    GlyphHtmlErrorCallback* m_errorCallback = nullptr;
};

} // namespace GlyphMgmt
