// libFuzzer target of the TXF reader: any bytes as a TXF file, every record
// read and handed to a mapper whose token table knows refnums of each format.

#include <cstddef>
#include <cstdint>

#include "import/fuzz/CheckingMapper.h"
#include "import/txf/TxfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzztest::CheckingMapper mapper;
    TxfFileReader processor(&mapper);
    if (!processor.open(reinterpret_cast<const char*>(data), size))
        return 0;
    while (TxfRecord* record = processor.nextRecord())
        processor.processRecord(record);
    return 0;
}
