#pragma once
// A reply the journey's service holds back until the journey has seen what
// a person sees while the program waits for it (a wait window), so that the
// journey does not race the answer. The hold is bounded: an answer the
// journey never lets go goes out by itself after HoldBoundMs.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace journeys {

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

} // namespace journeys
