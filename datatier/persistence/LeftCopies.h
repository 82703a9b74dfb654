#pragma once

#include <string>

#include "datatier/persistence/ReturnCipher.h"

// What a save of a return file that was ended from outside (the program
// killed, the power gone) left beside the file: the new return it was
// writing, under the temporary name a writer gives it ("<name>.~<16
// hexadecimal digits>.tmp", IOMgmt::SafeFiles), whole or cut short. Only
// regular files of that name beside the return are looked at, and only while
// no writer is at work on the return: a writer at work holds its locks.
namespace PersistanceMgmt::LeftCopies {

// The newest copy left beside a return file that is newer than the file and
// reads as a whole return.
struct NewerCopy {
    std::string path; // Windows path; "" when there is none
    // A protected copy that the file's key does not open (it was sealed with
    // another password, or the file has none): only its header could be
    // checked, and it is whole only once its own password opens it.
    bool needsItsPassword = false;
};

// Removes each copy left beside the file that is cut short, older than the
// file, or passed over by a newer one, and answers the newest whole copy
// newer than the file, which stays where it is. The key is the one the file
// was opened with (none for a plain file): a protected copy sealed with it
// is checked whole. Nothing is touched, and nothing answered, while another
// writer holds the file.
NewerCopy settle(const std::string& path, const ReturnKey& key);

// Moves the copy over the file, when the copy is still newer than the file;
// false, with both as they were, when it is not or could not be moved.
bool takeOver(const std::string& copy, const std::string& path);

// Removes a copy left beside the file.
void discard(const std::string& copy, const std::string& path);

} // namespace PersistanceMgmt::LeftCopies
