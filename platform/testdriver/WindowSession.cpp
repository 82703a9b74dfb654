#include "platform/testdriver/WindowSession.h"

#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowDriverInternal.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace testdriver {

namespace {

// Timers fall due on the session's virtual clock; each time one does, the
// program gets to run.
class TimerClockListener final : public ClockListener {
public:
    std::optional<std::uint64_t> nextDue() const override { return win32::user::nextTimerDue(); }
    void reached(std::uint64_t) override { runUntilIdle(); }
};

class WindowSessionPart final : public SessionPart {
public:
    WindowSessionPart() : m_session(Session::active()) { m_session->clock().addListener(&m_timers); }
    ~WindowSessionPart() override {
        m_session->clock().removeListener(&m_timers);
        // The windows go while the session still stands.
        win32::user::resetWindowSystem();
    }

private:
    Session* m_session;
    TimerClockListener m_timers;
};

void ensureSessionPart() {
    if (Session* session = Session::active())
        session->part<WindowSessionPart>();
}

class FreshWindowSystem final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { reset(); }
    static void reset() {
        win32::user::resetWindowSystem();
        win32::user::setTimersFail(false);
        forgetAnswers();
    }
};

} // namespace

bool installWindowDriver() {
    static const bool installed = [] {
        win32::user::setModalHandler(&scriptedModals());
        win32::user::setWaitHandler([] {
            ADD_FAILURE() << "The program waits for input that no test gives (GetMessageA found nothing to "
                             "retrieve); WM_QUIT is posted to end its loop";
            PostQuitMessage(0);
        });
        win32::user::setTimerStartedHook(ensureSessionPart);
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWindowSystem);
        return true;
    }();
    return installed;
}

void runUntilIdle() {
    ensureSessionPart();
    win32::user::pumpUntilIdle();
}

void advanceClock(std::uint64_t milliseconds) {
    Session* session = Session::active();
    if (!session) {
        ADD_FAILURE() << "advanceClock needs a test session";
        return;
    }
    ensureSessionPart();
    session->clock().advance(milliseconds);
    runUntilIdle();
}

} // namespace testdriver
