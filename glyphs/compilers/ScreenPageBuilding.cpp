// The screen compiler's operations for pages built by hand: report pages,
// paragraphs of text, input controls, wizard texts and radio buttons,
// pictures, markup and form titles.

#include <memory>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/GlyphHtmlParser.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/compilers/ScreenGlyphCompiler.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"

namespace GlyphMgmt {

using Primitives::MVImmutableFormIdentifier;

namespace {

// The one delimiter for which addTextLines also drops a carriage return standing just before it.
const char LineFeed[] = "\n";

std::string trimmed(std::string text) {
    return Utils::MVStringUtils::trimString(text, true, true);
}

} // namespace

// A null report makes a new page. Either way the page becomes both the compiler's page and its
// current container, so what is added next goes into it. createReportPage treats the result as its
// own and holds it in a unique_ptr.
ReportGlyph* ScreenGlyphCompiler::beginReport(ReportGlyph* report) {
    if (report == nullptr)
        report = new ReportGlyph();
    setPage(report);
    setCurrentContainer(report);
    return report;
}

ReportGlyph* ScreenGlyphCompiler::createReportPage() {
    // The page goes to the caller only when it is complete: an exception of
    // the data tier takes it down again.
    std::unique_ptr<ReportGlyph> page(beginReport(nullptr));
    // Set before the items are compiled, so that their font ids already go through this
    // translator. It receives the address of the indent level, not a copy, so it can follow later
    // changes of the level.
    setFontTranslator(GlyphFontTranslatorPtr(
        new ReportGlyphCompiler::ReportGlyphFontTranslator(this, indentLevelAddress())));
    // Without a display list the page comes back empty, for the caller to fill by hand.
    if (m_displayList != nullptr) {
        try {
            compile(page.get(), m_displayList);
        } catch (...) {
            // The unique_ptr deletes the page while the exception unwinds; without this reset the
            // compiler would keep a pointer to the deleted page.
            setPage(nullptr);
            throw;
        }
    }
    return page.release();
}

ParagraphGlyph* ScreenGlyphCompiler::addTextParagraph(int fontId, const std::string& text) {
    ParagraphGlyph* paragraph = beginParagraph(0);
    // Points the container at the paragraph's parent, so that what is added to the container later
    // stands beside this paragraph and not inside it.
    setCurrentContainer(paragraph->getParentGlyph());
    addText(fontId, text);
    return paragraph;
}

void ScreenGlyphCompiler::addGlyphInNewParagraph(Glyph* glyph) {
    ParagraphGlyph* paragraph = beginParagraph(0);
    setCurrentContainer(paragraph->getParentGlyph());
    addToParagraph(glyph);
}

// Gives each piece between delimiters its own paragraph, and one more to what follows the last
// delimiter, even if that is empty. With "a\r\nb" and a line feed, at is 2 and end is 1: the piece
// is "a", three characters are erased and "b" remains for the last paragraph. An empty delimiter
// leaves the text whole.
void ScreenGlyphCompiler::addTextLines(int fontId, const std::string& text, const std::string& delimiter) {
    std::string rest = text;
    if (!delimiter.empty()) {
        for (std::size_t at = rest.find(delimiter); at != std::string::npos; at = rest.find(delimiter)) {
            // A line ended by a carriage return and a line feed loses both;
            // any other character before the delimiter is text.
            std::size_t end = at;
            if (delimiter == LineFeed && at > 0 && rest[at - 1] == '\r')
                --end;
            const std::string piece = rest.substr(0, end);
            rest.erase(0, at + delimiter.size());
            beginParagraph(1);
            addText(fontId, piece);
        }
    }
    beginParagraph(1);
    addText(fontId, rest);
}

EditBoxGlyph* ScreenGlyphCompiler::addEditBox(int logWidth, const std::string& text) {
    return addLabeledEditBox(logWidth, 1, text);
}

EditBoxGlyph* ScreenGlyphCompiler::addLabeledEditBox(int logWidth, int lineCount, const std::string& text) {
    auto* box = new EditBoxGlyph(text, getOrigin(), logWidth, lineCount);
    getTabStops()->addTabStop(box);
    addToParagraph(box);
    return box;
}

CheckBoxGlyph* ScreenGlyphCompiler::addCheckBox(int logWidth) {
    auto* box = new CheckBoxGlyph(getOrigin(), logWidth);
    getTabStops()->addTabStop(box);
    addToParagraph(box);
    return box;
}

// The dynamic glyph must come directly before the text glyph it fills; addTextGlyph keeps the same
// order for macros.
void ScreenGlyphCompiler::addWizardText(DynamicTextGlyph* glyph) {
    ParagraphGlyph* paragraph = getCurrentParagraph();
    paragraph->appendChild(glyph);
    paragraph->appendChild(glyph->getTextGlyph());
}

RadioButtonGlyph* ScreenGlyphCompiler::addRadioButton(std::uint8_t groupId) {
    auto* button = new RadioButtonGlyph(radioGroup(groupId));
    addToParagraph(button);
    getTabStops()->addTabStop(button);
    return button;
}

// Searches from 255 down, so with 255 and 254 in use it gives 253. Nothing is reserved here: until
// m_radioGroups changes, a second call gives the same id. The counter is an int because an
// unsigned byte could never fall below 0 to end the loop.
std::uint8_t ScreenGlyphCompiler::getUniqueRadioGroupID() const {
    for (int id = 255; id >= 0; --id)
        if (m_radioGroups.find(static_cast<std::uint8_t>(id)) == m_radioGroups.end())
            return static_cast<std::uint8_t>(id);
    throw Exceptions::MavletException("No unique Radio Group ID found", "ScreenGlyphCompiler",
                                      "getUniqueRadioGroupID");
}

void ScreenGlyphCompiler::addBitmapImage(const GraphicsMgmt::DIBitmap& bitmap) {
    addToParagraph(new ImageGlyph(bitmap));
}

void ScreenGlyphCompiler::parseMarkup(const std::string& markup) {
    parseMarkup(markup, nullptr);
}

void ScreenGlyphCompiler::parseMarkup(const std::string& markup, GlyphHtmlErrorCallback* callback) {
    GlyphHtmlParser parser(this, m_taxReturn);
    parser.parse(markup, callback);
}

// Joins menu name, optional descriptor title and optional copy number. A copyToRead of 0 reads
// copy 1. The copy number appears when the return has several copies of the form or copyToShow is
// not 0; copyToShow then wins over the form's own number. So copyToShow 3 ends the title with " -
// Copy 3" even for a single copy.
std::string ScreenGlyphCompiler::buildFormTitle(const MVImmutableFormIdentifier& formId, int copyToRead,
                                                int copyToShow, bool withTitle) {
    const DataMgmt::TaxFormHandle form = m_taxReturn.getTaxForm(formId, copyToRead == 0 ? 1 : copyToRead);
    const DataMgmt::TaxFormDescHandle descriptor = form.getDescriptorHandle();
    std::string title = trimmed(descriptor.getMenuName());
    // A menu name such as "- Info" loses its leading dash and the blank after it, giving "Info".
    if (!title.empty() && title[0] == '-')
        title = trimmed(title.substr(1));
    if (withTitle)
        title += " - " + trimmed(descriptor.getTitle());
    if (m_taxReturn.getFormCount(formId) > 1 || copyToShow != 0)
        title += " - Copy " + std::to_string(copyToShow != 0 ? copyToShow : form.getCopy());
    return title;
}

// Returns null for an inline title, since the text then joins the current paragraph and no new one
// is made; callers must check before using the result.
ParagraphGlyph* ScreenGlyphCompiler::addFormTitle(int fontId, const MVImmutableFormIdentifier& formId,
                                                  int copyToRead, int copyToShow, bool withTitle,
                                                  bool inlineTitle) {
    const std::string title = buildFormTitle(formId, copyToRead, copyToShow, withTitle);
    if (inlineTitle) {
        addText(fontId, title);
        return nullptr;
    }
    return addTextParagraph(fontId, title);
}

void ScreenGlyphCompiler::addFormTitleWithText(const std::string& text, int fontId,
                                               const MVImmutableFormIdentifier& formId, int copyToRead,
                                               int copyToShow, bool withTitle, bool inlineTitle) {
    const std::string title = buildFormTitle(formId, copyToRead, copyToShow, withTitle) + " " + text;
    if (inlineTitle)
        addText(fontId, title);
    else
        addTextParagraph(fontId, title);
}

} // namespace GlyphMgmt
