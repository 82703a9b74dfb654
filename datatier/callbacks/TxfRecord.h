#pragma once

#include <cstdint>

// One record of a TXF source as the import mapper receives it: fixed-width
// fields, cleared to zero before each record is read. Texts are terminated
// by a zero byte.
struct TxfRecord {
    // First character of the T line ('S' summary, 'D' detail); 0 without one.
    char recordType;
    std::int32_t refnum;
    std::int32_t copy;
    std::int32_t lineNumber;
    // Text of the record's first X line.
    char detail[84];
    // TXF format number of the refnum (1 to 6; 0 when unknown).
    std::int32_t format;
    // Value texts 1 to 6, placed by the format.
    char values[6][81];
};
