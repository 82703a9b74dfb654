#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/compilers/CompiledButtonInfo.h"
#include "glyphs/compilers/GlyphCompiler.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/RadioButtonGroup.h"

namespace DataMgmt {
class DisplayList;
class FormFieldHandle;
class TaxFormHandle;
} // namespace DataMgmt

namespace GraphicsMgmt {
class DIBitmap;
}

namespace GlyphMgmt {

class CheckBoxGlyph;
class DynamicTextGlyph;
class EditBoxGlyph;
class GlyphHtmlErrorCallback;
class HypertextGlyph;
class ListGlyph;
class MultimediaGlyph;
class ParagraphGlyph;
class RadioButtonGlyph;
class ReportGlyph;
class TableCellGlyph;
class TableGlyph;
class TableRowGlyph;
class TextGlyph;

// Compiles the display list of a screen page (an interview screen, a help
// page, a report, a wizard page) into paragraphs, lists, tables, text,
// pictures, links and form-field controls, and offers the same building
// operations to code that makes pages by hand. The page kinds derive from
// it: they make the root, set it as the page and let the compile loop feed
// the items to handleItem.
//
// The interpreter is a state machine over the page being built: the open
// paragraph, list, table with its row and cell, and link. Paragraph items
// open sibling paragraphs; a list or table opens beside the paragraph it
// follows; a video or chart ends its paragraph. The state carries from item
// to item and from list to list. Items out of their expected order do no
// harm: a row outside a table is ignored, a cell outside a row opens one.
//
// A text run is cut into word glyphs, each keeping the blanks behind it, so
// the word wrap can break lines between them. The character 1 followed by a
// number inside a text is a macro of the data tier, kept live by a string
// macro glyph; a last word that looks like a web address becomes a link.
class ScreenGlyphCompiler : public GlyphCompiler {
public:
    // The list may be null for pages built by hand.
    ScreenGlyphCompiler(DataMgmt::DisplayList* displayList, const DataMgmt::TaxReturnHandle& taxReturn,
                        std::int16_t copyNumber);
    ~ScreenGlyphCompiler() override;

    void handleItem(DataMgmt::DisplayItem* item) override;

    // The characters a form field takes on the page: its display length.
    virtual std::uint16_t getFieldDisplayLength(const DataMgmt::FormFieldHandle& field, std::uint8_t width);
    // Lets a page kind move a field to the form copy it is shown from. Here
    // the copy and field stay as they are.
    virtual void resolveFieldCopy(std::int16_t& copy, Primitives::MVImmutableIdentifier& field);

    // Paragraphs. A new paragraph is always a sibling of the one before it
    // (in the list or cell it stood in, else in the page).
    ParagraphGlyph* beginParagraph(int kind);
    // The open paragraph; a line break is opened in the current container
    // when there is none.
    ParagraphGlyph* getCurrentParagraph();
    void addToParagraph(Glyph* glyph);

    // Lists of paragraphs with bullets or numbers.
    ListGlyph* beginList(std::uint16_t style, int start);
    // The glyph that becomes the current container, or null without a list.
    Glyph* endList();
    // The next bullet or number of the open list (a dot without one).
    void addListBullet();
    void addFormCircle();

    // Tables: one set of table state, so a table begun in a cell replaces
    // the outer one. The first row's cells fix the column widths.
    TableGlyph* beginTable(int border, int cellPadding, int unused1, int unused2);
    // Null outside a table.
    TableRowGlyph* beginTableRow();
    // A width of 0 in the first row is automatic; later rows take the
    // first row's widths. Null outside a table.
    TableCellGlyph* beginTableCell(std::uint16_t width, std::uint8_t widthUnit);
    // The table's parent, or null without a table.
    Glyph* endTable();

    void addIndent(std::int16_t amount, bool cumulative);
    void addAnchor(std::int16_t id);
    // A rule from x; a width of -1 runs across the paragraph.
    void addLine(int x, int width);
    void addImage(const std::string& name);
    // A video place holder; it ends its paragraph.
    void addMultimedia(const std::string& name);
    // A chart of the return; it ends its paragraph.
    void addChart(const std::string& name);

    // Controls bound to fields of the current form ('f').
    Glyph* addFormField(const Primitives::MVImmutableIdentifier& fieldId, std::uint8_t width);
    Glyph* addFormRadioButton(const Primitives::MVImmutableIdentifier& fieldId, std::uint8_t groupId);
    // The live value of a field of any form ('D'), with the item's text
    // shown while the field is empty.
    void addFieldText(DataMgmt::DisplayItem* item);
    // The last video place holder made; the screen plays the video over it.
    MultimediaGlyph* getMultimediaGlyph() const { return m_multimediaGlyph; }

    // Text runs and links.
    void addText(int fontId, const std::string& text);
    // Cuts the glyph into words appended to the container, the glyph itself
    // last; linked words are hot spots.
    void addTextGlyph(TextGlyph* glyph, Glyph* container, bool linked);
    // One glyph, not cut: 0 left, 1 right, 2 centred within the logical width.
    void addAlignedText(int fontId, const std::string& text, int alignment, int logWidth);
    // The target of a link: "{sc}" becomes the return's abbreviation, and a
    // "mv:" help-file link becomes the relative path of its page.
    HyperLinkInfoPtr makeHyperLinkInfo(const std::string& text, std::uint16_t linkId);
    // A link glyph in the current paragraph, which receives the next linked
    // text lines.
    HypertextGlyph* beginHypertext(const HyperLinkInfoPtr& link);
    // A text, or a glyph, that is a link of its own.
    void addLinkText(int fontId, const std::string& text, const HyperLinkInfoPtr& link);
    void addLinkedGlyph(Glyph* glyph, const HyperLinkInfoPtr& link);
    void addLinkedImage(const std::string& name, const HyperLinkInfoPtr& link);
    // "WWW.", "HTTP://" or "HTTPS://" anywhere, in any case.
    static bool isWebAddress(const std::string& text);

    // The buttons the page asks for, read once compiling has ended.
    std::vector<CompiledButtonInfo> getPageButtons() const { return m_pageButtons; }
    std::vector<CompiledButtonInfo> getTaskButtons() const { return m_taskButtons; }
    bool isForceAddNext() const { return m_forceAddNext; }
    bool isForceNoNext() const { return m_forceNoNext; }

    // Pages built by hand. A report page compiles the display list (when
    // there is one) with the fonts of reports.
    ReportGlyph* beginReport(ReportGlyph* report);
    ReportGlyph* createReportPage();
    // The paragraph stays open for more text.
    ParagraphGlyph* addTextParagraph(int fontId, const std::string& text);
    void addGlyphInNewParagraph(Glyph* glyph);
    // One line-break paragraph per piece of the text cut at the delimiter; a
    // carriage return before a line-feed delimiter is dropped.
    void addTextLines(int fontId, const std::string& text, const std::string& delimiter);
    // Input controls at the origin, in the focus order.
    EditBoxGlyph* addEditBox(int logWidth, const std::string& text);
    EditBoxGlyph* addLabeledEditBox(int logWidth, int lineCount, const std::string& text);
    CheckBoxGlyph* addCheckBox(int logWidth);
    // The wizard's text and the text glyph it fills.
    void addWizardText(DynamicTextGlyph* glyph);
    RadioButtonGlyph* addRadioButton(std::uint8_t groupId);
    // The highest group id no radio button of the page uses yet; throws when
    // all 256 are taken.
    std::uint8_t getUniqueRadioGroupID() const;
    void addBitmapImage(const GraphicsMgmt::DIBitmap& bitmap);
    // Text with the small markup of the data tier's texts; errors go to the
    // call-back when there is one, else into the page.
    void parseMarkup(const std::string& markup);
    void parseMarkup(const std::string& markup, GlyphHtmlErrorCallback* callback);

    // "Menu name - Title - Copy n" of a form of the return (the copy read is
    // 1 when 0 is given; the copy shown is the form's own when 0).
    std::string buildFormTitle(const Primitives::MVImmutableFormIdentifier& formId, int copyToRead,
                               int copyToShow, bool withTitle);
    // Inline, the title joins the current paragraph (and null is answered);
    // otherwise it opens a paragraph.
    ParagraphGlyph* addFormTitle(int fontId, const Primitives::MVImmutableFormIdentifier& formId,
                                 int copyToRead, int copyToShow, bool withTitle, bool inlineTitle);
    void addFormTitleWithText(const std::string& text, int fontId,
                              const Primitives::MVImmutableFormIdentifier& formId, int copyToRead,
                              int copyToShow, bool withTitle, bool inlineTitle);

    // The return the page shows. Pages about several returns of a store (the
    // entries reports) move it on; titles, fields and jump targets made
    // afterwards refer to the new one.
    const DataMgmt::TaxReturnHandle& getTaxReturn() const { return m_taxReturn; }
    void setTaxReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_taxReturn = taxReturn; }
    TopLevelGlyph* getPage() const { return m_page; }
    int getIndentLevel() const { return m_indentLevel; }
    // The form and copy whose fields the next form-field controls show, as
    // the item 'f' and the constructor set them.
    const Primitives::MVImmutableFormIdentifier& getCurrentFormId() const { return m_currentFormId; }
    void setCurrentFormId(const Primitives::MVImmutableFormIdentifier& formId) { m_currentFormId = formId; }
    std::int16_t getCopyNumber() const { return m_copyNumber; }
    void setCopyNumber(std::int16_t copyNumber) { m_copyNumber = copyNumber; }
    // The form of the last preformatted section, null before one ended.
    const DataMgmt::TaxFormHandle* getFormHandle() const { return m_formHandle.get(); }

protected:
    // The root being built; it also takes the place of the table cell.
    void setPage(TopLevelGlyph* page);
    DataMgmt::DisplayList* getDisplayList() const { return m_displayList; }
    Glyph* getCurrentCell() const { return m_currentCell; }
    TableGlyph* getCurrentTable() const { return m_currentTable; }
    TableRowGlyph* getCurrentRow() const { return m_currentRow; }
    // The level the font translators of reports and interview pages follow.
    const int* indentLevelAddress() const { return &m_indentLevel; }

private:
    void handleTextLine(DataMgmt::DisplayItem* item);
    void handleBeginLink(DataMgmt::DisplayItem* item);
    void handleButton(DataMgmt::DisplayItem* item);
    void handleTaskButton(DataMgmt::DisplayItem* item);
    void handleMultimedia(DataMgmt::DisplayItem* item);
    void beginPreformattedSection();
    void endPreformattedSection();
    // The paragraph's parent takes over as the container, and no paragraph
    // is open.
    void closeParagraph();
    // The copy a mapped field of a form lives in: 1 for a form of one copy,
    // at most one beyond the existing copies otherwise.
    int correctCopy(const Primitives::MVImmutableFormIdentifier& formId, int copy) const;
    RadioButtonGroupInfoPtr radioGroup(std::uint8_t groupId);
    // The text of the first macro in the text (the character 1 and its
    // number), and where the macro and its number stand.
    std::string macroText(const std::string& text, std::size_t& at, std::size_t& length) const;

    DataMgmt::TaxReturnHandle m_taxReturn;
    std::unique_ptr<DataMgmt::TaxFormHandle> m_formHandle;
    DataMgmt::DisplayList* m_displayList;
    TopLevelGlyph* m_page = nullptr;
    std::vector<CompiledButtonInfo> m_pageButtons;
    std::vector<CompiledButtonInfo> m_taskButtons;
    bool m_forceAddNext = false;
    bool m_forceNoNext = false;
    TableGlyph* m_currentTable = nullptr;
    TableRowGlyph* m_currentRow = nullptr;
    Glyph* m_currentCell = nullptr;
    ParagraphGlyph* m_currentParagraph = nullptr;
    ListGlyph* m_currentList = nullptr;
    int m_listCounter = 0;
    int m_rowIndex = -1;
    int m_columnIndex = -1;
    HyperLinkInfoPtr m_currentLink;
    HypertextGlyph* m_currentHypertext = nullptr;
    std::map<std::uint8_t, RadioButtonGroupInfoPtr> m_radioGroups;
    int m_indentLevel = 0;
    Primitives::MVImmutableFormIdentifier m_currentFormId;
    std::int16_t m_copyNumber;
    MultimediaGlyph* m_multimediaGlyph = nullptr;
};

} // namespace GlyphMgmt
