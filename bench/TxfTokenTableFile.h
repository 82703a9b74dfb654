// The installation's TXF token table read from its file, for the benchmark
// programs that import TXF without the rest of the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "datatier/import/TxfTokenTable.h"

namespace bench {

// "refnum|format|form|field|sign[|negative]" lines; "#" starts a comment.
inline ImportMgmt::TxfTokenTablePtr readTxfTokenTable(const std::string& path) {
    ImportMgmt::TxfTokenTablePtr table(new ImportMgmt::TxfTokenTable());
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        int refnum = 0, format = 0, form = 0, field = 0, sign = 1, negative = 1;
        if (line.empty() || line[0] == '#' ||
            std::sscanf(line.c_str(), "%d|%d|%d|%d|%d|%d", &refnum, &format, &form, &field, &sign,
                        &negative) < 5)
            continue;
        table->addToken(static_cast<std::int16_t>(refnum), static_cast<std::int16_t>(format),
                        ImportMgmt::TxfToken(form, field, static_cast<std::uint8_t>(sign), negative != 0));
    }
    return table;
}

} // namespace bench
