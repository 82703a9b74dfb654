#pragma once

#include <iosfwd>
#include <string>

namespace IOMgmt {

// What a file name does with the file system. `FileName` holds one, made by
// the installed `IOFactory`.
class FileNameImpl {
public:
    virtual ~FileNameImpl() = default;

    virtual bool fileExist() = 0;
    // False, with the message to show, when the name part holds characters a
    // file name may not have.
    virtual bool isValidFileName(std::string& message) = 0;
    // Whether the file exists. The message is set for the case the caller
    // must refuse: a missing file when mustExist, an existing one otherwise.
    virtual bool fileExist2(bool mustExist, std::string& message) = 0;
    // Whether the file can be written: an existing file that is not read-only,
    // or a new file in its folder. With create a missing folder is made first.
    virtual bool isThisWriteable(bool create) = 0;

    virtual const std::string& getPath() const = 0;
    // Whether the folder the name stands in (or names) exists.
    virtual bool directoryExist() = 0;
    virtual bool createDirectory() = 0;
    virtual bool deleteFile() = 0;
    // Owned by the caller; null when the file cannot be opened.
    virtual std::istream* makeInputStream() = 0;
    virtual std::ostream* makeOutputStream() = 0;
    // A new implementation of the same kind for another path.
    virtual FileNameImpl* clone(const std::string& path) const = 0;
};

} // namespace IOMgmt
