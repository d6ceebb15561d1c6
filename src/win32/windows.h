// The only place where <windows.h> is included. Call the "A" functions by their full names.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Macros that would rename our functions.
#undef LoadImage
#undef STARTDOC
