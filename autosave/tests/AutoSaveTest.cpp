/*
 * Tests AutoSave on the test session's clock, with a configuration whose writes are counted. The
 * fixture connects the configuration to its bridge before a test body runs and frees both
 * singletons afterwards, so no instance carries over. Tests move time with advanceSeconds instead
 * of waiting, and read back through storedInterval what was really stored.
 */
#include <gtest/gtest.h>

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/Session.h"
#include "autosave/AutoSave.h"

namespace {

using DataMgmt::MavletConfiguration;

// The user's settings file, counting how often it is written.
class CountingBridge : public PersistanceMgmt::PersistanceBridge {
public:
    void writeConfiguration(const PersistanceMgmt::Settings& settings) override {
        // Counts the write and still passes it on, so that storedInterval can find the value
        // later.
        ++writes;
        PersistanceBridge::writeConfiguration(settings);
    }
    int writes = 0;
};

class AutoSaveTest : public ::testing::Test {
protected:
    AutoSaveTest() { MavletConfiguration::initInstance(&m_bridge); }
    // AutoSave and the configuration are static objects that outlive a fixture unless freed here.
    // This body runs before the members are destroyed, so m_bridge still exists while the
    // configuration that was given its address is freed.
    ~AutoSaveTest() override {
        AutoSave::freeInstance();
        MavletConfiguration::freeInstance();
    }

    // The configuration as the next start of the program reads it.
    int storedInterval() {
        CountingBridge reader;
        // Dropping the configuration in memory forces a fresh read through a second bridge, which
        // leaves m_bridge's count alone. The default of -99 tells a missing value from a stored
        // -1. The AutoSave instance is untouched throughout.
        MavletConfiguration::freeInstance();
        MavletConfiguration::initInstance(&reader);
        const int interval =
            MavletConfiguration::getInstance().getIntegerProperty(ui_prop_autosave_cycle, -99);
        MavletConfiguration::freeInstance();
        MavletConfiguration::initInstance(&m_bridge);
        return interval;
    }

    void advanceSeconds(int seconds) {
        // The clock advances in milliseconds: 60 seconds become 60000.
        m_session.clock().advance(static_cast<std::uint64_t>(seconds) * 1000);
    }

    testdriver::Session m_session;
    CountingBridge m_bridge;
};

TEST_F(AutoSaveTest, WithNoStoredIntervalItIsOffAndNeverDue) {
    // Asking whether it exists or is off does not bring it into being.
    EXPECT_FALSE(AutoSave::isInitialized());
    EXPECT_TRUE(AutoSave::isOff());
    EXPECT_FALSE(AutoSave::isInitialized());

    EXPECT_FALSE(AutoSave::isDue());
    EXPECT_TRUE(AutoSave::isInitialized());
    EXPECT_EQ(AutoSave::getInterval(), -1);
    EXPECT_TRUE(AutoSave::isOff());
    EXPECT_FALSE(AutoSave::isSuspended());
    advanceSeconds(24 * 3600);
    EXPECT_FALSE(AutoSave::isDue());
    EXPECT_EQ(m_bridge.writes, 0);
}

TEST_F(AutoSaveTest, ANewIntervalIsStoredAndTheFirstSaveFallsDueThatManyMinutesLater) {
    AutoSave::setInterval(-1);
    EXPECT_EQ(m_bridge.writes, 0) << "the current value changes nothing";

    AutoSave::setInterval(5);
    EXPECT_EQ(m_bridge.writes, 1);
    EXPECT_EQ(storedInterval(), 5);
    EXPECT_FALSE(AutoSave::isOff());

    // After 299 of 300 seconds it is not yet due; one more second makes now equal to the due time,
    // which already counts as due.
    advanceSeconds(5 * 60 - 1);
    EXPECT_FALSE(AutoSave::isDue());
    advanceSeconds(1);
    EXPECT_TRUE(AutoSave::isDue());
    // Each true answer moves the due time one interval ahead of now.
    EXPECT_FALSE(AutoSave::isDue());
    advanceSeconds(5 * 60);
    EXPECT_TRUE(AutoSave::isDue());

    AutoSave::setInterval(5);
    EXPECT_EQ(m_bridge.writes, 1);
}

TEST_F(AutoSaveTest, AStoredPositiveIntervalStartsTheCountDownWhenItIsMade) {
    MavletConfiguration::getInstance().setIntegerProperty(ui_prop_autosave_cycle, 3);
    // The hour passes before isDue makes the instance, so the due time is 3600 + 180 seconds after
    // the test's start.
    advanceSeconds(3600);
    EXPECT_FALSE(AutoSave::isDue()) << "counted from the first use, not from the stored value";
    advanceSeconds(3 * 60);
    EXPECT_TRUE(AutoSave::isDue());
}

TEST_F(AutoSaveTest, AnIntervalOfZeroIsOnAndDueAtEveryCheck) {
    // The due time stays at the moment of creation, and each restart adds 0 minutes, so now is
    // never before it.
    AutoSave::setInterval(0);
    EXPECT_FALSE(AutoSave::isOff());
    EXPECT_EQ(storedInterval(), 0);
    EXPECT_TRUE(AutoSave::isDue());
    EXPECT_TRUE(AutoSave::isDue());
}

TEST_F(AutoSaveTest, EnableAndDisableStoreTenMinutesAndOff) {
    EXPECT_EQ(AutoSave::enable(), 10);
    EXPECT_EQ(storedInterval(), 10);
    EXPECT_FALSE(AutoSave::isOff());
    AutoSave::disable();
    EXPECT_EQ(storedInterval(), -1);
    EXPECT_TRUE(AutoSave::isOff());
}

TEST_F(AutoSaveTest, GuardsSuspendItUntilTheOutermostEnds) {
    AutoSave::setInterval(1);
    // The save is already due before the first guard is made. While suspended, isDue returns
    // before it restarts the count, so the due time stays in the past for the last check.
    advanceSeconds(60);
    {
        DisableAutoSave outer;
        EXPECT_FALSE(AutoSave::isDue());
        {
            DisableAutoSave inner;
            EXPECT_TRUE(AutoSave::isSuspended());
        }
        EXPECT_TRUE(AutoSave::isSuspended()) << "the inner guard found it suspended and leaves it so";
        EXPECT_FALSE(AutoSave::isDue());
    }
    EXPECT_FALSE(AutoSave::isSuspended());
    EXPECT_TRUE(AutoSave::isDue()) << "a save that fell due while suspended is made afterwards";
}

TEST_F(AutoSaveTest, ANewInstanceAfterFreeStartsUnsuspendedFromTheStoredInterval) {
    AutoSave::setInterval(7);
    AutoSave::setSuspended(true);
    AutoSave::freeInstance();
    EXPECT_FALSE(AutoSave::isInitialized());
    // Off here means only that no instance exists: the 7 is still in the configuration, and
    // getInterval below makes a new instance from it. The suspended flag was held in the deleted
    // object alone and is lost.
    EXPECT_TRUE(AutoSave::isOff());
    EXPECT_EQ(AutoSave::getInterval(), 7);
    EXPECT_FALSE(AutoSave::isSuspended());
}

} // namespace
