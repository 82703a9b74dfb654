#pragma once

#include <string>

namespace ImportMgmt {

// A folder of its own inside the user's temporary folder for what a
// conversion library writes: made for its owner only, and removed with
// everything in it when the object goes, so converted data (amounts,
// names, identity numbers) never stays behind in the clear.
//
// A program stopped while it converts (killed, or its machine turned off)
// cannot remove its folder: the next start does (removeLeftOvers). A folder
// is known as a conversion's by its name, by being a folder (not a link) of
// the person's own, and by what it holds: the mark the folder is made with,
// which the converting program keeps locked while it lives, or, in a folder
// made before folders were marked, only the converter's files.
class ConversionFolder {
public:
    ConversionFolder();
    ~ConversionFolder();
    ConversionFolder(const ConversionFolder&) = delete;
    ConversionFolder& operator=(const ConversionFolder&) = delete;

    // In Windows form with a trailing "\"; empty when none could be made.
    const std::string& path() const { return m_path; }
    // The temporary folder it was made in (or was to be), for messages.
    const std::string& parent() const { return m_parent; }

    // Removes, from the temporary folder, the folders of conversions whose
    // program no longer runs; how many it removed. Nothing else is touched:
    // a folder of another name, a link, another user's folder, a folder
    // holding anything a conversion does not write, or one whose conversion
    // still runs (in this program or in another copy of it) stays.
    static int removeLeftOvers();

private:
    std::string m_parent;
    std::string m_path;
    // The mark's open file, locked while the folder is in use; -1 for none.
    int m_mark = -1;
};

} // namespace ImportMgmt
