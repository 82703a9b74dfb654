#pragma once

#include <cstdint>
#include <string>

#include "glyphs/compilers/ScreenGlyphCompiler.h"
#include "glyphs/tree/FormSyncInfo.h"

namespace GlyphMgmt {

class FormFieldListBoxGlyph;
class InterviewGlyph;
class ListBoxGlyph;
class TaskButtonRackGlyph;

// Compiles an interview screen the program draws itself. Its first text line
// is the page's title (with a macro of the data tier replaced) and is not
// drawn; the text lines between '{' and '}' are the rows of a list box ('O'
// marks the next row as the selected one); the form fields are those of the
// form copy the user works on; and the screen keeps the form and field it
// belongs to ('F', else the first form 'f' names with its first field) as
// its jump target. The interview pane and the wizards read the title, the
// list boxes, the buttons and the jump target after compiling.
class InterviewGlyphCompiler : public ScreenGlyphCompiler {
public:
    // The fonts of interview pages follow the indent level the items '1',
    // '2' and '3' set: see translateFontForIndentLevel.
    class InterviewGlyphFontTranslator : public GlyphFontTranslator {
    public:
        InterviewGlyphFontTranslator(InterviewGlyphCompiler* compiler, const int* indentLevel)
            : m_compiler(compiler), m_indentLevel(indentLevel) {}
        ~InterviewGlyphFontTranslator() override;

        int translateFont(int fontId) override;
        InterviewGlyphCompiler* getCompiler() const { return m_compiler; }

    private:
        InterviewGlyphCompiler* m_compiler;
        const int* m_indentLevel;
    };

    // The list may be null. The caller chooses the copy: the topic's
    // instance, or the form copy where that is greater.
    InterviewGlyphCompiler(DataMgmt::DisplayList* displayList, const DataMgmt::TaxReturnHandle& taxReturn,
                           std::int16_t copyNumber);
    ~InterviewGlyphCompiler() override;

    // A new page the caller owns.
    InterviewGlyph* compileInterview();
    void handleItem(DataMgmt::DisplayItem* item) override;
    // Maps a field of the screen to the form copy the interview works on:
    // the topic's instance, or the form copy where that is greater, at most
    // one copy beyond the form's existing copies.
    void resolveFieldCopy(std::int16_t& copy, Primitives::MVImmutableIdentifier& field) override;

    // A list box, with the place of its task buttons under it, for field id
    // -1; the list of a form field's choices otherwise. Null (and nothing
    // made) for an id that is not valid.
    ListBoxGlyph* addListBox(int visibleRows, bool multiSelect, int fieldId);

    std::string getTitle() const { return m_title; }
    ListBoxGlyph* getListBox() const { return m_listBox; }
    // Read only when there is a list box.
    TaskButtonRackGlyph* getTaskButtonRack() const { return m_taskButtonRack; }
    FormFieldListBoxGlyph* getFieldListBox() const { return m_fieldListBox; }
    FormSyncInfoPtr getFormSyncInfo() const { return m_formSyncInfo; }

private:
    std::string expandTitleMacro(const std::string& title) const;
    void completeFormSyncInfo(DataMgmt::DisplayItem* item);

    std::string m_title;
    FormFieldListBoxGlyph* m_fieldListBox = nullptr;
    ListBoxGlyph* m_listBox = nullptr;
    TaskButtonRackGlyph* m_taskButtonRack = nullptr;
    ListBoxGlyph* m_currentListBox = nullptr;
    FormSyncInfoPtr m_formSyncInfo;
};

} // namespace GlyphMgmt
