#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CWnd;

namespace ImportMgmt {

// The window that shows how far the import of a file has come while the
// import goes on: the file's name, how much of it was read, then how much
// was written into the return, and Cancel, which stops the reading. The
// import runs on the program's one thread; each time it reports, the
// program answers what waits meanwhile (the window's painting and its
// Cancel, the window manager's questions), as printing's status window
// does. The window the import was started from is disabled while it runs,
// so nothing else changes the return meanwhile.
class ImportProgress {
public:
    // Shows the window for the file (its name as the person chose it).
    explicit ImportProgress(const std::string& fileName);
    // Closes the window and enables the one it disabled.
    ~ImportProgress();
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    // How far the reading has come: read bytes of size. False when the
    // reading is to stop: Cancel was pressed, or the program is ending.
    bool reading(std::uint64_t read, std::uint64_t size);
    // How far the writing into the return has come; it cannot be stopped,
    // so Cancel goes.
    void writing(std::size_t written, std::size_t count);

    // The texts the window shows.
    static std::string readingText(std::uint64_t read, std::uint64_t size);
    static std::string writingText(std::size_t written, std::size_t count);

private:
    class Window;

    // Shows the text (at most every tenth of a second, and at once when
    // `now`), then lets the program answer what waits. False when the
    // program is ending.
    bool show(const std::string& text, bool now);

    std::unique_ptr<Window> m_window;
    CWnd* m_disabled = nullptr;
    unsigned long m_shownAt = 0;
    bool m_ending = false;
};

} // namespace ImportMgmt
