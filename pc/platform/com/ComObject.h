#pragma once
#include "platform/com/Com.h"

#include <atomic>

namespace platform::com {

// The reference count of a stand-in object: starts at one for its creator, deletes itself at zero.
// Counts change atomically, since the loader thread releases objects too.
template <class Interface>
class ComObject : public Interface {
public:
    ULONG AddRef() override { return m_references.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG Release() override {
        ULONG left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~ComObject() override = default;

private:
    std::atomic<ULONG> m_references{1};
};

}  // namespace platform::com
