#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace IOMgmt {

class FileNameImpl;

// A path of the Windows path space, as the data tier hands it out: kept and
// shown with "\" separators ("C:\Users\Pat\Mavlet\Returns\Untitled.m06");
// "/" given on input is taken as "\". The file system is reached through the
// implementation the installed IO factory makes.
class FileName {
public:
    explicit FileName(const std::string& path);
    FileName(const FileName& other);
    FileName& operator=(const FileName& other);
    virtual ~FileName();

    // -1 the full path; otherwise at most width characters, the middle folders
    // replaced by "...".
    std::string getDisplayName(int width) const;
    // The last component with its extension; "" for a folder ending with "\".
    std::string getShortName() const;
    // The folder part; with its trailing separator when asked. The full
    // display name without the short name equals the path with separator.
    std::string getDisplayPath(bool withSeparator) const;
    // The "file:" address the embedded browser loads the file from:
    // "C:\Install\images\a b.gif" is "file:///C:/Install/images/a%20b.gif".
    // Blanks, control and non-ASCII bytes and the characters that would end
    // the path ("%", "#", "?", quote) are written as "%" and two hex digits.
    std::string getURLName() const;

    bool fileExist() const;
    bool directoryExist() const;
    // The date of the file's last change (UTC); all 0 when it cannot be read.
    void getFileTimestamp(int& year, int& month, int& day) const;
    bool deleteFile() const;
    // Creates the folder the name stands for, with any missing folders above it.
    bool createDirectory() const;
    bool isThisWriteable(bool create) const;

    // Owned by the caller; null when the file cannot be opened. Output truncates.
    std::istream* makeInputStream() const;
    std::ostream* makeOutputStream() const;

    // Whether the name is a file of the kind, for the two-digit year yy:
    // 1112 another vendor's prior-year return (".tax20" + yy), 1113 a
    // donation-program data file (".d" + yy), or a folder holding such a
    // file. Extensions are compared without regard to case. Other kinds are
    // never matched.
    bool isFileType(int type, const std::string& yy) const;

    FileNameImpl* getImplementation() const { return m_impl.get(); }

private:
    std::unique_ptr<FileNameImpl> m_impl;
};

SMARTPOINTERS_DECLARE_PTR(FileNamePtr, FileName);

} // namespace IOMgmt
