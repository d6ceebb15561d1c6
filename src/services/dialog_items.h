// Finding the controls of a dialog, and small operations on them.
#pragma once

#include <string_view>

namespace ze {

class TControl;
class TFolder;
class TListBox;
class TWindow;

// The control at a position in creation order, from 1; null when there is none.
TControl* CTL(TWindow& oWnd, int nPosition);

// The first control whose cVarName begins with the text, or that has the id; null when there is
// none. The pages of a folder are searched in its place.
TControl* CTL(TWindow& oWnd, std::string_view cVarName);
TControl* ITEM(TWindow& oWnd, int nId);

// Refreshes the controls that are bound to a variable; a field only when it shows something else.
void REFRESHALL(TWindow& oDlg);

// A combo box shows, and stores, an empty text while it is disabled, and gets its item back after.
void CTLDISABLE(TControl& oCtl);
void CTLENABLE(TControl& oCtl);

// Selects the first item that begins with the text, if any does.
void LBXSET(TListBox& oListBox, std::string_view cItem);

// Takes the page's tab away. The page itself stays, as the folder's last.
void FLDHIDEITEM(TFolder& oFolder, const TWindow& oPage);

}  // namespace ze
