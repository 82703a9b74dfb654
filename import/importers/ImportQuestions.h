#pragma once

#include <string>
#include <vector>

#include "import/writer/ImportWriter.h"

namespace UIBridgeMgmt {
class UserInterface;
}

namespace ImportMgmt {

// Before an import writes anything, what it would do that the person may not
// want is named and the person asked: a file imported again that would
// bring back what they deleted since (BroughtBackForms.h) or replace an
// amount they changed since its last import, and a file that holds a W-2
// the return already has (the same employer and amounts, from another file
// or typed in), which would count it twice. The items are those the import
// is about to post (collected from the source).

// The amounts the person changed since the source's last import, which the
// items would write again: one text a line, naming the form, the line, the
// entry (a transaction of an itemized list by its title) and both amounts.
std::vector<std::string> amountsChangedSince(const DataMgmt::TaxDataStore& store, const std::string& source,
                                             const std::vector<ImportItem>& items);

// The W-2s the items would add that the return holds already, from another
// source or typed in: one text each, naming the W-2 the return holds, its
// amounts and where it came from.
std::vector<std::string> formsAlreadyHeld(const DataMgmt::TaxDataStore& store, const std::string& source,
                                          const std::vector<ImportItem>& items);

// Asks whether to import the source when it would do any of that; true when
// there is nothing to ask or the person answers Yes. A No leaves the return
// as it is (the caller posts nothing), which is no failure.
bool mayImport(UIBridgeMgmt::UserInterface* ui, const DataMgmt::TaxDataStore& store,
               const std::string& source, const std::vector<ImportItem>& items);

} // namespace ImportMgmt
