#pragma once

#include <string>

namespace WizardMgmt {

// Keys of a form copy's client properties that record where its data came
// from. The source is 1 (shown "2000", last year's return), 2 ("Auto-Entry")
// or 3 ("Import"); the file name is that of a donation-program import.
extern const std::string formprop_import_source;
extern const std::string formprop_import_source_tbl;
extern const std::string formprop_import_filename;

} // namespace WizardMgmt
