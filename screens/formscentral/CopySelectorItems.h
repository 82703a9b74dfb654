#pragma once

#include <string>

#include "datatier/model/TaxFormHandle.h"

namespace ControlMgmt {
class ComboBox;
}

namespace UIMgmt {

// The items of a window's copy selector: each has a text ("Copy 1",
// "Self", "Spouse" ...) and, as item object, a TaxFormHandle of its own
// that the selector's owner makes and deletes.

// Deletes every item's form handle, then empties the selector.
void clearCopySelector(ControlMgmt::ComboBox& selector);
// Deletes every item's form handle and leaves null in its place; the texts stay.
void releaseCopyHandles(ControlMgmt::ComboBox& selector);
// Appends an item with a handle of its own of the form; answers its index.
int addCopyItem(ControlMgmt::ComboBox& selector, const std::string& text, const DataMgmt::TaxFormHandle& form);
// The handle of the item at the index; null when there is none.
DataMgmt::TaxFormHandle* copyAt(ControlMgmt::ComboBox& selector, int index);
// The handle of the selected item; null when none is selected.
DataMgmt::TaxFormHandle* selectedCopy(ControlMgmt::ComboBox& selector);
// "Copy " and the number, from 1.
std::string copyLabel(int number);
// A form's menu name as a title: without a leading "-".
std::string formTitle(const std::string& menuName);

} // namespace UIMgmt
