/*
 * Readies the common controls and GDI+ on construction and shuts GDI+ down on destruction, so a
 * KitScope must outlive every GDI+ object.
 */
#include "kit/kit_scope.h"

#include <commctrl.h>

#include "win32/gdi_plus.h"

namespace ze {

KitScope::KitScope() {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);

    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiPlus_, &input, nullptr);
}

KitScope::~KitScope() { Gdiplus::GdiplusShutdown(gdiPlus_); }

}  // namespace ze
