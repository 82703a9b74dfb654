#pragma once

#include <string>
#include <vector>

#include "datatier/import/ImportRecord.h"
#include "import/writer/ImportWriter.h"

namespace ImportMgmt {

// A file imported again would bring back what the person deleted since its
// last import: a W-2 deleted in Forms Central comes again with the file's
// records of it. Before such an import writes anything, the person is asked
// (ImportQuestions.h).

// The copies an earlier import of the source wrote and the person deleted
// since, which the items about to be posted (collected from the source)
// write again: a form kept once whenever they write it, a copy of a form of
// several copies when they make or fill a copy of that form holding nothing
// yet, and, when the deleted copy was named (an employer's name), one of
// that name.
std::vector<ImportRecord::DeletedCopy> formsBroughtBack(const DataMgmt::TaxDataStore& store,
                                                        const std::string& source,
                                                        const std::vector<ImportItem>& items);

} // namespace ImportMgmt
