/*
 * Defines the application interface's destructor and the cheat flag, initially off.
 */
#include "orv/application/BaseApplication.h"

namespace orv::application {

bool cheat_mode = false;

BaseApplication::~BaseApplication() = default;

}  // namespace orv::application
