// Imports a TXF file into a new return as the program's TXF import does,
// as a process of its own, for import_bench to time against `wc -l` on the
// same file and to read its peak memory:
//
//     import_bench_txf_post <installation folder> <TXF file>
//
// The file is read through and then posted through the data tier's TXF
// mapper and the import writer into the federal return of a new store;
// the number of lines the import report got and the process's peak
// resident memory in kilobytes are printed.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "TxfTokenTableFile.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/TxfImportMapper.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/EntryList.h"
#include "import/importers/TxfFileImport.h"
#include "import/writer/ImportWriter.h"

namespace {

// The program's mapper, with the installation's token table read from the
// folder given rather than found through the program's settings.
class BenchMapper : public ImportMgmt::TxfImportMapper {
public:
    BenchMapper(const DataMgmt::TaxDataStoreHandle& store, const std::string& tokens)
        : TxfImportMapper(store, new ImportMgmt::ImportWriter(), ImportMgmt::ImportListenerPtr()),
          m_table(bench::readTxfTokenTable(tokens)) {}
    ImportMgmt::TxfTokenTablePtr getTxfTokenTable() override { return m_table; }

private:
    ImportMgmt::TxfTokenTablePtr m_table;
};

// The process's peak resident memory (VmHWM) in kilobytes.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <installation folder> <TXF file>\n", argv[0]);
        return 2;
    }
    const std::string installation = argv[1];
    std::ifstream catalogFile(installation + "/forms/catalog.txt");
    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(catalogFile, "catalog"))));
    store.createTaxReturn(DataMgmt::kFederalReturn);
    BenchMapper mapper(store, installation + "/tables/txftokens.txt");

    ImportMgmt::TxfFileImport file(&mapper);
    if (file.surveyPosixFile(argv[2]) != ImportMgmt::TxfFileImport::Outcome::Importable)
        return 1;
    mapper.getImportWriter()->setPosting(true);
    file.post();
    mapper.getImportWriter()->setPosting(false);
    std::printf("%zu lines, peak %ld kB\n",
                store.getBody()->getEntryList(DataMgmt::kEntryListImport).getCount(), peakKilobytes());
    return 0;
}
