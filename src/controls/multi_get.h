// TMultiGet: a multi-line text field.
//
// The variable and the window hold separate copies of the text. Refresh fills the window from the
// variable; Assign, and leaving the field, fill the variable from the window.
#pragma once

#include "controls/edit_field.h"

namespace ze {

class TMultiGet : public TEditField {
public:
    struct Args {
        int nId = 0;   // for ReDefine
        int nRow = 0;  // for New, in pixels
        int nCol = 0;
        SetGet bSetGet;
        int nWidth = 200;
        int nHeight = 80;
        std::shared_ptr<TFont> oFont;
        COLORREF nClrFore = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF nClrBack = GetSysColor(COLOR_WINDOW);
        std::shared_ptr<TCursor> oCursor;
        std::string cMsg;
        int nHelpId = 0;
        bool lUpdate = false;
        std::function<bool()> bWhen;
        bool lReadOnly = false;
        WindowCheck bValid;
        ChangeAction bChange;
        int nLen = 0;

        // For New; a resource has its own style.
        bool lHScroll = false;
        bool lCenter = false;
        bool lRight = false;
        bool lNoBorder = false;
        bool lNoVScroll = false;
    };

    // In a window that exists already, the field stays empty until Refresh.
    static TMultiGet& New(Parent oWnd, const Args& args);
    static TMultiGet& ReDefine(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TMULTIGET"; }
    void Initiate(HWND hDlg) override;
    void Refresh(bool lErase = true) override;
    void Assign() override { VarPut(GetText()); }

    // Adds to the end of the window's text without laying all of it out again. The variable is
    // left to the caller.
    void Append(const std::string& cText) const;

    // Puts the caret after the last character, and shows the last line.
    void GoBottom() const;

    Reply GotFocus(HWND hWndLost) override;
    Reply KeyDown(int nKey, LPARAM nKeyFlags) override;
    Reply KeyChar(int nKey, LPARAM nKeyFlags) override;
    Reply LButtonDown(int nRow, int nCol, int nKeyFlags) override;

    int nLen = 0;  // the most characters that can be typed; 0 for no limit

protected:
    void Default() override { SendMsg(EM_LIMITTEXT, nLen); }

private:
    static std::shared_ptr<TMultiGet> Build(Parent oWnd, const Args& args);
    void PutCaretAtEnd() const;
};

}  // namespace ze
