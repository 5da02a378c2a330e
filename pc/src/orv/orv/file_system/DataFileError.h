#pragma once
#include "orv/low_level_logic/Exception.h"

#include <string>

namespace orv::file_system {

// A failure met while reading a file of the program's data (an archive, a resource), with the
// file it was met in, so that whoever reports it can say which file is damaged or missing. The
// message is the failure's own, unchanged: a caller that handles it as an Exception sees nothing new.
class DataFileError : public Exception {
public:
    DataFileError(std::string file, MessageFormat format) : Exception(std::move(format)), m_file(std::move(file)) {}

    // The file's path or URL as the program knows it.
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
};

// What the player is told of it: which file is damaged or missing ("data/en.bzs is damaged or
// missing: reinstall the game"), the failure's own message after it. (Exception has no virtual
// members, so callers catch this type by name before the others.)
inline std::string describe_for_player(const DataFileError& failure) {
    return failure.file() + " is damaged or missing: reinstall the game (" + failure.what() + ")";
}

}  // namespace orv::file_system
