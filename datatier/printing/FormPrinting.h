#pragma once

// What printing asks of a return and its forms beside the handles: which
// forms go into a printed return, whether a form is final, and the filing
// layout of a form copy (its pages and where each field's value is
// printed on them).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/base/Primitives.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/SequenceIter.h"

namespace DataMgmt {
class TaxFormHandle;
class TaxReturnHandle;
} // namespace DataMgmt

namespace DataPrintMgmt {

// Where one field's value is printed on a filing-layout page. Coordinates
// are page units (hundredths of an inch from the paper's top-left corner).
class FieldPrintingDesc {
public:
    struct Definition {
        std::int16_t x = 0;
        std::int16_t y = 0;
        // Bits 0-1 alignment (0 left, 1 right, 2 centred), bit 2 check box,
        // bits 8-15 point size (0: 10 points).
        std::int32_t attributes = 0;
        std::int16_t id2 = 0;
        std::int16_t id3 = 0;
        std::string valueString;
        std::uint16_t displayLength = 0;
        int fieldId = 0;
    };

    explicit FieldPrintingDesc(Definition definition) : m_definition(std::move(definition)) {}
    virtual ~FieldPrintingDesc() = default;

    std::int16_t getXCoord() const { return m_definition.x; }
    std::int16_t getYCoord() const { return m_definition.y; }
    std::int32_t getAttributes() const { return m_definition.attributes; }
    std::int16_t getID2() const { return m_definition.id2; }
    std::int16_t getID3() const { return m_definition.id3; }
    const std::string& getValueString() const { return m_definition.valueString; }
    std::uint16_t getDisplayLength() const { return m_definition.displayLength; }
    Primitives::MVImmutableIdentifier getFieldId() const { return m_definition.fieldId; }

private:
    Definition m_definition;
};

SMARTPOINTERS_DECLARE_PTR(FieldPrintingDescPtr, FieldPrintingDesc);

class FieldPrintingDescIter : public DataMgmt::SequenceIter<FieldPrintingDescPtr> {
public:
    using SequenceIter::SequenceIter;
    const FieldPrintingDescPtr& getFieldPrintingDesc() const {
        return current("FieldPrintingDescIter", "getFieldPrintingDesc");
    }
};

// One page of a form's filing layout: the page description file, the
// page's name in it and the fields printed on it.
class FormPagePrintingDesc {
public:
    FormPagePrintingDesc(IOMgmt::FileNamePtr file, std::string name, std::vector<FieldPrintingDescPtr> fields)
        : m_file(std::move(file)), m_name(std::move(name)), m_fields(std::move(fields)) {}
    virtual ~FormPagePrintingDesc() = default;

    IOMgmt::FileNamePtr getHDLFileName() const { return m_file; }
    const std::string& getHDLName() const { return m_name; }
    FieldPrintingDescIter getFieldPrintingDescriptors() const { return FieldPrintingDescIter(m_fields); }

private:
    IOMgmt::FileNamePtr m_file;
    std::string m_name;
    std::vector<FieldPrintingDescPtr> m_fields;
};

SMARTPOINTERS_DECLARE_PTR(FormPagePrintingDescPtr, FormPagePrintingDesc);

class FormPagePrintingDescIter : public DataMgmt::SequenceIter<FormPagePrintingDescPtr> {
public:
    using SequenceIter::SequenceIter;
    const FormPagePrintingDescPtr& getFormPagePrintingDesc() const {
        return current("FormPagePrintingDescIter", "getFormPagePrintingDesc");
    }
};

// What a print list holds.
enum ePrintListContents { kFormsToFile = 0, kSupportingForms = 1, kFormsForRecords = 2 };

// The forms of the return in the order of its forms: with kFormsToFile
// those with a copy the return files (isFiled), with kSupportingForms those
// with a copy printed beside them (isSupporting), with kFormsForRecords
// those with a copy the return files or holds for one's records
// (isHeldForRecords). The flag is accepted for the callers' sake.
DataMgmt::TaxFormDescHandleIter getFormsToPrint(const DataMgmt::TaxReturnHandle& taxReturn, bool flag,
                                                int contents);

// Whether the copy holds entries of its own: a value in a field that is not
// carried from another form, not hidden and not the program's own box (a
// W-2 added and left empty holds only the employee's name and its box
// saying whose it is). Form 1040 holds entries with any value.
bool holdsEntries(const DataMgmt::TaxFormHandle& copy);
// Whether the return files the copy: it holds entries, has a filing layout,
// and the 2006 instructions ask for it with these figures. Schedule A only
// when the return itemizes; Schedule B only with taxable interest or
// ordinary dividends over $1,500, excludable savings bond interest, or a
// foreign account or trust; Schedule SE only with net earnings from
// self-employment of $400 or more; Form 8812 only with an additional child
// tax credit; California Form 540 never, as the program cannot fill the
// whole form. Never the other taxpayer's copy (the spouse's W-2, business
// or Schedule SE kept in a return that is not filed jointly): it is no part
// of this return.
bool isFiled(const DataMgmt::TaxFormHandle& copy);
// Whether the copy prints with the supporting forms: it holds entries, and
// the form is a worksheet or statement without a filing layout, or a form
// the program fills only in part (California Form 540); never the other
// taxpayer's copy.
bool isSupporting(const DataMgmt::TaxFormHandle& copy);
// Whether the copy holds an entry of the person's own: a value typed in,
// imported or put over a figure, in a field the program neither figures
// nor carries from another form, that is not hidden and not the program's
// own box.
bool holdsOwnEntries(const DataMgmt::TaxFormHandle& copy);
// Whether the copy is kept in the copy for one's records though the return
// does not file it: a form with a filing layout that holds entries of the
// person's own which the 2006 instructions do not ask for (Schedule A of a
// return that takes the standard deduction, Schedule B of $1,500 or less).
// It prints marked not for filing (isNotForFiling). Never the other
// taxpayer's copy, nor a form the program never files (California Form
// 540, a supporting form), nor a form holding only figures the program put
// in (a Schedule SE of a business with a loss).
bool isHeldForRecords(const DataMgmt::TaxFormHandle& copy);
// Whether the copy prints in a whole return: filed or supporting. A copy
// of neither (a Schedule A of a return that takes the standard deduction,
// an empty copy) is left out; the copy for one's records adds the copies
// held for it (isHeldForRecords).
bool isPrintedWithReturn(const DataMgmt::TaxFormHandle& copy);
// Whether the copy, printed, must say it is not for filing: it holds
// figures in a filing layout that the return does not file (a schedule its
// figures do not ask for, the other taxpayer's copy), so that no line of it
// sends the reader to a line that shows another amount.
bool isNotForFiling(const DataMgmt::TaxFormHandle& copy);

// False for a form the taxing authority has not yet approved in its final
// version (a draft). The installation's list of draft forms is empty unless
// markFormDraft changes it; the kind is accepted for the callers' sake.
bool formAccepted(const DataMgmt::TaxReturnHandle& taxReturn,
                  const Primitives::MVImmutableFormIdentifier& formId, int kind);
void markFormDraft(int formId, bool draft);

// Whether the form has a filing layout.
bool isFilingSupported(const DataMgmt::TaxFormHandle& form);
// The filing-layout pages of the form copy with its current values; none
// for a form without a filing layout.
FormPagePrintingDescIter getPagePrintingDescriptors(const DataMgmt::TaxFormHandle& form);
// Page 1 always prints; a later page only when one of its fields has a
// value (1-based).
bool pageShouldPrint(const DataMgmt::TaxFormHandle& form, int page);
// The filing-layout pages of the copy that print: every page, or those
// that print and hold data (pageShouldPrint, and the copy has data).
int countFilingPages(const DataMgmt::TaxFormHandle& form, bool allPages);

// The line that names a printed form on each of its pages:
// "Form 1040 \x97 U.S. Individual Income Tax Return \x97 2006".
std::string getFormCaption(const DataMgmt::TaxFormHandle& form);

// The text of the form copy's two-dimensional barcode: "<form>.<copy>:"
// followed by the text given.
std::string get2DBarcodeText(const DataMgmt::TaxReturnHandle& taxReturn,
                             const Primitives::MVImmutableFormIdentifier& formId, int copy,
                             const std::string& text);

} // namespace DataPrintMgmt
