#include "glyphs/reports/ImportReportCompilers.h"

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/reports/EntryGroup.h"
#include "glyphs/reports/ReportStyle.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphReportMgmt {

using DataMgmt::EntryItemPtr;
using DataMgmt::EntryListIter;
using DataMgmt::TaxDataStoreHandle;
using GlyphMgmt::ReportGlyph;

namespace {

// A copy of a form as the import report names it ("W-2 (copy 3)"; a form
// kept once by its name alone).
std::string copyName(const TaxDataStoreHandle& store, const Primitives::MVImmutableFormIdentifier& form,
                     int copy) {
    const DataMgmt::TaxFormDescPtr* desc =
        store.isEmpty() ? nullptr : store.getBody()->getCatalog()->findFormDesc(form.getImmutableID());
    std::string name =
        desc == nullptr ? "form " + std::to_string(form.getImmutableID()) : (*desc)->get().menuName;
    if (!name.empty() && name[0] == '-')
        name.erase(0, 1);
    if (desc == nullptr || (*desc)->getMaxCopies() > 1)
        name += " (copy " + std::to_string(copy) + ")";
    return name;
}

} // namespace

CharitableImportsReportCompiler::CharitableImportsReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn)
    : ReportGlyphCompiler(*taxReturn), m_goToFormButton("gotofbtn", false) {}

CharitableImportsReportCompiler::~CharitableImportsReportCompiler() = default;

ReportGlyph* CharitableImportsReportCompiler::buildCharitableImportsReport(EntryListIter& entries,
                                                                           TaxDataStoreHandle store) {
    std::unique_ptr<ReportGlyph> page(beginReport(nullptr));
    addTextParagraph(NormalFont,
                     "This report shows your imports from Gleanary and lets you update them as needed.");
    addTextParagraph(
        NormalFont,
        "You may make changes here or click the 'Go To Form' button to work in the form itself.  From "
        "the form, you can return to this report by clicking the 'Close' button above the form.");
    EntryGroup group;
    for (EntryListIter all = entries; !all.atEOL(); all.next()) {
        const EntryItemPtr entry = all.getEntryItem();
        const int code = entry->getFormatCode();
        // A note belongs to the entry before it.
        if (code != DataMgmt::kEntryItemNote) {
            if (group.startsGroup(*entry) && entry->getFormId().isValid()) {
                addFormHeading(entry->getFormId(), entry->getCopyNumber());
                addBlankLine(NormalFont);
                addRule(0, 250);
            }
            group.follow(*entry);
        }
        const std::string entryText = store.idToString(entry->getEntryStringId());
        switch (code) {
        case DataMgmt::kEntryItemHeading:
            addEntryHeading(entryText);
            break;
        case DataMgmt::kEntryItemValue:
        case DataMgmt::kEntryItemAccumulated:
            beginCellRow();
            beginCell(200);
            addText(NormalFont, store.idToString(entry->getDescriptionStringId()));
            beginCell(250);
            addLiveField(group.form, group.copy, group.field, 33);
            addText(NormalFont, " ");
            beginCell(ButtonWidth);
            addJumpButton(m_goToFormButton, group.form, group.copy, group.field);
            endCellRow();
            break;
        case DataMgmt::kEntryItemError:
        case DataMgmt::kEntryItemNote:
            addWideTextRow(entryText);
            break;
        case DataMgmt::kEntryItemEmphasised:
            addEntryEmphasis(entryText);
            break;
        default:
            break;
        }
    }
    return page.release();
}

ImportReportCompiler::ImportReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn)
    : ReportGlyphCompiler(*taxReturn), m_goToFormButton("gotofbtn", false) {}

ImportReportCompiler::~ImportReportCompiler() = default;

ReportGlyph* ImportReportCompiler::buildImportReport(EntryListIter& entries, TaxDataStoreHandle store) {
    std::unique_ptr<ReportGlyph> page(beginReport(nullptr));
    if (entries.atEOL())
        return page.release();
    addBlankLine(BoldFont);
    std::vector<EntryItemPtr> lines;
    for (EntryListIter all = entries; !all.atEOL(); all.next())
        lines.push_back(all.getEntryItem());
    // Several lines of one import about one field (the transactions of a
    // payer's row, of a line's itemized list) each show what they brought
    // in; the field's live value, their total, shows once, on the last.
    std::vector<bool> showsField(lines.size(), true);
    std::set<std::tuple<int, int, int>> later;
    for (std::size_t index = lines.size(); index-- > 0;) {
        const EntryItemPtr& entry = lines[index];
        const int format = entry->getFormatCode();
        if (format == DataMgmt::kEntryItemHeading)
            later.clear();
        if (format != DataMgmt::kEntryItemValue && format != DataMgmt::kEntryItemAccumulated)
            continue;
        showsField[index] = later
                                .emplace(entry->getFormId().getImmutableID(), entry->getCopyNumber(),
                                         entry->getFieldId().getImmutableID())
                                .second;
    }
    // The copy whose deletion was named last: its lines follow the notice.
    std::pair<int, int> deleted{0, 0};
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const EntryItemPtr& entry = lines[index];
        const std::string entryText = store.idToString(entry->getEntryStringId());
        if (entry->getFormatCode() != DataMgmt::kEntryItemDeletedCopy)
            deleted = {0, 0};
        switch (entry->getFormatCode()) {
        case DataMgmt::kEntryItemHeading:
            addEntryHeading(entryText);
            break;
        case DataMgmt::kEntryItemDeletedCopy: {
            // What the import brought into a copy deleted since: named, with
            // no field to show or go to.
            const std::pair<int, int> copy{entry->getFormId().getImmutableID(), entry->getCopyNumber()};
            if (copy != deleted) {
                deleted = copy;
                addWideTextRow(
                    "Deleted since this import: " + copyName(store, entry->getFormId(), copy.second) + ".");
            }
            beginCellRow();
            beginCell(250);
            addText(NormalFont, store.idToString(entry->getDescriptionStringId()));
            beginCell(100);
            addText(NormalFont, entryText);
            beginCell(100);
            addText(NormalFont, "deleted");
            endCellRow();
            break;
        }
        case DataMgmt::kEntryItemValue:
        case DataMgmt::kEntryItemAccumulated:
            beginCellRow();
            beginCell(250);
            addText(NormalFont, store.idToString(entry->getDescriptionStringId()));
            beginCell(100);
            addText(NormalFont, entryText);
            beginCell(100);
            if (showsField[index]) {
                addLiveField(entry->getFormId(), entry->getCopyNumber(), entry->getFieldId(), 10);
                addText(NormalFont, " ");
                if (entry->getFormatCode() == DataMgmt::kEntryItemAccumulated)
                    addText(NormalFont, "*");
            } else {
                addText(NormalFont, " ");
            }
            beginCell(ButtonWidth);
            addJumpButton(m_goToFormButton, entry->getFormId(), entry->getCopyNumber(), entry->getFieldId());
            endCellRow();
            break;
        case DataMgmt::kEntryItemError:
            addWideTextRow(entryText);
            break;
        case DataMgmt::kEntryItemNote:
            beginCellRow();
            beginCell(500);
            addBlankLine(BoldFont);
            addText(NormalFont, entryText);
            endCellRow();
            break;
        case DataMgmt::kEntryItemEmphasised:
            addEntryEmphasis(entryText);
            break;
        default:
            break;
        }
    }
    return page.release();
}

} // namespace GlyphReportMgmt
