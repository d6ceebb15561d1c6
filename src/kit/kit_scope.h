// Starts what the kit needs of the system, the common controls and GDI+, and ends it again.
#pragma once

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

class KitScope : Pinned {
public:
    KitScope();
    ~KitScope();

private:
    ULONG_PTR gdiPlus_ = 0;
};

}  // namespace ze
