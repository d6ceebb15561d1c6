// GDI+, with the headers that it takes for granted.
#pragma once

#include "win32/windows.h"
// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
