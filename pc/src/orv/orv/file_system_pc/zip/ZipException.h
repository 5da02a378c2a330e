#pragma once
#include "orv/low_level_logic/Exception.h"

namespace orv::file_system_pc::zip {

// A malformed archive. The stored texts ("Zip: Signature not supported!", ...) are the whole
// template with no arguments; checks of our own carry their values as arguments.
class ZipException : public Exception {
public:
    explicit ZipException(const char* message) : Exception(MessageFormat(message)) {}
    explicit ZipException(MessageFormat format) : Exception(std::move(format)) {}
};

}  // namespace orv::file_system_pc::zip
