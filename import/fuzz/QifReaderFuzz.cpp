// The QIF reader of the Quicken converter on arbitrary bytes: it must end,
// answer a result and never read outside its input.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "import/standins/QifConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    qif::Conversion conversion;
    qif::readTotals(in, {1, 1, 2006}, {31, 12, 2006}, conversion);
    std::ostringstream out;
    qif::writeTxf(out, conversion, {1, 2, 2007});
    return 0;
}
