#pragma once
// Journeys through a request the program makes of a service the journey
// runs on 127.0.0.1: what the person sees while the program waits for the
// service, and when its answer is trouble.

#include "journeys/Journey.h"

#include "TestPeers.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace journeys {

// What the program says when a service cannot be reached, and when it
// answers HTTP 500.
inline constexpr char Refused[] = "Mavlet is unable to connect to the server.";
inline constexpr char Failed[] = "Internal Server Error";

// A reply the journey's service holds back until the journey has seen what
// a person sees while the program waits for it (a wait window), so that the
// journey does not race the answer. The hold is bounded: an answer the
// journey never lets go goes out by itself after HoldBoundMs.
class HeldReply {
public:
    static constexpr int HoldBoundMs = 30000;

    HeldReply() = default;
    HeldReply(const HeldReply&) = delete;
    HeldReply& operator=(const HeldReply&) = delete;

    // For the service's exchange (its beforeReply): waits until released.
    std::function<void()> gate() const {
        return [state = m_state] {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->changed.wait_for(lock, std::chrono::milliseconds(HoldBoundMs),
                                    [&] { return state->released; });
        };
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->released = true;
        }
        m_state->changed.notify_all();
    }
    ~HeldReply() { release(); }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class ServiceJourney : public Journey {
protected:
    static std::string address(std::uint16_t port, const std::string& path) {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }

    // An exchange of the service, its answer held by `hold`.
    static onlinetest::Exchange held(const std::string& reply, HeldReply& hold) {
        onlinetest::Exchange exchange{reply};
        exchange.waitForClientMilliseconds = 150000; // the person first starts the program and finds the page
        exchange.beforeReply = hold.gate();
        return exchange;
    }

    // The wait window shows while the service holds its answer: seen, its
    // picture taken, and the answer let go.
    void seeTheWaitWindow(const std::string& title, HeldReply& hold, const std::string& step) {
        const auto waiting = x().waitForWindow(title, WaitMs);
        EXPECT_TRUE(waiting) << "no wait window \"" << title << "\"";
        screenshot(step);
        hold.release();
    }

    // While the box tells the trouble, the wait window behind it still says
    // what the program does.
    void expectTheWaitWindowSays(const std::string& title, const std::string& text) {
        const auto waiting = x().waitForWindow(title, 0);
        ASSERT_TRUE(waiting) << "the wait window went before its trouble was told";
        EXPECT_THAT(describe(*waiting).texts(), ::testing::HasSubstr(text));
    }
};

} // namespace journeys
