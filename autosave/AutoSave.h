#pragma once

#include <ctime>

// Whether the open return is due to be saved by itself. AutoSave keeps the
// interval in minutes (-1: off), the calendar time at which the next save is
// due and a flag that suspends autosaving while a save or a print run must
// not be interrupted. It neither saves nor runs a timer: the program's
// autosave command asks isDue and saves.
//
// One instance, made on first use from the interval stored in the program
// configuration and deleted by freeInstance (the main frame frees it when it
// closes); a later use makes a new one. Every operation but isInitialized,
// isOff and freeInstance makes it first.
class AutoSave {
public:
    virtual ~AutoSave() = default;

    static void getInstance();
    static bool isInitialized();
    static int getInterval();
    // A new value is stored in the configuration, which is saved; a positive
    // one starts a new count-down. The current value changes nothing.
    static void setInterval(int minutes);
    // Ten minutes; answers the interval.
    static int enable();
    static void disable();
    static bool isSuspended();
    static bool setSuspended(bool suspended);
    // True when there is no instance or the interval is -1.
    static bool isOff();
    static void freeInstance();
    // The next save falls due one interval from now.
    static void restartTimer();
    // Off or suspended: false. Otherwise true once the due time has come,
    // and the next save then falls due one interval from now.
    static bool isDue();

private:
    AutoSave();
    static AutoSave& instance();

    bool m_suspended = false;
    int m_interval = -1;
    std::time_t m_dueTime = 0;
};

// Suspends autosaving for its own lifetime. A guard made while autosaving is
// already suspended leaves it suspended when it ends, so nested guards lift
// the suspension only with the outermost one.
class DisableAutoSave {
public:
    DisableAutoSave();
    DisableAutoSave(const DisableAutoSave&) = delete;
    DisableAutoSave& operator=(const DisableAutoSave&) = delete;
    virtual ~DisableAutoSave();

private:
    bool m_wasSuspended;
};
