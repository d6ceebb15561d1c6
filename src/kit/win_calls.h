// The calls of Windows that may run a window procedure before they return. Each throws again what
// a callback parked meanwhile (kit/callback.h), so that an exception comes out of the very call
// that led to it: a Hide that moves the focus throws the abandon of the `bLostFocus` it ran.
//
// The kit and every folder above it make these calls only through here; a test of the tree keeps
// the plain names out of them. The plain calls remain where nothing may be thrown: in the window
// procedure, in the destructor of a window, and in the message loop, which throws only once it has
// dealt with the message that it took. Elsewhere, a destructor or the end of a scope runs the call
// inside RunCallback, and what it parks comes out of the next of these calls.
#pragma once

#include "win32/windows.h"

#include <commdlg.h>

namespace ze::win {

LRESULT SendMessageA(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam);
LRESULT CallWindowProcA(WNDPROC nProc, HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam);
LRESULT DefWindowProcA(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam);
// Delivers the messages that other threads send meanwhile, whatever it is asked to look for.
BOOL PeekMessageA(MSG* pMsg, HWND hWnd, UINT nFirst, UINT nLast, UINT nRemove);

HWND CreateWindowExA(DWORD nExStyle, LPCSTR cClass, LPCSTR cCaption, DWORD nStyle, int nCol,
                     int nRow, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID pParam);
BOOL DestroyWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nShow);
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* pArea, HRGN hRegion, UINT nFlags);
BOOL EnableWindow(HWND hWnd, BOOL lEnable);
HWND SetFocus(HWND hWnd);
HWND SetActiveWindow(HWND hWnd);
BOOL SetForegroundWindow(HWND hWnd);
BOOL ReleaseCapture();
BOOL MoveWindow(HWND hWnd, int nCol, int nRow, int nWidth, int nHeight, BOOL lRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndAfter, int nCol, int nRow, int nWidth, int nHeight,
                  UINT nFlags);
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG nValue);
int GetWindowTextA(HWND hWnd, LPSTR cText, int nMaxCount);
int GetWindowTextLengthA(HWND hWnd);

// A scroll bar control answers these as messages.
int SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO* pInfo, BOOL lRedraw);
BOOL GetScrollInfo(HWND hWnd, int nBar, SCROLLINFO* pInfo);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL lRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL GetScrollRange(HWND hWnd, int nBar, int* pMin, int* pMax);

// `lUnicode` asks for the W form of the call, for a template whose texts are UTF-16.
HWND CreateDialogIndirectParam(bool lUnicode, HINSTANCE hInstance, const DLGTEMPLATE* pTemplate,
                               HWND hWndOwner, DLGPROC nProc, LPARAM nParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// These run a message loop of their own.
INT_PTR DialogBoxIndirectParam(bool lUnicode, HINSTANCE hInstance, const DLGTEMPLATE* pTemplate,
                               HWND hWndOwner, DLGPROC nProc, LPARAM nParam);
int MessageBoxA(HWND hWndOwner, LPCSTR cText, LPCSTR cCaption, UINT nType);
BOOL TrackPopupMenu(HMENU hMenu, UINT nFlags, int nCol, int nRow, int nReserved, HWND hWndOwner,
                    const RECT* pReserved);
BOOL PrintDlgA(PRINTDLGA* pDialog);

// A printer's driver may show a dialog of its own as a document starts or ends.
int StartDocA(HDC hDC, const DOCINFOA* pDocument);
int EndDoc(HDC hDC);

// The shell may ask the user something, or wait for the program that it starts, and so pump.
HINSTANCE ShellExecuteA(HWND hWndOwner, LPCSTR cVerb, LPCSTR cFile, LPCSTR cParameters,
                        LPCSTR cFolder, int nShow);

}  // namespace ze::win
