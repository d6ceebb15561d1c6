#include "kit/win_calls.h"

#include "kit/callback.h"

#include <shellapi.h>

namespace ze::win {
namespace {

// Its argument, the call, has been made before it runs.
template <class Result>
Result Rethrowing(Result result) {
    RethrowParked();
    return result;
}

// Nobody could destroy a window whose creation ended with an exception: the caller never gets it.
HWND Created(HWND hWnd) {
    try {
        RethrowParked();
    } catch (...) {
        if (hWnd) ::DestroyWindow(hWnd);
        throw;
    }
    return hWnd;
}

}  // namespace

LRESULT SendMessageA(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    return Rethrowing(::SendMessageA(hWnd, nMsg, nWParam, nLParam));
}

LRESULT CallWindowProcA(WNDPROC nProc, HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    return Rethrowing(::CallWindowProcA(nProc, hWnd, nMsg, nWParam, nLParam));
}

LRESULT DefWindowProcA(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    return Rethrowing(::DefWindowProcA(hWnd, nMsg, nWParam, nLParam));
}

BOOL PeekMessageA(MSG* pMsg, HWND hWnd, UINT nFirst, UINT nLast, UINT nRemove) {
    return Rethrowing(::PeekMessageA(pMsg, hWnd, nFirst, nLast, nRemove));
}

HWND CreateWindowExA(DWORD nExStyle, LPCSTR cClass, LPCSTR cCaption, DWORD nStyle, int nCol,
                     int nRow, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID pParam) {
    return Created(::CreateWindowExA(nExStyle, cClass, cCaption, nStyle, nCol, nRow, nWidth,
                                     nHeight, hWndParent, hMenu, hInstance, pParam));
}

BOOL DestroyWindow(HWND hWnd) { return Rethrowing(::DestroyWindow(hWnd)); }

BOOL ShowWindow(HWND hWnd, int nShow) { return Rethrowing(::ShowWindow(hWnd, nShow)); }

BOOL UpdateWindow(HWND hWnd) { return Rethrowing(::UpdateWindow(hWnd)); }

BOOL RedrawWindow(HWND hWnd, const RECT* pArea, HRGN hRegion, UINT nFlags) {
    return Rethrowing(::RedrawWindow(hWnd, pArea, hRegion, nFlags));
}

BOOL EnableWindow(HWND hWnd, BOOL lEnable) { return Rethrowing(::EnableWindow(hWnd, lEnable)); }

HWND SetFocus(HWND hWnd) { return Rethrowing(::SetFocus(hWnd)); }

HWND SetActiveWindow(HWND hWnd) { return Rethrowing(::SetActiveWindow(hWnd)); }

BOOL SetForegroundWindow(HWND hWnd) { return Rethrowing(::SetForegroundWindow(hWnd)); }

BOOL ReleaseCapture() { return Rethrowing(::ReleaseCapture()); }

BOOL MoveWindow(HWND hWnd, int nCol, int nRow, int nWidth, int nHeight, BOOL lRepaint) {
    return Rethrowing(::MoveWindow(hWnd, nCol, nRow, nWidth, nHeight, lRepaint));
}

BOOL SetWindowPos(HWND hWnd, HWND hWndAfter, int nCol, int nRow, int nWidth, int nHeight,
                  UINT nFlags) {
    return Rethrowing(::SetWindowPos(hWnd, hWndAfter, nCol, nRow, nWidth, nHeight, nFlags));
}

LONG SetWindowLongA(HWND hWnd, int nIndex, LONG nValue) {
    return Rethrowing(::SetWindowLongA(hWnd, nIndex, nValue));
}

int GetWindowTextA(HWND hWnd, LPSTR cText, int nMaxCount) {
    return Rethrowing(::GetWindowTextA(hWnd, cText, nMaxCount));
}

int GetWindowTextLengthA(HWND hWnd) { return Rethrowing(::GetWindowTextLengthA(hWnd)); }

int SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO* pInfo, BOOL lRedraw) {
    return Rethrowing(::SetScrollInfo(hWnd, nBar, pInfo, lRedraw));
}

BOOL GetScrollInfo(HWND hWnd, int nBar, SCROLLINFO* pInfo) {
    return Rethrowing(::GetScrollInfo(hWnd, nBar, pInfo));
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL lRedraw) {
    return Rethrowing(::SetScrollPos(hWnd, nBar, nPos, lRedraw));
}

int GetScrollPos(HWND hWnd, int nBar) { return Rethrowing(::GetScrollPos(hWnd, nBar)); }

BOOL GetScrollRange(HWND hWnd, int nBar, int* pMin, int* pMax) {
    return Rethrowing(::GetScrollRange(hWnd, nBar, pMin, pMax));
}

HWND CreateDialogIndirectParam(bool lUnicode, HINSTANCE hInstance, const DLGTEMPLATE* pTemplate,
                               HWND hWndOwner, DLGPROC nProc, LPARAM nParam) {
    const auto create = lUnicode ? ::CreateDialogIndirectParamW : ::CreateDialogIndirectParamA;
    return Created(create(hInstance, pTemplate, hWndOwner, nProc, nParam));
}

INT_PTR DialogBoxIndirectParam(bool lUnicode, HINSTANCE hInstance, const DLGTEMPLATE* pTemplate,
                               HWND hWndOwner, DLGPROC nProc, LPARAM nParam) {
    const auto run = lUnicode ? ::DialogBoxIndirectParamW : ::DialogBoxIndirectParamA;
    return Rethrowing(run(hInstance, pTemplate, hWndOwner, nProc, nParam));
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) { return Rethrowing(::EndDialog(hDlg, nResult)); }

int MessageBoxA(HWND hWndOwner, LPCSTR cText, LPCSTR cCaption, UINT nType) {
    return Rethrowing(::MessageBoxA(hWndOwner, cText, cCaption, nType));
}

BOOL TrackPopupMenu(HMENU hMenu, UINT nFlags, int nCol, int nRow, int nReserved, HWND hWndOwner,
                    const RECT* pReserved) {
    return Rethrowing(::TrackPopupMenu(hMenu, nFlags, nCol, nRow, nReserved, hWndOwner, pReserved));
}

BOOL PrintDlgA(PRINTDLGA* pDialog) { return Rethrowing(::PrintDlgA(pDialog)); }

int StartDocA(HDC hDC, const DOCINFOA* pDocument) {
    return Rethrowing(::StartDocA(hDC, pDocument));
}

int EndDoc(HDC hDC) { return Rethrowing(::EndDoc(hDC)); }

HINSTANCE ShellExecuteA(HWND hWndOwner, LPCSTR cVerb, LPCSTR cFile, LPCSTR cParameters,
                        LPCSTR cFolder, int nShow) {
    return Rethrowing(::ShellExecuteA(hWndOwner, cVerb, cFile, cParameters, cFolder, nShow));
}

}  // namespace ze::win
