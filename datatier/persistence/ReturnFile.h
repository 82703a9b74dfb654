#pragma once

#include <string>

#include "datatier/persistence/XmlLimits.h"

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
//     <imports>                                   (what the imports brought in)
//       <entry format="0" text="TXF Financial Data"/>
//       <entry format="6" text="140" description="First Bank" form="7" copy="1" field="39"/>
//     </imports>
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
//
// "imports" follows the returns when the store's import entry list holds
// anything (the lines Review Financial Imports lists, in order): each entry's
// format code, text, description, and the form, copy and field it is about
// (none for a heading or a note), as the return holds it when it is written:
// the copy's number then, and format 5 for a line of a copy deleted since
// its import (datatier/import/ImportRecord.h).
//
// "tax-year" is the tax year of the installation that wrote the file.
//
// The document ends with a digest of every byte before it, after the root
// element:
//   <?mavlet-digest sha256="<64 hexadecimal digits>"?>
// Reading checks it, so that a file changed since it was written is refused
// as damaged. Files written before digests were kept have none: they are
// read strictly all the same, and the reader says that nothing vouches for
// them, so that whoever opens one can say so.
//
// Reading is strict: an element where the format has none, an attribute an
// element does not take, text between the elements, a number that does not
// read, a copy, field, property or return given twice, or markup beyond
// kReturnLimits is refused with the line it stands on.
namespace PersistanceMgmt::ReturnFile {

// Depth, attributes per element and length of a text in a return file.
inline constexpr XmlDom::XmlLimits kReturnLimits{16, 32, std::size_t{1} << 20};

enum class Digest {
    Check,
    Ignore, // for reading the parser's own way through damaged documents
};

// The document of the store as a return of the tax year, with its digest;
// without a year, the installation's.
std::string writeDocument(const DataMgmt::TaxDataStore& store, int taxYear);
std::string writeDocument(const DataMgmt::TaxDataStore& store);

// The content followed by the digest line that ends a document.
std::string withDigest(std::string content);

// Fills a store that holds no return yet, and puts the document's tax year
// in the store's file record. Throws DamagedFile (DamagedFile.h), naming the
// source as damaged, for a document whose digest does not match or that the
// strict reading refuses; MavletException for one that is not a return file
// of this program, comes from a newer version, holds a return type the
// installation lacks (the text then says "... is not installed.") or a form
// or field it does not know. After a failure the store holds what was read
// before it and must be dropped. The store's change marks are cleared.
// Answers whether the document carried its digest.
bool readDocument(const std::string& document, DataMgmt::TaxDataStore& store, const std::string& sourceName,
                  Digest digest = Digest::Check);

// Whether the file (a Windows path) is a return file of this program, one
// that nothing but saving a return may write: a name with the extension of
// this year's or last year's returns, or, whatever its name, a
// password-protected return or a document whose root is a return's, however
// much comes before the root. Only a regular file is looked into, and the
// look never waits: a pipe or a device is no return file.
bool isReturnFile(const std::string& path);

} // namespace PersistanceMgmt::ReturnFile
