/*
 * Turns a count of seconds since 1970 into local calendar fields through the kernel's conversion,
 * and builds the current date the same way.
 */
#include "orv/system_tools/DateTime.h"

#include "platform/kernel/Kernel.h"

namespace orv::system_tools {

DateTime::DateTime(int64_t seconds_since_1970) {
    const platform::kernel::LocalTime local = platform::kernel::local_time(seconds_since_1970);
    *this = DateTime(local.year, local.month, local.day, local.hour, local.minute, local.second);
}

DateTime make_current_date_time() {
    return DateTime(platform::kernel::current_time());
}

}  // namespace orv::system_tools
