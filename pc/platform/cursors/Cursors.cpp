/*
 * Gives the cursor functions their current backend: both calls go to one InstalledBackend holder,
 * set up with SdlBackend as its second type.
 */
#include "platform/cursors/Cursors.h"

#include "platform/common/InstalledBackend.h"
#include "platform/cursors/SdlBackend.h"

namespace platform::cursors {

namespace {
using Installed = common::InstalledBackend<Backend, SdlBackend>;
}

Backend& backend() {
    return Installed::get();
}

std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend) {
    return Installed::set(std::move(backend));
}

}  // namespace platform::cursors
