#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reading and replacing whole files so that nothing the program keeps can
// change or vanish silently. Paths are Windows-form paths of the platform's
// path space.
//
// Reading takes regular files only (a link to a device or a FIFO is
// refused before anything is read) and never more than a given size.
//
// Replacing writes a new file under a unique name beside its target,
// created exclusively and readable by the owner only, flushes it to the
// disk, moves it over the target in one step and flushes the folder, so a
// crash, a power failure, a full disk or a second writer leaves either the
// old file or the complete new one. A writer that fails removes its
// temporary file; one ended from outside (killed, or the power gone) leaves
// it beside the target, complete or not: leftTemporaries finds those.
namespace IOMgmt::SafeFiles {

enum class ReadStatus {
    Read,
    Missing,    // no such file
    Forbidden,  // the person may not read it
    NotRegular, // a folder, a device, a FIFO, a socket
    TooLarge,   // more bytes than the limit
    Failed,     // any other error
};

// Reads the whole file when it is a regular file of at most limit bytes.
ReadStatus readRegular(const std::string& path, std::size_t limit, std::string& bytes);

// The file's permissions when the program creates it: owner only.
constexpr unsigned kOwnerOnly = 0600;

// Moves the written temporary file over the target; true when done.
using ReplaceStep = std::function<bool(const std::string& temporary, const std::string& target)>;

// A new file being written in place of its target. Until commit succeeds
// the target is untouched; the temporary file is removed when this object
// ends uncommitted.
class ReplacingFile {
public:
    // Creates the temporary file; the target's folder is made when missing
    // if asked, else a missing folder fails.
    explicit ReplacingFile(const std::string& target, bool makeFolder = false);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    bool isOpen() const { return m_descriptor >= 0; }
    // The temporary file's Windows path ("" when it could not be made).
    const std::string& getTemporaryPath() const { return m_temporary; }

    // Appends bytes; false (and every later step fails) on any error.
    bool write(std::string_view bytes);
    // The file as a stdio stream, for writers that print; owned here, and
    // closed by commit. Null when the file is not open.
    std::FILE* stream();

    // Flushes the file to the disk and moves it over the target, then
    // flushes the folder. False when any step failed: the target is then as
    // it was and the temporary file is gone. A read-only target or a folder
    // of the target's name is never replaced.
    bool commit();
    bool commit(const ReplaceStep& replace);

    // The system's error number of the first step that failed (errno); 0
    // when none failed or the failure had none.
    int error() const { return m_error; }

private:
    bool closeWritten();
    void discard();
    void noteError(int error);

    std::string m_target;
    std::string m_temporary;
    int m_descriptor = -1;
    std::FILE* m_stream = nullptr;
    bool m_failed = false;
    int m_error = 0;
};

// Writes the bytes over the target through a ReplacingFile, making its
// folder when missing; false when any step failed, leaving the old file.
bool writeReplacing(const std::string& target, std::string_view bytes);
// The same, giving the error number of the step that failed (0 when written).
bool writeReplacing(const std::string& target, std::string_view bytes, int& error);
// Copies a regular file over the target through a ReplacingFile, piece by
// piece; false when any step failed, leaving the old file.
bool copyReplacing(const std::string& source, const std::string& target);

// A temporary file that a writer ended from outside left beside its target.
struct LeftTemporary {
    std::string path; // Windows path
    // Written after the target was last replaced: it holds what was to
    // replace the target's contents, in whole or in part.
    bool newerThanTarget = false;
};

// The temporary files left beside the target, oldest first. Only their
// contents tell whether they are complete; the target's owner judges them
// while it holds the target's writer lock (FileLock), so that none of them
// is being written.
std::vector<LeftTemporary> leftTemporaries(const std::string& target);
// Moves a left temporary file judged complete over its target, as commit
// does; false, with both files as they were, when it could not.
bool finishReplacing(const std::string& temporary, const std::string& target);

} // namespace IOMgmt::SafeFiles
