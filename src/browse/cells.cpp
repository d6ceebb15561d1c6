#include "browse/cells.h"

#include "kit/bitmap.h"
#include "kit/drawing.h"
#include "runtime/text.h"

namespace ze {
namespace {

std::string TRIMDATA(const std::string& cData, Justify xJustify) {
    return xJustify == Justify::kRight || xJustify == Justify::kCenter ? ALLTRIM(cData) : cData;
}

UINT ALIGN(Justify xJustify, bool lHeader) {
    constexpr UINT kOneLine = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    if (xJustify == Justify::kRight) return kOneLine | DT_RIGHT;
    if (xJustify == Justify::kCenter) return kOneLine | DT_CENTER;
    return xJustify == Justify::kLeft || lHeader ? kOneLine : DT_NOPREFIX | DT_WORDBREAK;
}

void DrawCellText(HDC hDC, const std::string& text, const CellPlace& place, int top, UINT format) {
    RECT area{place.column.left + 1, top, place.column.right - 3, place.top + place.height};
    DrawTextA(hDC, text.data(), static_cast<int>(text.size()), &area, format);
}

double BitmapIndent(int room, Justify xJustify) {
    if (xJustify == Justify::kLeft) return 0;
    return xJustify == Justify::kRight ? room - 2 : room / 2.0 - 1;
}

// What sticks out of the cell is cut off, since a later redraw of one line could not remove it.
void DrawCellBitmap(HDC hDC, HBITMAP hBitmap, const CellPlace& place, Justify xJustify) {
    const int width = NBMPWIDTH(hBitmap);
    const int height = NBMPHEIGHT(hBitmap);
    const auto& [column, lineTop, lineHeight] = place;
    const int room = column.right - column.left - width;
    const int left = static_cast<int>(column.left + BitmapIndent(room, xJustify));
    const int top = static_cast<int>(lineTop + (lineHeight - height) / 2.0 + 1);

    const RECT whole{left, top, left + width, top + height};
    const RECT cell{column.left - 1, lineTop + 1, column.right - 1, lineTop + lineHeight};
    RECT part{};
    if (!IntersectRect(&part, &whole, &cell)) return;
    BitBlt(hDC, part.left, part.top, Width(part), Height(part), BitmapDc(hBitmap).get(),
           part.left - left, part.top - top, SRCCOPY);
}

}  // namespace

void DrawValue(HDC hDC, const Cell& value, const CellPlace& place, Justify xJustify) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        DrawCellText(hDC, TRIMDATA(*text, xJustify), place, place.top + 1, ALIGN(xJustify, false));
    } else {
        DrawCellBitmap(hDC, std::get<HBITMAP>(value), place, xJustify);
    }
}

void DrawTitle(HDC hDC, const std::string& title, const CellPlace& place, Justify xJustify) {
    DrawCellText(hDC, ALLTRIM(title), place, place.top, ALIGN(xJustify, true));
}

}  // namespace ze
