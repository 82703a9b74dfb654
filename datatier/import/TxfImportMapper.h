#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "datatier/import/PayerRows.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace ImportMgmt {

// The mapper of TXF imports: each record's value goes to the writer for the
// form, copy and field its refnum's token names, in the writer's current
// mode. The token table is the installation's "txftokens.txt".
//
// Each source keeps a home of its own in the return, so that an import
// replaces only what an earlier import of the same source brought in and
// stands beside what other sources brought in and what the person typed:
//   - interest and dividends go to the Schedule B row of their payer, file
//     and account (the record's copy number): the row an earlier import of
//     the same file gave that account's payer, else the first empty row
//     (PayerRowFinder). When every row is taken, the payer is not imported
//     and the preview and the import report say so: the person adds it to a
//     row on the form;
//   - the W-2 records of one person's copy (the TXF copy number; refnums
//     506 to 513 are the spouse's) and employer go to a W-2 of their own:
//     the one an earlier import of the same file, copy and employer
//     filled; else one of the same employer that last year's return
//     carried over, or that an import filled before imports remembered
//     their file and the import record names no other source of (a W-2 of
//     Auto Entry is its partner's); else an empty one, else a new one. So two files that
//     name one employer keep a W-2 each. It is named after the employer
//     where the file names one (a payer record, N466 or N513, or the
//     records' description or payer line) and marked as the taxpayer's or
//     not;
//   - other lines go where their token says, on the copy the file names;
//     on a line the return has once (Schedule A's, Form 1040's), the file's
//     amount is an item of the line's itemized list named after the file,
//     beside what the user typed and what other files brought in, and the
//     line carries the list's total (the writer's isSingleLine).
// A source is the file imported, known by the file itself (ImportSources.h):
// two files that name one payer keep two amounts, each on a row of its own,
// also two files of one name in two folders or whose names differ in case
// only, and a file imported again, by whatever path, replaces its own. What a row or a W-2 remembers of its
// source is written with the entries it belongs to, while posting, so that
// it is written whether the records are posted as they are read (a TXF
// file) or from a preview (a finance program's statements, a Quicken file).
// A record that names no payer is named after the file it came from.
class TxfImportMapper : public ImportMapper {
public:
    // The writer is owned from now on (it may be null).
    TxfImportMapper(const DataMgmt::TaxDataStoreHandle& store, ImportWriterIfc* writer,
                    const ImportListenerPtr& listener);
    ~TxfImportMapper() override;

    TxfTokenTablePtr getTxfTokenTable() override;
    // A record the return cannot take (a negative amount for a line that
    // takes none, a payer past Schedule B's rows, a W-2 past the form's
    // copies) is left out: listed while collecting, noted while posting.
    bool mapTxfRecord(TxfRecord& record, TxfToken& token) override;
    // Listed while collecting, and a note in the store's import entry list
    // while posting, once a pass for each refnum the return has no line for.
    void recordSkipped(const TxfRecord& record) override;
    // Listed while collecting, and a note while posting, naming the record
    // (its number in the file, its reference number and what it reads as)
    // and the byte.
    void recordRefused(const TxfRecord& record, long recordNumber, unsigned char byte) override;
    // A line the return has once (isSingleLine): each transaction of it
    // (a detail record) is an item of the line's itemized list, titled by
    // its description.
    bool keepsTransactions(const TxfToken& token) override;
    ImportWriterIfc* getImportWriter() override { return m_writer.get(); }
    ImportListenerPtr getImportListener() override { return m_listener; }

    // The table of the installation, read again only when its file changed
    // (or another installation's is named). Lines are
    // "refnum|format|form|field|sign[|negative]"; "#" starts a comment. A
    // negative of 0 marks a line that takes no negative amount.
    static TxfTokenTablePtr loadTokenTable();

    // Who a record says its amount is from: its description (the payer
    // line, else the detail line) without the date a finance program's
    // detail line starts with, its blanks collapsed; empty when it names
    // no one. The details of one line that name different payers are not
    // one payer's.
    static std::string payerOf(const TxfRecord& record);
    // The same, appended to `out` without a string of its own.
    static void appendPayerOf(const TxfRecord& record, std::string& out);

private:
    struct W2Home {
        int copy = 0;
        bool marked = false;  // whose W-2 it is, posted
        bool named = false;   // the employer's name, posted
        std::string employer; // as comparableName has it; empty until named
    };

    // What was settled for the writer's last pass is forgotten when it
    // starts another.
    void startPass();
    bool mapToPayerRow(const TxfRecord& record, const TxfToken& token, const PayerRows& rows,
                       const std::string& value, const std::string& description);
    bool mapToW2(const TxfRecord& record, const TxfToken& token, const std::string& value,
                 const std::string& description);
    // The W-2 of one person's copy of the source and its employer (one
    // copy number may name several employers); null when the form has no
    // copy left for it.
    W2Home* w2Home(bool spouse, int sourceCopy, const std::string& employer);
    void post(int formId, int copy, int fieldId, const std::string& value, const std::string& description,
              std::uint8_t keepSign, std::int32_t refnum, std::uint8_t flagB = 0);
    void notImported(std::int32_t refnum, const std::string& description, const std::string& reason);
    // The field's label in the installation's forms ("Wages, tips, other
    // compensation"); empty for a field the return does not have.
    std::string labelOf(int formId, int fieldId) const;
    // The source's full path; empty when the import names none.
    std::string source() const;
    // The source file's name without its folder.
    std::string sourceFileName() const;
    // The key by which a W-2 knows the file and copy it was imported from.
    std::string w2RecordKey(bool spouse, int sourceCopy) const;
    // Whether a W-2's key names this source (by its full path, or by the
    // file's name where it was kept before paths were) and that person's copy.
    bool isThisSourcesW2(const std::string& key, bool spouse, int sourceCopy) const;
    // The return's copy that the source's copy of a form goes to. Of a form
    // the return keeps several copies of, the source's copies go, in order,
    // to the copies that hold nothing the user typed (empty, or filled by an
    // earlier import), then to new ones.
    int targetCopy(int formId, int sourceCopy);
    DataMgmt::TaxReturnPtr federal() const;

    DataMgmt::TaxDataStoreHandle m_store;
    std::unique_ptr<ImportWriterIfc> m_writer;
    ImportListenerPtr m_listener;
    TxfTokenTablePtr m_table;
    // Settled for the writer's pass m_pass.
    int m_pass = -1;
    std::set<int> m_skippedRefnums;
    std::map<int, std::vector<int>> m_openCopies;
    // The payers' rows of this pass; the rows whose payer's name was posted
    // (by a line's first amount field and the row).
    PayerRowFinder m_payerRows;
    std::set<std::pair<int, int>> m_namedRows;
    // By person (spouse), the source's copy and the employer (compared
    // without case; empty while a copy's records name none): its W-2; the
    // W-2s given out.
    std::map<std::tuple<bool, int, std::string>, W2Home> m_w2Homes;
    std::set<int> m_takenW2s;
    int m_lastNewW2 = 0;
};

// Records each import's description and source as headings of the store's
// import entry list, above what the import brought in, and drops the record
// of the source's earlier imports (ImportRecord.h). The headings are kept
// back until the import posts something: an import that is cancelled or
// fails leaves the list as it was. A source file named without its folder is
// the file of that name in the current folder, where the importers open it.
class ImportEntryListener : public ImportListener {
public:
    explicit ImportEntryListener(const DataMgmt::TaxDataStoreHandle& store) : m_store(store) {}

    void setImportSource(const std::string& fullName) override;
    void setImportDescription(const std::string& description) override;
    void setImportStatus(int status) override { m_status = status; }
    void endImport() override { flush(); }
    void itemImported(const std::string&, int, int, int, const std::string&, int, int, int, int) override {
        flush();
    }
    void importClosed() override { flush(); }
    std::string getImportSource() const override { return m_fullName; }
    int getImportStatus() const { return m_status; }

private:
    // Where the notes go: the end of the list when the first one came.
    void markPlace();
    // Writes the notes kept back when the list grew past their place.
    void flush();

    DataMgmt::TaxDataStoreHandle m_store;
    int m_status = -1;
    std::string m_description;
    std::string m_source;
    std::string m_fullName;
    bool m_pending = false;
    std::size_t m_place = 0;
};

} // namespace ImportMgmt
