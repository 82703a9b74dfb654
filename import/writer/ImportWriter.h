#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "datatier/import/ImportWriterIfc.h"
#include "datatier/reports/EntryList.h"
#include "import/writer/ImportedAmounts.h"

namespace ImportMgmt {

// One item read from a finance program's data, as the preview lists it: the
// entry (value and description texts of the store's string pool, form, copy
// and field) and what posting it again needs.
struct ImportItem {
    DataMgmt::EntryItem entry;
    std::string valueText;
    std::string description;
    std::uint8_t flagA = 0;
    std::uint8_t keepSign = 1;
    std::int16_t refNumber = 0;
    std::uint8_t flagB = 0;
};

// Turns imported items into entries of the open return. Collecting, it only
// keeps each item that would be written (the preview shows them); posting,
// it converts the value by the field's edit code, writes it into the form
// copy, marks the field imported and records a line for it, an error or a
// note in the store's import entry list.
class ImportWriter : public ImportWriterIfc {
public:
    ImportWriter();
    ~ImportWriter() override;

    void postItem(DataMgmt::TaxDataStorePtr store, const char* valueText,
                  const Primitives::MVImmutableFormIdentifier& formId, std::int16_t& copyNumber,
                  const Primitives::MVImmutableIdentifier& fieldId, const char* description,
                  std::uint8_t flagA, std::uint8_t keepSign, std::int16_t refNumber,
                  std::uint8_t flagB) override;
    // Each switch to posting starts a new pass: accumulated fields are
    // replaced by their first posting of the pass again.
    void setPosting(bool posting) override;
    bool isPosting() const override { return m_posting; }
    void clearItems() override;
    DataMgmt::TaxDataStorePtr getTaxDataStore() override { return m_dataStore; }
    void postNotImported(DataMgmt::TaxDataStorePtr store, const std::string& description,
                         const std::string& reason, std::int16_t refNumber) override;
    int getPass() const override { return m_pass; }
    void setSource(const std::string& name) override { m_source = name; }
    void setPostedProperty(int formId, int copy, int fieldId, const std::string& key,
                           const std::string& value) override;
    // Writes the note a collected item without a form carries (what was
    // not imported and why, or the points-paid notes) into the import
    // report: the preview lists such items without a check box, and they
    // reach the report when the checked ones are posted.
    void postNote(DataMgmt::TaxDataStorePtr store, const ImportItem& item);

    const std::vector<ImportItem>& getItems() const { return m_items; }
    // Added to an item's copy number while collecting; the owner fills it.
    std::map<int, std::int16_t>& getCopyOffsets() { return m_copyOffsets; }

    // The fields whose imported amounts add up within a pass: the table of
    // accumulated fields and the amounts of Schedule B's payer rows.
    static bool isAccumulatedField(int formId, int fieldId);
    // A line the return has once and that gathers the amounts of every
    // source: an amount field of a form the return keeps one copy of, other
    // than Schedule B's payer rows (each file's payer has a row of its own)
    // and the donations' rows.
    static bool isSingleLine(const DataMgmt::TaxReturn& taxReturn, int formId, int fieldId);
    // The titles of a single line's itemized list: a source's own item, the
    // amount the user had typed before the first import, and one an import
    // had brought in before sources were told apart. A source is known by
    // the file itself (ImportSources.h); an item titled by another path to
    // the file, or by the file's name alone, as items were before, is the
    // file's until an import of it titles it by its path.
    static std::string sourceItemTitle(const std::string& source);
    static bool isSourceItemTitle(const std::string& title, const std::string& source);
    static constexpr const char* kTypedItemTitle = "Your entry";
    static constexpr const char* kEarlierImportTitle = "Imported earlier";
    // Within one posting pass, the first posting of an accumulated field on
    // a copy replaces the field's amount and later ones add to it. True
    // when the field of that copy was posted before in this pass.
    bool isRepeatedCopy(int formId, int copy, int fieldId);

private:
    void postAmount(DataMgmt::TaxDataStore& store, const std::string& valueText, int formId, int copy,
                    int fieldId, const std::string& description, std::uint8_t flagA, std::uint8_t keepSign,
                    std::int16_t refNumber, std::uint8_t flagB);
    // An amount of a source for a line the return has once: the source's
    // item of the line's list takes it (added to it when `adding`), or, for
    // a transaction (a title of its own), it is an item of its own. The
    // first amount of a source in a pass takes the place of the source's
    // items of earlier imports. The line carries the list's total; a line
    // without a list starts one with the amount it held.
    struct SourceItem {
        int formId = 0;
        int copy = 0;
        std::int32_t cents = 0;
        std::string title; // a transaction's; empty for the source's one item
        bool adding = false;
        bool first = false;
    };
    void postToSourceItem(DataMgmt::TaxForm& form, DataMgmt::FormField& field, const SourceItem& posted,
                          int editCode);
    // Whether a source kept in the return is the source now (asked once a
    // pass for each kept text).
    bool isThisSource(const std::string& kept);
    // Whether an item of a line's list is the source's now: the item an
    // import of it made (owner, into `made`), or one titled by it.
    bool isThisSourcesItem(const DataMgmt::ItemizedItem& item, int owner,
                           const std::vector<ImportedAmounts::Item>& made);
    // At the end of a posting pass: an amount an import brought in before
    // sources were told apart, which this pass set beside its sources'
    // items, is taken for theirs when it equals what they brought to the
    // field in this pass (the same file imported again), and dropped.
    void settleEarlierImports();
    void postText(DataMgmt::TaxDataStore& store, const std::string& valueText, int formId, int copy,
                  int fieldId, const std::string& description, std::uint8_t flagA, std::int16_t refNumber);
    void postPointsPaidNotes(DataMgmt::TaxDataStore& store, const std::string& description,
                             std::int16_t refNumber);
    void addLine(DataMgmt::TaxDataStore& store, int format, const std::string& text, int formId = 0,
                 int copy = 0, int fieldId = 0, const std::string& description = std::string());
    void addErrorPair(DataMgmt::TaxDataStore& store, int formId, const std::string& first,
                      const std::string& second);
    // Gives the copy the properties its posted field takes (setPostedProperty).
    void givePostedProperties(DataMgmt::TaxForm& form, int formId, int copy, int fieldId);
    void collect(DataMgmt::TaxDataStore& store, const std::string& entryText, int format, int formId,
                 int copy, int fieldId, const std::string& description, const std::string& valueText,
                 std::uint8_t flagA, std::uint8_t keepSign, std::int16_t refNumber, std::uint8_t flagB);

    std::map<int, std::int16_t> m_copyOffsets;
    bool m_posting = false;
    std::vector<ImportItem> m_items;
    DataMgmt::TaxDataStorePtr m_dataStore;
    // The accumulated fields posted in this pass: (form, copy, field).
    std::set<std::tuple<int, int, int>> m_postedFields;
    // The single lines posted in this pass, by source: (form, copy, field,
    // source).
    std::set<std::tuple<int, int, int, std::string>> m_postedSourceItems;
    // The fields whose amount imported before sources were told apart this
    // pass made an item of its own: (form, copy, field).
    std::set<std::tuple<int, int, int>> m_earlierItems;
    // Where the source's items go in a line's list this pass: (form, copy,
    // field) and the place of the next one.
    std::map<std::tuple<int, int, int>, std::size_t> m_itemPlaces;
    // Whether a kept source is the source now, by the kept text and the source.
    std::map<std::string, bool> m_sameSource;
    // The sum in cents of the amounts of each accumulated field posted this
    // pass: (form, copy, field).
    std::map<std::tuple<int, int, int>, long long> m_passCents;
    int m_pass = 0;
    std::string m_source;
    // By form, copy, field (0: any) and key: the property's value.
    std::map<std::tuple<int, int, int, std::string>, std::string> m_postedProperties;
};

} // namespace ImportMgmt
