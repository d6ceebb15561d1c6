// The real file system.
#pragma once

#include "runtime/file_system.h"

namespace ze {

// What a program's start-up assigns to `fileSystem`. It keeps no state and lives as long as the
// process. A name that holds a zero byte is refused, where Windows would act on its beginning.
// Wildcards match the names themselves, never their short aliases.
FileSystem& Disk();

}  // namespace ze
