// Pens.
#pragma once

#include "win32/handle.h"

namespace ze {

// Owns a GDI pen made from Args, by default solid, black and one unit wide; hPen only lends the
// handle.
class TPen {
public:
    struct Args {
        int nStyle = PS_SOLID;
        int nWidth = 1;
        COLORREF nColor = RGB(0, 0, 0);
    };

    explicit TPen(const Args& args) : pen_(CreatePen(args.nStyle, args.nWidth, args.nColor)) {}

    HPEN hPen() const { return pen_.get(); }

private:
    UniquePen pen_;
};

}  // namespace ze
