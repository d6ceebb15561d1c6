// Reading a text file line by line.
#pragma once

#include <optional>
#include <string>

#include "runtime/files.h"

namespace ze {

// The next line without its CR LF; nothing at the end of the file. A line longer than nMax bytes
// comes in several pieces.
std::optional<std::string> FREADLINE(FileHandle& nHandle, size_t nMax = 128);

}  // namespace ze
