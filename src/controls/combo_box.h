// TComboBox: a combo box bound to a text. A value that is not among the items becomes the first.
// Positions count from 1.
#pragma once

#include "kit/control.h"

namespace ze {

// The box and its caller share the one list, so the caller sees what the box adds and changes.
using ItemList = std::shared_ptr<std::vector<std::string>>;

inline ItemList MakeItems(std::vector<std::string> items = {}) {
    return std::make_shared<std::vector<std::string>>(std::move(items));
}

class TComboBox : public TControl {
public:
    using Action = std::function<void(TComboBox& self)>;
    using ChangeAction = std::function<void(TComboBox& self, const std::string& cValue)>;

    struct Args {
        int nId = 0;   // for ReDefine
        int nRow = 0;  // for New, in pixels
        int nCol = 0;
        SetGet bSetGet;
        ItemList aItems = MakeItems();
        int nWidth = 200;
        int nHeight = 200;  // with the list dropped down
        int nHelpId = 0;
        ChangeAction bChange;
        WindowCheck bValid;
        COLORREF nClrFore = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF nClrBack = GetSysColor(COLOR_WINDOW);
        std::shared_ptr<TFont> oFont;
        std::string cMsg;
        bool lUpdate = false;
        std::function<bool()> bWhen;
        DWORD nStyle = CBS_DROPDOWNLIST;  // for New; a resource has its own
        std::optional<std::string> cPicture;
        Action bEChange;
        std::optional<int> nLen;
    };

    static TComboBox& New(Parent oWnd, const Args& args);
    static TComboBox& ReDefine(Parent oWnd, const Args& args);

    std::string ClassName() const override { return "TCOMBOBOX"; }
    void Refresh(bool /*lErase*/ = true) override { Set(VarGet().AsText()); }

    // The selected item, or 0.
    int nAt() const { return static_cast<int>(SendMsg(CB_GETCURSEL)) + 1; }
    void Select(int nItem) const { SendMsg(CB_SETCURSEL, nItem - 1); }

    // Both select by a text, whatever its trailing blanks; SetItems by that of the variable.
    void Set(const std::string& cValue);
    void SetItems(ItemList aNewItems);

    // A position out of range does nothing. After Modify the caller must select again.
    void Modify(const std::string& cItem, int nItem = 0);
    void Insert(const std::string& cItem, int nItem = 0);

    void Change() override;
    void EditUpdate() override;
    void CloseUp();

    Reply HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
    Reply Command(WPARAM nWParam, HWND hWndCtl) override;
    Reply GotFocus(HWND hWndLost) override;
    Reply GetDlgCode(int /*nKey*/) override { return kUnhandled; }
    Reply KeyDown(int nKey, LPARAM nKeyFlags) override;
    Reply KeyChar(int nKey, LPARAM nKeyFlags) override;
    Reply EraseBkGnd(HDC /*hDC*/) override { return true; }
    Reply CtlColor(HWND /*hWndCtl*/, HDC hDC) override { return Colors(hDC); }
    Reply Destroy() override;

    ItemList aItems;
    std::optional<std::string> cPicture;  // for CBPICTURE, which then takes the place of bEChange
    std::optional<int> nLen;              // the most characters that can be typed
    std::optional<std::string> cTmpItem;  // for whoever parks the item of a disabled box
    ChangeAction bChange;                 // twice for each change of the edit text
    Action bEChange;                      // between those two
    Action bCloseUp;

    // Only a drop-down has these. The red one is for a box that has been marked as not valid.
    UniqueBrush hBkBrush;
    UniqueBrush hRedBrush;

protected:
    std::string WindowClass() const override { return "COMBOBOX"; }
    void Default() override;
    Reply Colors(HDC hDC) override;

private:
    static std::shared_ptr<TComboBox> Build(Parent oWnd, const Args& args);
    void InsertIntoList(const std::string& cItem, int nItem) const;
    void Changed();
};

// Applies a picture to the edit text, and keeps the caret in its place. "@!" makes capitals; "9"
// takes out the first character that is no digit. Others change nothing.
void CBPICTURE(TComboBox& oCombo, std::string_view cPicture);

}  // namespace ze
