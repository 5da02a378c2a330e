#include "platform/cursors/Cursors.h"

#include "platform/cursors/SdlBackend.h"

#include <utility>

namespace platform::cursors {

namespace {

std::shared_ptr<Backend>& installed() {
    static std::shared_ptr<Backend> backend = std::make_shared<SdlBackend>();
    return backend;
}

}  // namespace

Backend& backend() {
    return *installed();
}

std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend) {
    if (!backend)
        backend = std::make_shared<SdlBackend>();
    return std::exchange(installed(), std::move(backend));
}

}  // namespace platform::cursors
