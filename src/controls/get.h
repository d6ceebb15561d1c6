// TGet: a one-line field for a text, a date, a number or a flag, shown and typed by a picture
// (see runtime/picture.h and typing_rules.h).
//
// The type of the variable decides how the field behaves, and the variable takes the text when
// the field is left. A text keeps its length, so give it its full size in blanks.
#pragma once

#include "controls/edit_field.h"
#include "runtime/key_handlers.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace ze {

class TGet : public TEditField {
public:
    struct Args {
        int nId = 0;   // for ReDefine
        int nRow = 0;  // for New, in pixels
        int nCol = 0;
        SetGet bSetGet;  // a nil value becomes an empty text
        int nWidth = 200;
        int nHeight = 10;
        std::optional<std::string> cPicture;  // left out, a date gets "99/99/9999"
        WindowCheck bValid;
        COLORREF nClrFore = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF nClrBack = GetSysColor(COLOR_WINDOW);
        std::shared_ptr<TFont> oFont;
        std::shared_ptr<TCursor> oCursor;
        std::string cMsg;
        bool lUpdate = false;
        std::function<bool()> bWhen;
        ChangeAction bChange;
        bool lReadOnly = false;
        int nHelpId = 0;
        bool lPassword = false;

        // For New; a resource has its own style.
        bool lCenter = false;
        std::optional<bool> lRight;  // left out, true for a number
        bool lNoBorder = false;
    };

    static TGet& New(Parent oWnd, const Args& args);
    static TGet& ReDefine(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TGET"; }
    void Refresh(bool /*lErase*/ = true) override { DispText(); }

    // Shows the variable. A bad date or number stays as it was typed.
    void DispText();
    void Assign() override;

    Value::Type GetType() const { return VarGet().type(); }
    int GetLen() const;  // the most characters that can be typed; 0 for no limit
    std::string GetFunc() const { return std::string(SplitPicture(cPicture).functions); }
    std::string GetMask() const { return std::string(SplitPicture(cPicture).mask); }

    bool BadDate() const;    // the text is neither blank nor a date
    bool BadNumber() const;  // the variable does not fit the picture

    // A template is a fixed character of the mask. With one, typing overwrites.
    static bool IsTemplate(char cChar);
    bool HasTemplates() const;
    void SkipTemplates(bool lBack) const;

    // Turns the selection into blanks, except for the templates, and leaves the caret before it.
    void BlankSel();

    // `bKeyDown` and `bKeyChar` see every key first; what they answer is not used.
    Reply GetDlgCode(int /*nKey*/) override { return DLGC_WANTALLKEYS; }
    Reply KeyDown(int nKey, LPARAM nKeyFlags) override;
    Reply KeyChar(int nKey, LPARAM nKeyFlags) override;
    Reply GotFocus(HWND hWndLost) override;
    Reply LostFocus(HWND hWndNew) override;
    Reply Destroy() override;

    std::string cPicture;  // without its commas while the field is being edited
    std::string cTmpPic;   // the whole picture, meanwhile
    bool lPassword = false;

    // The application's code for the content. It is emptied when `lDelete` lets the user clear a
    // read-only field.
    std::optional<std::string> cCode;

protected:
    void Default() override;
    bool TakesClipboard() const override;

private:
    struct Shown {
        std::string text;
        Value value;
    };

    static std::shared_ptr<TGet> Build(Parent oWnd, const Args& args);
    std::string Formatted() const { return TRANSFORM(VarGet(), ALLTRIM(cPicture)); }
    std::string DisplayText() const;
    std::string NumberText() const;
    Value TypedValue() const;
    void BeginEditing();
    void EndEditing();

    bool Overwrites() const;
    void DeleteKey(LPARAM nKeyFlags);
    void ClearValue();
    void Backspace(LPARAM nKeyFlags);
    void TypeCharacter(char key, LPARAM nKeyFlags);

    bool editing_ = false;
    std::optional<KeyBinding> insertKey_;

    // A display may group digits, round, or drop the century. As long as its text is unchanged it
    // stands for the value that it was made from, and is not read.
    std::optional<Shown> shown_;
};

}  // namespace ze
