// TPreview: the window in which the user looks through a job's recorded pages, and prints them.
#pragma once

#include "controls/scroll_bar.h"
#include "printing/page_control.h"
#include "printing/preview_state.h"
#include "printing/printer.h"

namespace ze {

class TPreview : Pinned {
public:
    // Hides the active window and its owners, and returns when the user has closed the preview and
    // the job has been ended. The job must have a page. Meanwhile every window gets its messages.
    static void New(TPrinter& oDevice, bool lNoPrint);

private:
    TPreview(TPrinter& oJob, bool lNoPrint);
    void AddButtonBar(bool lNoPrint);
    void AddScrollBars();
    void AddPageControl();
    void Run(HWND hPrevWnd);

    void Resize();
    void CheckKey(int nKey);
    void ChkScroll(int nKey);
    void ChkWheel(int nKeys, int nDelta);
    void Zoom(std::optional<PagePoint> at = {});
    void Print();
    static void HideAll(HWND hWnd);
    static void ShowAll(HWND hWnd);

    void PaintCounter(HDC hDC) const;
    void UpdateScrollBars() const;
    void ReportIfLost() const;
    const std::string& PageFile() const { return oDevice.aMeta()[state_.nPage - 1]; }

    TPrinter& oDevice;
    PreviewState state_;
    std::shared_ptr<TFont> oFont = TFont::New({});
    std::shared_ptr<TCursor> oCursor = TCursor::New("ZOOM");

    // Controls of `oWnd`, which comes last so that it goes first: its callbacks use all the rest.
    TMetaFile* oMeta = nullptr;
    TScrollBar* oVScroll = nullptr;
    TScrollBar* oHScroll = nullptr;
    std::shared_ptr<TWindow> oWnd;
};

}  // namespace ze
