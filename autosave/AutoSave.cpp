/*
 * Answers whether an automatic save is due by comparing the clock with a due time kept in one
 * shared object. The static calls reach it through instance(), whose first use reads the interval
 * from the configuration; later changes go to both the object and the configuration.
 */
#include "autosave/AutoSave.h"

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "platform/win32/kernel/CrtTime.h"

namespace {

AutoSave* theAutoSave = nullptr;

DataMgmt::MavletConfiguration& configuration() {
    return DataMgmt::MavletConfiguration::getInstance();
}

} // namespace

// The due time starts at the moment of creation, so an interval of 0 read
// from the configuration is due at the first check, as it is once set.
AutoSave::AutoSave()
    : m_interval(configuration().getIntegerProperty(ui_prop_autosave_cycle, -1)),
      m_dueTime(crt::time(nullptr)) {}

AutoSave& AutoSave::instance() {
    if (theAutoSave == nullptr) {
        // The pointer is set before restartTimer runs, because restartTimer calls instance()
        // itself and would recurse without end on a null pointer.
        theAutoSave = new AutoSave();
        if (theAutoSave->m_interval > 0)
            restartTimer();
    }
    return *theAutoSave;
}

void AutoSave::getInstance() {
    instance();
}

bool AutoSave::isInitialized() {
    return theAutoSave != nullptr;
}

int AutoSave::getInterval() {
    return instance().m_interval;
}

void AutoSave::setInterval(int minutes) {
    AutoSave& self = instance();
    if (minutes == self.m_interval)
        return;
    self.m_interval = minutes;
    configuration().setIntegerProperty(ui_prop_autosave_cycle, minutes);
    configuration().save(0);
    if (minutes > 0)
        restartTimer();
}

int AutoSave::enable() {
    setInterval(10);
    // Saves even when the interval was already 10 and setInterval returned early.
    configuration().save(0);
    return getInterval();
}

void AutoSave::disable() {
    setInterval(-1);
    configuration().save(0);
}

bool AutoSave::isSuspended() {
    return instance().m_suspended;
}

bool AutoSave::setSuspended(bool suspended) {
    instance().m_suspended = suspended;
    return true;
}

bool AutoSave::isOff() {
    return theAutoSave == nullptr || theAutoSave->m_interval == -1;
}

void AutoSave::freeInstance() {
    delete theAutoSave;
    theAutoSave = nullptr;
}

void AutoSave::restartTimer() {
    AutoSave& self = instance();
    self.m_dueTime = crt::time(nullptr) + static_cast<std::time_t>(self.m_interval) * 60;
}

bool AutoSave::isDue() {
    // Made before isOff is asked: isOff answers true without an instance, so a stored positive
    // interval would otherwise never begin to count.
    instance();
    if (isOff() || isSuspended())
        return false;
    if (crt::time(nullptr) < instance().m_dueTime)
        return false;
    // Counts from this check, not from the old due time, so a late check yields one save and not
    // several in a row.
    restartTimer();
    return true;
}

DisableAutoSave::DisableAutoSave() : m_wasSuspended(AutoSave::isSuspended()) {
    AutoSave::setSuspended(true);
}

DisableAutoSave::~DisableAutoSave() {
    if (!m_wasSuspended)
        AutoSave::setSuspended(false);
}
