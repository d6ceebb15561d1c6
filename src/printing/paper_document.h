// One document on its way to a printer.
#pragma once

#include <string>

#include "runtime/scope.h"
#include "win32/windows.h"

namespace ze {

// The context must outlive it. Dropped before End, the document is withdrawn from the printer.
class PaperDocument : Pinned {
public:
    PaperDocument(HDC hDC, const std::string& cName);
    ~PaperDocument();

    void StartPage();
    void EndPage();
    void End();

    // Whether the printer has refused any step so far, the start included.
    bool IsRefused() const { return refused_; }

private:
    HDC dc_;
    bool open_ = false;
    bool refused_ = false;
};

// What the user is told when a printer cannot be opened, and when it refuses a document.
void ReportMissingPrinter(const std::string& cModel);
void ReportRefusedDocument(const std::string& cModel);

}  // namespace ze
