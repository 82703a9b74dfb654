// libFuzzer target of the TXF import's two passes: any bytes looked through
// as a TXF file and, when importable, handed to a mapper, the details of
// lines that do not add up in the return summed per copy on the way.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "datatier/import/ImportMapper.h"
#include "import/importers/TxfFileImport.h"

namespace {

class CheckingMapper : public ImportMgmt::ImportMapper {
public:
    CheckingMapper() : m_table(new ImportMgmt::TxfTokenTable()) {
        // Lines that add up (Schedule B) and lines that do not (the W-2), in
        // every format, and the capital gains.
        const std::int16_t refnums[] = {287, 286, 460, 461, 288, 289, 321, 682, 0, -1};
        for (std::size_t i = 0; i < sizeof refnums / sizeof refnums[0]; ++i)
            m_table->addToken(refnums[i], static_cast<std::int16_t>(i % 7),
                              i % 2 == 0 ? ImportMgmt::TxfToken(7, 39, 1)
                                         : ImportMgmt::TxfToken(52, 10, 1, false));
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
    ImportMgmt::TxfFileImport file(&mapper);
    if (file.surveyBytes(std::string(reinterpret_cast<const char*>(data), size)) ==
        ImportMgmt::TxfFileImport::Outcome::Importable)
        file.post();
    return 0;
}
