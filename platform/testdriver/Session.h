#pragma once

// A fresh platform for one test. The session makes a temporary root, points
// the user's folders ($XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_CACHE_HOME,
// $XDG_RUNTIME_DIR) into it, so that the settings folder with its registry
// store and profile is new and empty, and writes a settings file that maps
// C: to a folder there holding C:\WINDOWS, C:\TEMP and the program folder
// C:\Program Files\Mavlet (module path C:\Program Files\Mavlet\Mavlet.exe).
// It installs the virtual clock, makes C:\ current, empties the command line
// and saves the resource table. The destructor puts all of it back (resources
// registered during the test are forgotten) and removes the root: nothing of
// one test reaches the next.
//
// Later parts of the driver keep their own per-test state as session parts
// (part<T>()), made on first use and destroyed, newest first, before the
// session restores the platform.
//
// One session at a time; everything runs on the test's thread.

#include "platform/testdriver/Clock.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testdriver {

class SessionPart {
public:
    virtual ~SessionPart() = default;
};

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The session now running, nullptr when none.
    static Session* active();

    // The temporary root (POSIX).
    const std::string& root() const { return m_root; }
    // The POSIX folder a drive letter is mapped to ("" when not mapped).
    std::string driveRoot(char drive) const;
    // Maps another drive letter to a new empty folder under the root and
    // answers that folder.
    std::string mapDrive(char drive);
    // Maps a Windows folder to a POSIX folder (created when missing).
    void mapFolder(std::string_view windowsFolder, const std::string& posixFolder);

    // Sets an entry of the platform settings and reloads them.
    void setSetting(std::string_view section, std::string_view key, std::string_view value);

    // The program's module path and its arguments (Windows-1252).
    void setModulePath(std::string_view windowsPath);
    void setCommandLine(std::vector<std::string> arguments);

    Clock& clock() { return m_clock; }

    // The session's part of type T (default-constructible, derived from
    // SessionPart), made on first use.
    template <class T> T& part() {
        if (SessionPart* found = findPart(partKey<T>()))
            return static_cast<T&>(*found);
        auto made = std::make_unique<T>();
        T& result = *made;
        addPart(partKey<T>(), std::move(made));
        return result;
    }

    // Runs at the end of the session, newest first, before the parts go.
    void addCleanup(std::function<void()> cleanup);

private:
    template <class T> static const void* partKey() {
        static const char key = 0;
        return &key;
    }
    SessionPart* findPart(const void* key) const;
    void addPart(const void* key, std::unique_ptr<SessionPart> part);
    void begin();
    void writeSettings();
    void restore();

    struct State;

    std::string m_root;
    Clock m_clock;
    std::unique_ptr<State> m_state;
    std::vector<std::pair<const void*, std::unique_ptr<SessionPart>>> m_parts;
    std::vector<std::function<void()>> m_cleanups;
};

} // namespace testdriver
