// Reads a TXF file as the TXF import reads it, as a process of its own, for
// import_bench to time against `wc -l` on the same file:
//
//     import_bench_txf_read <token table> <TXF file>
//
// The records go through the record filter and the token table of the
// installation to a mapper that counts them; the count is printed.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "TxfTokenTableFile.h"
#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportMapper.h"
#include "import/txf/TxfReader.h"

namespace {

class CountingMapper : public ImportMgmt::ImportMapper {
public:
    explicit CountingMapper(ImportMgmt::TxfTokenTablePtr table) : m_table(std::move(table)) {}
    ImportMgmt::TxfTokenTablePtr getTxfTokenTable() override { return m_table; }
    bool mapTxfRecord(TxfRecord&, ImportMgmt::TxfToken&) override {
        ++records;
        return true;
    }
    long records = 0;

private:
    ImportMgmt::TxfTokenTablePtr m_table;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <token table> <TXF file>\n", argv[0]);
        return 2;
    }
    CountingMapper mapper(bench::readTxfTokenTable(argv[1]));
    TxfFileReader reader(&mapper);
    if (!reader.openFile(argv[2]))
        return 1;
    while (TxfRecord* record = reader.nextRecord())
        reader.processRecord(record);
    std::printf("%ld\n", mapper.records);
    return 0;
}
