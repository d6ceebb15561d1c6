// Fonts. Windows share them, and the last user deletes the handle.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "win32/handle.h"

namespace ze {

// The face of dialogs and bars.
inline std::string GETSYSFONT() { return "Ms Sans Serif"; }

class TFont {
public:
    struct Args {
        std::string cFaceName = GETSYSFONT();
        int nWidth = 0;
        int nHeight = -12;  // as in a LOGFONT: negative for the height of the characters
        bool lBold = false;
        std::optional<int> nLogPixelY;  // a printer's resolution; nHeight is then in points
    };

    static std::shared_ptr<TFont> New(const Args& args);
    static std::shared_ptr<TFont> CopyOf(HFONT hFont);
    explicit TFont(const LOGFONTA& description) : font_(CreateFontIndirectA(&description)) {}

    HFONT hFont() const { return font_.get(); }
    int nHeight() const;  // as it was asked for, in device units and without the sign

    // Deletes the handle now, for every user.
    void End() { font_.reset(); }

private:
    UniqueFont font_;
};

}  // namespace ze
