/*
 * Builds an interview page from a display list and picks up the title, list boxes, button rack and
 * jump target that the getters return afterwards. compileInterview prepares the page, container
 * and font translator, then has the base class compile the list. handleItem takes the items that
 * have a special meaning here and passes the rest to ScreenGlyphCompiler. The order of items
 * matters: the first text line with content becomes the title, text goes to a list box only while
 * one is open, and a form item must come before the field item that completes the jump target.
 */
#include "glyphs/compilers/InterviewGlyphCompiler.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <memory>

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldListBoxGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

using DataMgmt::DisplayItem;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

namespace {

constexpr int PlainListBox = -1;

// The number at the start of the text as atoi reads it: blanks, one sign,
// digits; 0 when there are none. Kept within an int.
int leadingNumber(const char* text) {
    // The cast matters for bytes above 127: a plain char may be negative there, and isspace is not
    // defined for such values.
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long long value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + (*text++ - '0');
        // Testing after each digit keeps the value small enough that the next multiplication
        // cannot overflow. "2147483648" returns INT_MAX, and with a minus sign INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

InterviewGlyphCompiler::InterviewGlyphFontTranslator::~InterviewGlyphFontTranslator() = default;

// The level is read through the pointer on every call, so a change of indent made while compiling
// applies to the fonts translated after it, without a new translator.
int InterviewGlyphCompiler::InterviewGlyphFontTranslator::translateFont(int fontId) {
    return translateFontForIndentLevel(*m_indentLevel, fontId);
}

InterviewGlyphCompiler::InterviewGlyphCompiler(DataMgmt::DisplayList* displayList,
                                               const DataMgmt::TaxReturnHandle& taxReturn,
                                               std::int16_t copyNumber)
    : ScreenGlyphCompiler(displayList, taxReturn, copyNumber) {}

InterviewGlyphCompiler::~InterviewGlyphCompiler() = default;

InterviewGlyph* InterviewGlyphCompiler::compileInterview() {
    setOrigin(0, 0);
    setFontTranslator(GlyphFontTranslatorPtr(new InterviewGlyphFontTranslator(this, indentLevelAddress())));
    // The page goes to the caller only when it is complete: an exception of
    // the data tier takes it down again.
    auto page = std::make_unique<InterviewGlyph>();
    setPage(page.get());
    setCurrentContainer(page.get());
    // A null list is allowed and gives the caller an empty page.
    if (getDisplayList() != nullptr) {
        try {
            compile(page.get(), getDisplayList());
        } catch (...) {
            // The unique_ptr deletes the page as the exception leaves, so the compiler's page
            // pointer is cleared first.
            setPage(nullptr);
            throw;
        }
    }
    return page.release();
}

void InterviewGlyphCompiler::handleItem(DisplayItem* item) {
    switch (item->getOpcode()) {
    case 'L':
        // The title test comes before the list box test, so the first text line is the title even
        // inside an open box. The test is for an empty title: a line that expands to nothing
        // leaves the next 'L' to become the title.
        if (m_title.empty()) {
            m_title = expandTitleMacro(item->getText(5));
        } else if (m_currentListBox != nullptr) {
            m_currentListBox->addItem(item->getText(5));
        } else {
            ScreenGlyphCompiler::handleItem(item);
        }
        break;
    case 'O':
        // The number of rows so far is the index the next row will get: after two rows, 'O'
        // selects index 2, the third row.
        if (m_currentListBox != nullptr)
            m_currentListBox->setSelectedIndex(m_currentListBox->getItemCount());
        break;
    case '{':
        // The cast to int turns a stored 0xFFFFFFFF into -1, which is PlainListBox.
        addListBox(item->getByte(4), item->getByte(5) != 0, static_cast<int>(item->getDWord(8)));
        break;
    case '}':
        // Text lines after this are drawn on the page again.
        m_currentListBox = nullptr;
        break;
    case 'F':
        // 'F' replaces whatever target is there, including one that an earlier 'f' set.
        m_formSyncInfo = FormSyncInfoPtr(
            new FormSyncInfo(getTaxReturn(), MVImmutableFormIdentifier(item->getWord(4), false),
                             MVImmutableIdentifier(static_cast<int>(item->getDWord(8)))));
        break;
    case 'f':
        // 'f' only fills a gap. Field 0 holds the place until completeFormSyncInfo finds the
        // form's first field.
        if (m_formSyncInfo.isNull())
            m_formSyncInfo = FormSyncInfoPtr(
                new FormSyncInfo(getTaxReturn(), MVImmutableFormIdentifier(item->getWord(4), false),
                                 MVImmutableIdentifier(0)));
        ScreenGlyphCompiler::handleItem(item);
        break;
    case '=':
        completeFormSyncInfo(item);
        ScreenGlyphCompiler::handleItem(item);
        break;
    default:
        ScreenGlyphCompiler::handleItem(item);
        break;
    }
}

void InterviewGlyphCompiler::completeFormSyncInfo(DisplayItem* item) {
    // Only a target for the current form that still lacks a valid field is completed. Once a valid
    // field is in, later '=' items leave the target alone.
    if (m_formSyncInfo.isNull() || !(m_formSyncInfo->getFormId() == getCurrentFormId()) ||
        m_formSyncInfo->getFieldId().isValid())
        return;
    const DataMgmt::TaxReturnHandle& taxReturn = getTaxReturn();
    int copy = taxReturn.getMVInt16Property(ui_prop_form_copy);
    MVImmutableIdentifier field;
    taxReturn.mapFormField(getCurrentFormId(), taxReturn.getMVInt16Property(ui_prop_interview_instance),
                           MVImmutableIdentifier(static_cast<int>(item->getDWord(4))), copy, field);
    // Only the mapped field is used here; the copy given to mapFormField is dropped.
    m_formSyncInfo = FormSyncInfoPtr(new FormSyncInfo(taxReturn, getCurrentFormId(), field));
}

// Both parameters are input and output: they go into the mapping as defaults and come back as the
// copy and field to show.
void InterviewGlyphCompiler::resolveFieldCopy(std::int16_t& copy, MVImmutableIdentifier& field) {
    const DataMgmt::TaxReturnHandle& taxReturn = getTaxReturn();
    const std::int16_t instance = taxReturn.getMVInt16Property(ui_prop_interview_instance);
    const std::int16_t formCopy = taxReturn.getMVInt16Property(ui_prop_form_copy);
    int wanted = instance;
    // The copies are compared as unsigned 16-bit numbers. Instance 2 with form copy 3 asks for 3;
    // instance 0 stays 0 whatever the form copy is.
    if (instance != 0 && static_cast<std::uint16_t>(formCopy) > static_cast<std::uint16_t>(instance))
        wanted = formCopy;
    int mappedCopy = copy;
    MVImmutableIdentifier mappedField = field;
    taxReturn.mapFormField(getCurrentFormId(), wanted, field, mappedCopy, mappedField);
    // A form that can have only one copy uses copy 1, whatever the mapping returned.
    if (taxReturn.getMaxCopies(getCurrentFormId()) < 2) {
        mappedCopy = 1;
    } else {
        // One copy past the existing ones is allowed, so that a new one can be begun: with 3
        // copies, a mapped copy of 6 becomes 4.
        const int next = taxReturn.getFormCount(getCurrentFormId()) + 1;
        if (mappedCopy > next)
            mappedCopy = next;
    }
    copy = static_cast<std::int16_t>(mappedCopy);
    field = mappedField;
}

ListBoxGlyph* InterviewGlyphCompiler::addListBox(int visibleRows, bool multiSelect, int fieldId) {
    const int fontId = translateFont(GraphicsMgmt::FontId_NormalFont);
    Glyph* page = getPage() != nullptr ? static_cast<Glyph*>(getPage()) : getCurrentContainer();
    if (fieldId == PlainListBox) {
        auto* listBox = new ListBoxGlyph(visibleRows, multiSelect, fontId);
        // The plain box goes into a table cell only when table, row and cell are all open. The
        // list of a form field below goes to the page even inside a table.
        const bool inCell =
            getCurrentTable() != nullptr && getCurrentRow() != nullptr && getCurrentCell() != nullptr;
        (inCell ? getCurrentCell() : page)->appendChild(listBox);
        // The rack is a child of the list box, so it moves and goes with it. With several plain
        // boxes, the getters return the last box and its rack.
        m_taskButtonRack = new TaskButtonRackGlyph();
        listBox->appendChild(m_taskButtonRack);
        m_listBox = listBox;
        m_currentListBox = listBox;
        return listBox;
    }
    const MVImmutableIdentifier id(fieldId);
    // The open list box, if there is one, stays as it was, so the text lines that follow are
    // treated as if no '{' had come.
    if (!id.isValid())
        return nullptr;
    const DataMgmt::FormFieldHandle field =
        getTaxReturn().getTaxForm(getCurrentFormId(), getCopyNumber()).getFormField(id);
    auto* listBox = new FormFieldListBoxGlyph(field, visibleRows, multiSelect, fontId);
    page->appendChild(listBox);
    m_fieldListBox = listBox;
    m_currentListBox = listBox;
    return listBox;
}

std::string InterviewGlyphCompiler::expandTitleMacro(const std::string& title) const {
    const std::size_t mark = title.find(MacroMark);
    if (mark == std::string::npos)
        return title;
    const int macro = leadingNumber(title.c_str() + mark + 1);
    char key[16];
    // The key is rebuilt from the number, not copied from the title. A macro written with the
    // digits 07 gives a key ending in 7, which is not found, and the title comes back unchanged.
    // The longest key, the mark with "-2147483648", is 12 characters and fits.
    std::snprintf(key, sizeof key, "%c%d", MacroMark, macro);
    const std::string keyText = key;
    std::string replacement;
    if (macro != 0) {
        const Primitives::StringPtr text =
            DataMgmt::TaxDataMgrHandle::getInstance().getDynamicText(getTaxReturn(), macro);
        // The text is cut at its first NUL; without one, find returns npos and substr takes it
        // all.
        if (!text.isNull())
            replacement = text->substr(0, text->find('\0'));
    } else {
        char error[40];
        std::snprintf(error, sizeof error, "{ Error Macro ID(%d) }", macro);
        replacement = error;
    }
    std::string expanded = title;
    const std::size_t at = expanded.find(keyText);
    if (at == std::string::npos)
        return expanded;
    // An empty replacement for a macro at the very start of the title changes nothing.
    if (!replacement.empty())
        expanded.replace(at, keyText.size(), replacement);
    else if (at > 0)
        // The blank on each side of a macro with no text goes with it.
        expanded.erase(at - 1, keyText.size() + 2);
    return expanded;
}

} // namespace GlyphMgmt
