// libFuzzer target of the TXF import's two passes: any bytes looked through
// as a TXF file and, when importable, handed to a mapper, the details of
// lines that do not add up in the return summed per copy on the way.

#include <cstddef>
#include <cstdint>
#include <string>

#include "import/fuzz/CheckingMapper.h"
#include "import/importers/TxfFileImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzztest::CheckingMapper mapper;
    ImportMgmt::TxfFileImport file(&mapper);
    if (file.surveyBytes(std::string(reinterpret_cast<const char*>(data), size)) ==
        ImportMgmt::TxfFileImport::Outcome::Importable)
        file.post();
    return 0;
}
