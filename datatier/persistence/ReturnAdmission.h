#pragma once

#include <string>

namespace DataMgmt {
class TaxDataStore;
}
namespace UIBridgeMgmt {
class UserInterface;
}

// What a store read from its return file must pass before it is opened: a
// return of the tax year it is opened for, and a file that vouches for its
// contents or a person who accepts one that does not.
namespace PersistanceMgmt::ReturnAdmission {

// What the file is opened as: this year's return, or last year's return
// that this year's return starts from.
enum class Purpose { ThisYearsReturn, LastYearsReturn };

// The tax year a return opened for the purpose must be of.
int wantedTaxYear(Purpose purpose);

// Throws MavletException naming the file's tax year when the store read from
// the file holds a return of another year than the purpose wants; for
// last year's return opened as this year's, the text says how to start this
// year's return from it.
void requireTaxYear(const DataMgmt::TaxDataStore& store, Purpose purpose, const std::string& path);

// A file without a digest (the store's file record says unchecked) is opened
// only when the person, told that nothing shows whether it was changed,
// answers Yes. False: not to be opened (the answer was No). Throws
// MavletException when there is nobody to ask. A file with its digest, or a
// protected one, passes without a question.
bool admitUnchecked(const DataMgmt::TaxDataStore& store, Purpose purpose, UIBridgeMgmt::UserInterface* ui,
                    bool interactive, const std::string& path);

// Takes every value the file holds as its field takes an entry typed into
// it (its kind of value, a restricted list's choices, no negative amount in
// a typed line that cannot hold one), in the form the field keeps it. The
// rules that tie one line to another are left to typing and the error
// check: a saved return may hold such values (imported, overridden, typed
// in the other order) and opens with them unchanged. A value the field
// would refuse (a file edited by hand) is never used: interactive, it is
// left out, the store marked as changed, and the person told which values
// and why; otherwise MavletException names the first such field and the
// reason. A text longer than its field's width is cut to it, as the field's
// editor cuts what is typed or pasted into it, and the person is told.
// Where nobody is asked, what the person is to be told stays with the store
// (TaxDataStoreHandle::getOpeningNotice).
void admitValues(DataMgmt::TaxDataStore& store, UIBridgeMgmt::UserInterface* ui, bool interactive,
                 const std::string& path);

// What opening this year's return takes: its values as admitValues takes
// them, then its figures figured again before anything shows or prints
// them, since a file changed outside the program, or saved by a version
// that figured a line otherwise, may hold figures its entries do not give.
// The boxes of being 65 or older follow the dates of birth, as typing them
// does. Figures that come out otherwise mark the store as changed, and the
// person is told once which lines changed, in the same message as the
// values (or, where nobody is asked, the text stays with the store).
void admitReturn(DataMgmt::TaxDataStore& store, UIBridgeMgmt::UserInterface* ui, bool interactive,
                 const std::string& path);

} // namespace PersistanceMgmt::ReturnAdmission
