#pragma once

#include <string>

namespace DataMgmt {
class TaxDataStore;
}

// The return file: one XML document (UTF-8) holding the returns of a data
// store, stored as it stands or sealed with the store's password (see
// ReturnCipher.h).
//
//   <mavlet-return format="1" tax-year="2006">
//     <return type="1" abbreviation="us">
//       <property key="CURRENT_TOPIC_PATH" text="/Federal;1/..."/>
//       <property key="ui_prop_form_copy" number="1"/>
//       <form id="52" copy="1">
//         <property key="formprop_import_source" number="3"/>   (the copy's client properties)
//         <field id="10" value="52000" imported="1"/>
//         <field id="169" value="1200" itemized="1" carried="1" list-title="Estimates">
//           <item title="April" cents="60000"/>
//         </field>
//       </form>
//     </return>
//   </mavlet-return>
//
// Returns come in type order, forms in the installation's order, every copy
// of a form in copy order (an empty copy too, so that copy numbers are
// kept). A field is written when it has a value, a mark or a list; its marks
// are "overridden", "imported", "lly" (loaded from last year's return),
// "tentative", "itemized" and "carried" (the list's total is the value),
// each "1" when set. Interview state lives in the return's properties. A
// text holding a character XML cannot carry (a control character other
// than tab, line feed and carriage return) is written as hexadecimal bytes
// in an attribute of the same name with "-hex" appended ("value-hex").
namespace PersistanceMgmt::ReturnFile {

std::string writeDocument(const DataMgmt::TaxDataStore& store);

// Fills a store that holds no return yet. Throws MavletException, naming
// the source, for a document that is not a return file of this program,
// that is damaged, that holds a return type the installation lacks (the text
// then says "... is not installed.") or a form or field it does not know.
// The store's change marks are cleared.
void readDocument(const std::string& document, DataMgmt::TaxDataStore& store, const std::string& sourceName);

} // namespace PersistanceMgmt::ReturnFile
