#include "import/wizards/FinanceManagerImportPreviewPage.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "commands/MoneyIntegrationMgr.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "import/importers/BaseImporter.h"
#include "import/money/Money2002ImportWizard.h"
#include "import/wizards/ImportWizard.h"
#include "import/wizards/QuickenImportWizard.h"
#include "import/wizards/WizardViewport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace WizardMgmt {

namespace {

// The two wizards whose values name the program, its version and the file.
bool namesItsSource(ControlMgmt::Wizard* wizard) {
    return dynamic_cast<Quicken200xImportWizard*>(wizard) != nullptr ||
           dynamic_cast<Money2002ImportWizard*>(wizard) != nullptr;
}

UIBridgeMgmt::RetailUserInterface* retailUserInterface() {
    UIBridgeMgmt::RetailSessionManager* sessions = UIBridgeMgmt::RetailSessionManager::getInstance();
    return sessions == nullptr ? nullptr : sessions->getRetailUserInterface();
}

// The installed Money's import type; 200 when none is installed.
int moneyImportType() {
    return MoneyIntegration::MoneyIntegrationMgr::getInstance().getImportType();
}

using PooledText = std::function<std::string(int)>;

// An amount as the preview shows it ("60", "-12.40"): its digits with the
// point left out, and how many stand after the point; nothing for a text
// that is no amount.
struct PreviewAmount {
    long long digits = 0;
    int decimals = 0;
};
std::optional<PreviewAmount> previewAmount(const std::string& text) {
    PreviewAmount amount;
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t first = at;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)) || amount.digits > 100000000000000LL)
            return std::nullopt;
        amount.digits = amount.digits * 10 + (c - '0');
        amount.decimals += point ? 1 : 0;
    }
    if (at == first || (point && at == first + 1))
        return std::nullopt;
    if (text[0] == '-')
        amount.digits = -amount.digits;
    return amount;
}

// The items of one line of the return: the amounts the source gives for
// the same field of the same form copy, in the order they came; every
// other item stands alone. Lines in the order of their first items.
std::vector<std::vector<std::size_t>> previewLines(const std::vector<ImportMgmt::ImportItem>& items,
                                                   const PooledText& pooled) {
    std::vector<std::vector<std::size_t>> lines;
    std::map<std::tuple<int, int, int>, std::size_t> lineOfField;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DataMgmt::EntryItem& entry = items[index].entry;
        const bool amount = entry.getFormId().isValid() && entry.getFieldId().isValid() &&
                            previewAmount(pooled(entry.getEntryStringId())).has_value();
        if (!amount) {
            lines.push_back({index});
            continue;
        }
        const auto field =
            std::make_tuple(entry.getFormId().getImmutableID(), static_cast<int>(entry.getCopyNumber()),
                            entry.getFieldId().getImmutableID());
        const auto [found, added] = lineOfField.emplace(field, lines.size());
        if (added)
            lines.push_back({index});
        else
            lines[found->second].push_back(index);
    }
    return lines;
}

// The field an item goes to, as the form defines it; empty when the open
// return does not know it.
DataMgmt::FormFieldDescHandle previewField(const DataMgmt::TaxReturnHandle& taxReturn,
                                           const DataMgmt::EntryItem& entry) {
    if (taxReturn.isEmpty() || !entry.getFormId().isValid() || !entry.getFieldId().isValid())
        return DataMgmt::FormFieldDescHandle();
    try {
        return taxReturn.getTaxFormDescriptor(entry.getFormId()).getFieldDesc(entry.getFieldId());
    } catch (const std::exception&) {
        return DataMgmt::FormFieldDescHandle();
    }
}

// A line's name: the form's name of its field, else its line number, else
// what the source calls its first item.
std::string previewLineName(const DataMgmt::TaxReturnHandle& taxReturn, const ImportMgmt::ImportItem& item,
                            const PooledText& pooled) {
    const DataMgmt::FormFieldDescHandle field = previewField(taxReturn, item.entry);
    if (!field.isEmpty()) {
        if (const std::string& name = field.getBody()->get().displayName; !name.empty())
            return name;
        if (const std::string line = field.getLineNumber(); !line.empty())
            return "Line " + line;
    }
    return pooled(item.entry.getDescriptionStringId());
}

// What a line's items come to, with as many decimals as the most precise.
std::string previewLineTotal(const std::vector<ImportMgmt::ImportItem>& items,
                             const std::vector<std::size_t>& line, const PooledText& pooled) {
    std::vector<PreviewAmount> amounts;
    int decimals = 0;
    for (std::size_t index : line) {
        const PreviewAmount amount =
            previewAmount(pooled(items[index].entry.getEntryStringId())).value_or(PreviewAmount());
        decimals = std::max(decimals, amount.decimals);
        amounts.push_back(amount);
    }
    long long total = 0;
    for (PreviewAmount amount : amounts) {
        for (; amount.decimals < decimals; ++amount.decimals)
            amount.digits *= 10;
        total += amount.digits;
    }
    std::string digits = std::to_string(total < 0 ? -total : total);
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return (total < 0 ? "-" : "") + digits;
}

} // namespace

FinanceManagerImportPreviewPage::FinanceManagerImportPreviewPage(ControlMgmt::Wizard* wizard,
                                                                 std::string title)
    : ImportPage(wizard, std::move(title)), m_checkBoxes(new GlyphMgmt::GlyphTabStops()) {
    ImportWizardGlyphCompiler compiler(wizard);
    m_content = compiler.compileInterview();
    setContentGlyph(m_content);
    const int heading = GraphicsMgmt::FontId_H1Font;
    const bool named = namesItsSource(wizard);
    if (named) {
        compiler.addTextParagraph(heading, "");
        compiler.createColoredTextGlyph(heading, GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle),
                                        2);
        compiler.addText(heading, " ");
        compiler.createColoredTextGlyph(heading, GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle),
                                        3);
        setImageGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH"));
    }
    auto* about = new GlyphMgmt::TextGlyph(heading, " Import is about to begin", 0);
    about->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle));
    compiler.addToParagraph(about);
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont,
                              "Here is the data that can be imported from ");
    if (named)
        compiler.createTextGlyph(GraphicsMgmt::FontId_SmallBoldKBFont, 4);
    compiler.addText(
        GraphicsMgmt::FontId_SmallKBFont,
        ". We've preselected all the available items for you -- simply clear the checkbox for any "
        "items that you don't want to import. After importing, you can review and edit the imported "
        "data at any time.");
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "Click ");
    compiler.addText(GraphicsMgmt::FontId_SmallBoldKBFont, "Import");
    compiler.addText(GraphicsMgmt::FontId_SmallKBFont, " when ready, or ");
    compiler.addText(GraphicsMgmt::FontId_SmallBoldKBFont, "Cancel");
    compiler.addText(GraphicsMgmt::FontId_SmallKBFont, " to exit the wizard without importing.");
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallKBFont, "");
    compiler.addTextParagraph(GraphicsMgmt::FontId_SmallBoldKBFont, "  Field Description" +
                                                                        std::string(42, ' ') + "Value" +
                                                                        std::string(26, ' ') + "Import?");
    m_listBox = compiler.addListBox(12, false, -1);
    if (m_listBox != nullptr)
        m_listBox->setWidth(410);
}

FinanceManagerImportPreviewPage::~FinanceManagerImportPreviewPage() = default;

ImportMgmt::ImportWriter* FinanceManagerImportPreviewPage::writer() const {
    ImportMgmt::BaseImporter* importer = getImporter();
    if (importer == nullptr)
        return nullptr;
    ImportMgmt::ImportMapperPtr mapper = importer->getImportMapper();
    return mapper.isNull() ? nullptr : dynamic_cast<ImportMgmt::ImportWriter*>(mapper->getImportWriter());
}

void FinanceManagerImportPreviewPage::buildContent() {
    ImportPage::buildContent();
    m_summary = new ImportSummaryViewport();
    m_summary->setPresentationModel(getPresentationModel());
    m_summary->createPeer(this, false);
    addComponent(MvcMgmt::MvcComponentPtr(m_summary));
}

void FinanceManagerImportPreviewPage::onPageActivate(short buttonId) {
    ImportPage::onPageActivate(buttonId);
    getWizard()->setButtonMode(1);
    ImportMgmt::BaseImporter* importer = getImporter();
    const bool imported = importer == nullptr || importer->performImport();
    // The person said No to the import (it would bring back what they
    // deleted): nothing failed, and they go back to choose again.
    if (!imported && importer->declinedByThePerson()) {
        m_items.clear();
        m_itemBoxes.clear();
        if (auto* pickPage = dynamic_cast<ImportPage*>(getWizard()->findPage("Pick a File")))
            getWizard()->showPage(pickPage, -1);
        return;
    }
    const std::string failure = imported ? std::string() : importer->getErrorText();
    if (!imported) {
        if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface()) {
            unsigned char answer = 0;
            ui->displayMessageParts("Error importing data.", "\n\n", failure.c_str(), "", "", "", 0, 1,
                                    answer, 0, "FinanceMgrImportWizard#ImportFailed");
        }
    }
    ImportMgmt::ImportWriter* itemWriter = writer();
    m_items = itemWriter == nullptr ? std::vector<ImportMgmt::ImportItem>() : itemWriter->getItems();
    m_itemBoxes.clear();
    auto* wizard = dynamic_cast<ImportWizard*>(getWizard());
    auto* pickPage = dynamic_cast<ImportPage*>(getWizard()->findPage("Pick a File"));
    if (m_items.empty()) {
        // A file that could not be imported says why, not that it held
        // nothing of the year.
        if (wizard != nullptr && !imported && !failure.empty())
            wizard->showErrorPage(1, failure, pickPage);
        else if (wizard != nullptr)
            wizard->showErrorPage(6, "No data is imported. ", pickPage);
        return;
    }
    // Money before 2005 (and no Money at all) keeps the categories under
    // Accounts & Bills; later versions under the Banking tab.
    if (!buildTable() && wizard != nullptr)
        wizard->showErrorPage(18,
                              moneyImportType() < 209
                                  ? " and from the Accounts & Bills"
                                  : ", select the Banking tab, and from the Account Tools",
                              pickPage);
    repaint(nullptr);
}

bool FinanceManagerImportPreviewPage::buildTable() {
    m_checkBoxes = GlyphMgmt::GlyphTabStopsPtr(new GlyphMgmt::GlyphTabStops());
    m_itemBoxes.assign(m_items.size(), nullptr);
    GlyphMgmt::ReportGlyphCompiler compiler{DataMgmt::TaxReturnHandle()};
    auto* report = new WizardReportGlyph();
    compiler.beginReport(report);
    compiler.beginTable(0, 2, -1, 0);
    ImportMgmt::ImportWriter* itemWriter = writer();
    DataMgmt::TaxDataStorePtr store =
        itemWriter == nullptr ? DataMgmt::TaxDataStorePtr() : itemWriter->getTaxDataStore();
    DataMgmt::TaxReturnHandle taxReturn;
    ImportMgmt::BaseImporter* importer = getImporter();
    if (auto* model =
            dynamic_cast<UIMgmt::MavletPresentationModel*>(importer ? importer->getContext() : nullptr))
        taxReturn = model->getUSTaxReturn();
    const PooledText pooled = [&](int id) {
        return store.isNull() ? std::string() : store->getStringPool().findString(id);
    };
    int rentalCopy = -1;
    int royaltyCopy = 0;
    for (const ImportMgmt::ImportItem& item : m_items) {
        const DataMgmt::EntryItem& entry = item.entry;
        // The rental and the royalty income of a copy of form 15.
        if (entry.getFormId() == FormIds::Form15 && entry.getFieldId() == FieldIdTable15.Field467)
            rentalCopy = entry.getCopyNumber();
        if (entry.getFormId() == FormIds::Form15 && entry.getFieldId() == FieldIdTable15.Field217)
            royaltyCopy = entry.getCopyNumber();
    }
    // Description, value and import check box in columns of 220, 120 and
    // 30 pixels; a row without a box posts nothing.
    const auto addRow = [&](const std::string& description, const std::string& value, bool withBox) {
        compiler.beginTableRow();
        compiler.beginTableCell(220, 0);
        compiler.addText(GraphicsMgmt::FontId_NormalFont, description);
        compiler.beginTableCell(120, 0);
        compiler.addText(GraphicsMgmt::FontId_NormalFont, value);
        compiler.beginTableCell(30, 0);
        compiler.addText(GraphicsMgmt::FontId_NormalFont, "  ");
        if (!withBox)
            return static_cast<GlyphMgmt::CheckBoxGlyph*>(nullptr);
        auto* box = new GlyphMgmt::CheckBoxGlyph(GraphicsMgmt::Point(0, 0), 1);
        box->setChecked(true);
        compiler.addToParagraph(box);
        m_checkBoxes->addTabStop(box);
        return box;
    };
    for (const std::vector<std::size_t>& line : previewLines(m_items, pooled)) {
        // A line that several items add up to shows its total once, its
        // items under it.
        const bool grouped = line.size() > 1;
        if (grouped)
            addRow(previewLineName(taxReturn, m_items[line.front()], pooled),
                   previewLineTotal(m_items, line, pooled), false);
        for (std::size_t index : line) {
            const DataMgmt::EntryItem& entry = m_items[index].entry;
            std::string description = pooled(entry.getDescriptionStringId());
            if (description.empty()) {
                const DataMgmt::FormFieldDescHandle field = previewField(taxReturn, entry);
                description = field.isEmpty() ? std::string() : field.getLineNumber();
            }
            const bool importable = entry.getFormId().isValid() && entry.getFieldId().isValid();
            m_itemBoxes[index] =
                addRow((grouped ? "    " : "") + description, pooled(entry.getEntryStringId()), importable);
        }
    }
    compiler.endTable();
    if (m_summary != nullptr) {
        m_summary->setGlyph(report);
        m_summary->setTabStops(m_checkBoxes);
    } else {
        delete report;
        m_itemBoxes.assign(m_items.size(), nullptr);
    }
    onBoundsChanged(getBounds());
    return rentalCopy != royaltyCopy;
}

bool FinanceManagerImportPreviewPage::validatePage(short) {
    ImportMgmt::BaseImporter* importer = getImporter();
    ImportMgmt::ImportMapperPtr mapper =
        importer == nullptr ? ImportMgmt::ImportMapperPtr() : importer->getImportMapper();
    ImportMgmt::ImportWriter* itemWriter = writer();
    if (itemWriter == nullptr)
        return false;
    ImportMgmt::ImportListenerPtr listener =
        mapper.isNull() ? ImportMgmt::ImportListenerPtr() : mapper->getImportListener();
    DataMgmt::TaxDataStorePtr store = itemWriter->getTaxDataStore();
    bool result = true;
    if (m_checkBoxes->getCount() > 0) {
        itemWriter->setPosting(true);
        bool posted = false;
        // In the order the file gave the items, whatever rows show them.
        for (std::size_t index = 0; index < m_items.size() && index < m_itemBoxes.size(); ++index) {
            GlyphMgmt::CheckBoxGlyph* box = m_itemBoxes[index];
            if (box == nullptr || !box->isChecked())
                continue;
            const ImportMgmt::ImportItem& item = m_items[index];
            std::int16_t copy = static_cast<std::int16_t>(item.entry.getCopyNumber());
            itemWriter->postItem(store, item.valueText.c_str(), item.entry.getFormId(), copy,
                                 item.entry.getFieldId(), item.description.c_str(), item.flagA, item.keepSign,
                                 item.refNumber, item.flagB);
            if (!listener.isNull())
                listener->itemImported(item.valueText, item.entry.getFormId().getImmutableID(), copy,
                                       item.entry.getFieldId().getImmutableID(), item.description, item.flagA,
                                       item.keepSign, item.refNumber, 0);
            posted = true;
        }
        itemWriter->setPosting(false);
        if (!posted) {
            if (UIBridgeMgmt::RetailUserInterface* ui = retailUserInterface()) {
                unsigned char answer = 0;
                ui->displayMessage("Warning:\n\nNo item is checked. If you don't want to import any data,\n"
                                   " Please click CANCEL button.",
                                   0, 0, answer, 0, "kDlg_NoHelp");
            }
            result = false;
        } else {
            m_checkBoxes = GlyphMgmt::GlyphTabStopsPtr(new GlyphMgmt::GlyphTabStops());
            m_itemBoxes.clear();
            postNotes(*itemWriter, store);
        }
    } else {
        postNotes(*itemWriter, store);
    }
    if (!listener.isNull())
        listener->importClosed();
    itemWriter->clearItems();
    return result;
}

void FinanceManagerImportPreviewPage::postNotes(ImportMgmt::ImportWriter& writer,
                                                DataMgmt::TaxDataStorePtr store) const {
    for (const ImportMgmt::ImportItem& item : m_items)
        if (!(item.entry.getFormId().isValid() && item.entry.getFieldId().isValid()))
            writer.postNote(store, item);
}

void FinanceManagerImportPreviewPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ImportPage::onBoundsChanged(bounds);
    layoutContent(bounds);
    if (m_listBox == nullptr)
        return;
    m_listBox->setPaintSuppressed(false);
    GraphicsMgmt::Rect area = m_listBox->getBounds();
    area = GraphicsMgmt::Rect(area.left + 1, area.top + 1, area.right - 1, area.bottom - 1);
    if (m_summary != nullptr)
        m_summary->setBounds(area);
}

void FinanceManagerImportPreviewPage::paint(GraphicsMgmt::Graphics& graphics) {
    ImportPage::paint(graphics);
    if (!getContentGlyph().isNull())
        getContentGlyph()->paint(graphics);
}

} // namespace WizardMgmt
