/*
 * Shows a recorded page by playing its picture through `view`, whose mapping picks the part and
 * the size.
 */
#include "printing/page_control.h"

#include "kit/paint_scopes.h"

namespace ze {

TMetaFile& TMetaFile::New(Parent oWnd, const Args& args) {
    auto page = Make<TMetaFile>(oWnd, args);
    page->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    page->view.nWidth = args.nLogWidth;
    page->view.nHeight = args.nLogHeight;
    page->SetFile(args.cFile);
    page->SetColor(kBlack, kWhite);
    page->Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    return Attach(page);
}

bool TMetaFile::End() {
    // From here on PLAYEMF gets a null handle and draws nothing.
    DELETENHMETAFILE(hMeta);
    return TControl::End();
}

void TMetaFile::Paint() {
    const OffScreenScope offScreen(*this);
    PaintBack(hDC);
    // ApplyTo leaves its mapping in the context, so the pixel mapping is saved before it and
    // restored afterwards.
    const int inPixels = SaveDC(hDC);
    view.ApplyTo(hDC);
    PLAYEMF(hDC, hMeta.get());
    RestoreDC(hDC, inPixels);
}

}  // namespace ze
