// libFuzzer target of the TXF reader: any bytes as a TXF file, every record
// read and handed to a mapper whose token table knows refnums of each format.
// The records the reader refuses (a line of them cut in two by a byte a TXF
// line may not hold) must be those a plain reading of the bytes finds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "import/fuzz/CheckingMapper.h"
#include "import/fuzz/CutLines.h"
#include "import/txf/TxfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzztest::CheckingMapper mapper;
    TxfFileReader processor(&mapper);
    const std::optional<std::vector<bool>> expected = fuzztest::refusedRecords(data, size);
    if (!processor.open(reinterpret_cast<const char*>(data), size)) {
        if (expected)
            __builtin_trap();
        return 0;
    }
    if (!expected)
        __builtin_trap();
    std::vector<bool> refused;
    while (TxfRecord* record = processor.nextRecord()) {
        refused.push_back(processor.isRecordRefused());
        processor.processRecord(record);
    }
    if (refused != *expected)
        __builtin_trap();
    return 0;
}
