// How every program of the library starts and ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ze {

// The command line without the program's own name.
using Arguments = std::vector<std::string>;

// The whole of a WinMain. Sets up the file system, the error handler, the working environment and
// the kit, runs `main`, and takes them down again, also when `main` is left by a Quit or by an
// Abandon that found no recovery point. Answers the exit code, which is always 0.
int RunProgram(const std::function<void(const Arguments&)>& main);

}  // namespace ze
