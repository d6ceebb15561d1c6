// What the cells of a grid hold, and how that is drawn.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "browse/columns.h"
#include "win32/windows.h"

namespace ze {

// A bitmap stays the caller's.
using Cell = std::variant<std::string, HBITMAP>;
using Cells = std::vector<Cell>;

enum class Justify {
    kLeft,
    kRight,
    kCenter,
    kWrap,  // a text breaks between words, a title stands at the left and a bitmap in the middle
};

// The line reaches from `top` + 1 down to its grid line at `top` + `height`.
struct CellPlace {
    ShownColumn column;
    int top;
    int height;
};

// Texts are drawn with the context's font, colour and background mode.
void DrawValue(HDC hDC, const Cell& value, const CellPlace& place, Justify xJustify);
void DrawTitle(HDC hDC, const std::string& title, const CellPlace& place, Justify xJustify);

}  // namespace ze
