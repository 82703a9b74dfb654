#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "datatier/io/FileName.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

// Text for a page's text: "&", "<" and ">" as entities.
std::string htmlText(const std::string& text);

// Writes a glyph tree to a file. Screen pages (a page root, interview,
// report or help page) become an HTML document: paragraphs, text runs with
// their fonts, links, lists, tables and images as markup. Form pages and
// the interactive kinds (fields, lines, shapes, rows, list boxes, edit and
// check boxes, videos, anchors, page breaks) become one line each of a
// plain-text listing that names the kind and its layout values, so a form
// tree gives a text listing.
//
// Texts and link targets go into the page escaped, since dynamic texts and
// macros carry the return's own data; the listing lines of a form tree
// keep their texts as they are.
//
// Use: construct on the output file, optionally setStyleSheet, let the root
// accept the writer, destroy it (which closes the file). A file that cannot
// be opened makes every write a no-op.
class HtmlWriterGlyphVisitor : public GlyphVisitor {
public:
    explicit HtmlWriterGlyphVisitor(const IOMgmt::FileNamePtr& output);
    ~HtmlWriterGlyphVisitor() override;

    void visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) override;
    void visitFormFieldText(FormFieldTextGlyph* glyph) override;
    void visitFormRadioButton(FormRadioButtonGlyph* glyph) override;
    void visitRadioButton(RadioButtonGlyph* glyph) override;
    void visitListBox(ListBoxGlyph* glyph) override;
    void visitLine(LineGlyph* glyph) override;
    void visitFormRowLine(FormRowLineGlyph* glyph) override;
    void visitFormVertLine(FormVertLineGlyph* glyph) override;
    void visitFormVertHideShowLine(FormVertHideShowLineGlyph* glyph) override;
    void visitShape(ShapeGlyph* glyph) override;
    void visitFormTriangle(FormTriangleGlyph* glyph) override;
    void visitFormCircle(FormCircleGlyph* glyph) override;
    void visitFormRectangle(FormRectangleGlyph* glyph) override;
    void visitFormSquare(FormSquareGlyph* glyph) override;
    void visitImage(ImageGlyph* glyph) override;
    void visitMultimedia(MultimediaGlyph* glyph) override;
    void visitImageList(ImageListGlyph* glyph) override;
    void visitText(TextGlyph* glyph) override;
    void visitMultifontText(MultifontTextGlyph* glyph) override;
    void visitDynamicText(DynamicTextGlyph* glyph) override;
    void visitDynamicFieldText(DynamicFieldTextGlyph* glyph) override;
    void visitPageBreak(PageBreakGlyph* glyph) override;
    void visitStringMacro(StringMacroGlyph* glyph) override;
    void visitIndent(IndentGlyph* glyph) override;
    void visitAnchor(AnchorGlyph* glyph) override;
    void visitEditBox(EditBoxGlyph* glyph) override;
    void visitCheckBox(CheckBoxGlyph* glyph) override;

    void visitTopLevel(TopLevelGlyph* glyph, bool begin) override;
    void visitPreformatted(PreformattedGlyph* glyph, bool begin) override;
    void visitForm(FormGlyph* glyph, bool begin) override;
    void visitFormRow(FormRowGlyph* glyph, bool begin) override;
    void visitFormWorksheet(FormWorksheetGlyph* glyph, bool begin) override;
    void visitTable(TableGlyph* glyph, bool begin) override;
    void visitTableRow(TableRowGlyph* glyph, bool begin) override;
    void visitTableCell(TableCellGlyph* glyph, bool begin) override;
    void visitParagraph(ParagraphGlyph* glyph, bool begin) override;
    void visitHypertext(HypertextGlyph* glyph, bool begin) override;
    void visitList(ListGlyph* glyph, bool begin) override;

    // The style sheet the page's head links to; none when empty.
    virtual void setStyleSheet(const std::string& name);

private:
    void write(const std::string& text);
    void lineEnd();
    // Blanks for the glyph's depth below the root, then the text.
    void writeIndented(const Glyph* glyph, const std::string& text);
    // A text of the page: escaped inside an HTML document.
    std::string pageText(const std::string& text) const;
    void writeDumpLine(const Glyph* glyph, const std::string& line);
    std::string fieldInfo(const FormFieldGlyph* glyph) const;
    void writeLine(LineGlyph* glyph, const char* label, bool withRows);

    std::unique_ptr<std::ostream> m_stream;
    int m_currentFontId = 1;
    std::string m_pendingCloseTag;
    ListGlyph* m_currentList = nullptr;
    std::int16_t m_indentSum = 0;
    bool m_atCellStart = true;
    TableCellGlyph* m_currentCell = nullptr;
    std::string m_styleSheet;
    // Set once a page frame is begun: the output is an HTML document.
    bool m_writingHtml = false;
};

} // namespace GlyphMgmt
