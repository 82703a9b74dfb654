// libFuzzer target of the TXF reader: any bytes as a TXF file, every record
// read and handed to a mapper whose token table knows refnums of each format.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "datatier/import/ImportMapper.h"
#include "import/importers/TXFImportProcessor.h"

namespace {

class CheckingMapper : public ImportMgmt::ImportMapper {
public:
    CheckingMapper() : m_table(new ImportMgmt::TxfTokenTable()) {
        const std::int16_t refnums[] = {287, 288, 289, 290, 291, 292, 321, 682, 0, -1};
        for (std::size_t i = 0; i < sizeof refnums / sizeof refnums[0]; ++i)
            m_table->addToken(refnums[i], static_cast<std::int16_t>(i % 7), ImportMgmt::TxfToken(7, 39, 1));
    }

    ImportMgmt::TxfTokenTablePtr getTxfTokenTable() override { return m_table; }

    // Every text of a record handed on must be terminated inside its field.
    bool mapTxfRecord(TxfRecord& record, ImportMgmt::TxfToken&) override {
        if (std::memchr(record.detail, 0, sizeof record.detail) == nullptr)
            __builtin_trap();
        for (const auto& value : record.values)
            if (std::memchr(value, 0, sizeof value) == nullptr)
                __builtin_trap();
        return true;
    }

private:
    ImportMgmt::TxfTokenTablePtr m_table;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingMapper mapper;
    TXFFileImportProcessor processor(&mapper);
    auto stream =
        std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size));
    if (!processor.open(std::move(stream)))
        return 0;
    while (TxfRecord* record = processor.nextRecord())
        processor.processRecord(record);
    return 0;
}
