#pragma once
#include <mutex>
#include <utility>
#include <vector>

namespace orv::input_system_pc {

// What the window procedure hands a window-fed device between two frames. Posting may happen on
// any thread. The frame takes the whole queue at once and delivers it without the lock, so that
// whatever is posted meanwhile (by a listener, or another thread) waits for the next frame
// instead of blocking.
template <class T>
class PendingQueue {
public:
    void post(T value) {
        std::lock_guard guard(m_lock);
        m_pending.push_back(std::move(value));
    }

    // Everything posted so far, in arrival order; the queue is empty afterwards.
    std::vector<T> take() {
        std::vector<T> taken;
        std::lock_guard guard(m_lock);
        taken.swap(m_pending);
        return taken;
    }

private:
    std::mutex m_lock;
    std::vector<T> m_pending;
};

}  // namespace orv::input_system_pc
