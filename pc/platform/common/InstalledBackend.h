#pragma once
#include <memory>
#include <mutex>
#include <utility>

namespace platform::common {

// The backend a stand-in talks to: its real one until a test installs another, and the real one
// again when the test installs null. One slot per backend interface (Backend), created on first use.
// `Real` is built lazily, so a stand-in that a run never touches never starts its library.
template <class Backend, class Real>
class InstalledBackend {
public:
    static Backend& get() { return *shared(); }

    // A shared copy, for objects that keep the backend they were made with.
    static std::shared_ptr<Backend> shared() {
        std::lock_guard guard(lock());
        return slot();
    }

    // Installs `backend` (null restores the real one) and returns the one it replaces.
    static std::shared_ptr<Backend> set(std::shared_ptr<Backend> backend) {
        if (!backend)
            backend = std::make_shared<Real>();
        std::lock_guard guard(lock());
        return std::exchange(slot(), std::move(backend));
    }

private:
    static std::mutex& lock() {
        static std::mutex mutex;
        return mutex;
    }
    static std::shared_ptr<Backend>& slot() {
        static std::shared_ptr<Backend> backend = std::make_shared<Real>();
        return backend;
    }
};

}  // namespace platform::common
