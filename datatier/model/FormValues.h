#pragma once

#include <cstddef>
#include <string>

#include "datatier/model/DataBodies.h"

namespace DataMgmt::Calculation {

// One copy of a form of a return, read and written by field id. Fields the
// form does not have (or a copy that does not exist) read as empty and take
// no value.
class FormValues {
public:
    FormValues(const TaxReturn& taxReturn, int formId, int copy = 1)
        : m_form(taxReturn.findCopy(formId, copy)) {}
    explicit FormValues(TaxFormPtr form) : m_form(std::move(form)) {}

    bool exists() const { return !m_form.isNull(); }
    // Whether a write changed a value.
    bool changed() const { return m_changed; }

    long amount(int fieldId) const;
    std::string text(int fieldId) const;
    bool isChecked(int fieldId) const;
    bool isEmpty(int fieldId) const { return text(fieldId).empty(); }
    template <std::size_t N> long sum(const int (&fieldIds)[N]) const {
        long total = 0;
        for (int id : fieldIds)
            total += amount(id);
        return total;
    }

    // Writes a calculated amount and answers the value the line holds
    // afterwards: the user's own when the field is overridden, carries its
    // itemized list or was imported. A 0 leaves the field empty.
    long set(int fieldId, long value);
    // The same for a line that shows 0 (a count, a worksheet line the
    // instructions say to enter 0 on).
    long setShowingZero(int fieldId, long value);
    void setText(int fieldId, const std::string& value);
    void setChecked(int fieldId, bool checked) { setText(fieldId, checked ? "X" : ""); }
    // For a line that was typed on in returns saved before it was figured as
    // the sum of a figured part and a typed part: a plain amount it holds
    // while both parts are empty (which its figure never leaves) is the
    // person's own, and moves to the typed part, so that figuring the line
    // again keeps it.
    void keepTypedAmount(int lineId, int figuredPartId, int typedPartId);

private:
    FormFieldPtr find(int fieldId) const;
    FormFieldPtr calculatedField(int fieldId) const;
    long store(int fieldId, long value, bool showZero);
    void storeText(FormField& field, const std::string& value);

    TaxFormPtr m_form;
    bool m_changed = false;
};

// The sum of a field over every copy of a form.
long sumOfCopies(const TaxReturn& taxReturn, int formId, int fieldId);

// Whose forms a return holds. A married couple's forms are kept in one
// return, each W-2, Schedule C and Schedule SE the taxpayer's or the
// spouse's. On a joint return both persons' forms count in the figures; on
// any other return the spouse is the other taxpayer, whose forms stay in
// the return, listed as the other taxpayer's, and count in none of its
// figures, until the two file jointly again.

// Whether the taxpayer information names a spouse (a name or a number).
bool namesSpouse(const TaxReturn& taxReturn);

// Whether the copy is the spouse's: a W-2 not marked as the taxpayer's, on
// a joint return or one that names a spouse (a return without a spouse has
// no one else's W-2); a Schedule C marked as the spouse's business; the
// spouse's Schedule SE (copy 2).
bool isSpousesForm(const TaxReturn& taxReturn, const TaxFormPtr& copy);

// Whether the spouse's forms count in the return's figures: on a joint
// return, and on one whose filing status is not chosen yet.
bool countsSpousesForms(const TaxReturn& taxReturn);

// Whether the copy is the other taxpayer's: the spouse's, on a return whose
// figures the spouse's forms do not count in.
bool isOtherTaxpayersForm(const TaxReturn& taxReturn, const TaxFormPtr& copy);

// The sum of a field over the copies of a form that count in the return's
// figures: all but the other taxpayer's.
long sumOfCountedCopies(const TaxReturn& taxReturn, int formId, int fieldId);

// Adds copies of a form up to the one asked for, when the calculation needs
// a form the return does not hold yet; false when the form cannot have it.
bool ensureCopy(TaxReturn& taxReturn, int formId, int copy);

} // namespace DataMgmt::Calculation
