#pragma once

namespace ImportMgmt {

// The kind of an import: 100 another program's TXF file, 205 the Money TXF
// export, 208-211 Money, 309-312 Quicken, 600-603 Auto Entry, 700 the
// donation program, 800 last year's return. Any code is accepted; the
// importer factory decides what it means.
using ImportType = int;

// The kind of a file conversion: 200 another vendor's prior-year return file.
using FileConversionType = int;

} // namespace ImportMgmt
