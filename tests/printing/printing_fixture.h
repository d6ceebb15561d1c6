// The fixture of the printing tests, which run beside the printers of with_printers.py.
#pragma once

#include <array>
#include <cmath>
#include <sstream>

#include "kit/bitmap.h"
#include "printing/page_grid.h"
#include "runtime/files.h"
#include "runtime/settings.h"
#include "services/file_calls.h"
#include "services/paths.h"
#include "services/temporary_folder.h"
#include "services/user_session.h"
#include "support/message_boxes.h"
#include "support/window_fixture.h"

namespace ze {

inline constexpr char kLaser[] = "Laser";  // 600 dots an inch, and the default
inline constexpr char kDraft[] = "Bozze";  // 300
inline constexpr char kFine[] = "Foto";    // 4800, so that neither side of a page fits 16 bits

inline constexpr COLORREF kRed = RGB(255, 0, 0);

// A recorded page, one pixel to so many units.
class PageImage {
public:
    PageImage(const TPrinter& job, const std::string& file, double units) {
        const SIZE size{std::lround(job.nHorzRes() / units), std::lround(job.nVertRes() / units)};
        const UniqueBitmap bitmap(CreateCompatibleBitmap(ClientDc().get(), size.cx, size.cy));
        {
            const BitmapDc canvas(bitmap.get());
            PatBlt(canvas.get(), 0, 0, size.cx, size.cy, WHITENESS);
            PageView{.nWidth = units, .nHeight = units}.ApplyTo(canvas.get());
            PLAYEMF(canvas.get(), WMF2EMF(file).get());
        }
        dib_ = DIBFROMBITMAP(bitmap.get()).value();
    }

    COLORREF at(int x, int y) const {
        const RGBQUAD& pixel = dib_.aPixels[(dib_.nHeight - 1 - y) * dib_.nWidth + x];
        return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
    }

    // The bounds of one colour or, without one, of all that is not white.
    RECT Ink(std::optional<COLORREF> color = {}) const {
        RECT bounds{dib_.nWidth, dib_.nHeight, 0, 0};
        for (LONG y = 0; y < dib_.nHeight; ++y) {
            for (LONG x = 0; x < dib_.nWidth; ++x) {
                if (color ? at(x, y) != *color : at(x, y) == kWhite) continue;
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                          std::max(bounds.right, x + 1), y + 1};
            }
        }
        return IsRectEmpty(&bounds) ? RECT{} : bounds;
    }

private:
    Dib dib_;
};

inline std::string PaperFile(const std::string& printer) { return "C:\\" + printer + ".ps"; }

// The letter or digit that a PostScript name such as "/a" or "/two" stands for, if any.
inline std::string Glyph(const std::string& name) {
    constexpr std::array kDigits{"/zero", "/one", "/two",   "/three", "/four",
                                 "/five", "/six", "/seven", "/eight", "/nine"};
    const auto digit = std::ranges::find(kDigits, name);
    if (digit != kDigits.end()) return std::to_string(digit - kDigits.begin());
    return name.size() == 2 ? name.substr(1) : "";
}

// The letters and digits of each page that a printer has been sent since the last call.
inline std::vector<std::string> TakePaper(const std::string& printer) {
    const std::string postScript = MEMOREAD(PaperFile(printer)).value_or("");
    FERASE(PaperFile(printer));
    std::vector<std::string> pages;
    std::istringstream words(postScript);
    for (std::string word, previous; words >> word; previous = word) {
        if (word == "%%Page:") pages.emplace_back();
        if (word == "glyphshow" && !pages.empty()) pages.back() += Glyph(previous);
    }
    return pages;
}

class PrintingTest : public WindowTest {
protected:
    // The pages go to a folder of this process's own under TEMP, which lies in the test's folder.
    PrintingTest() {
        FERASE(PaperFile(kLaser));
        FERASE(PaperFile(kDraft));
        CREATEDIR("temp");
        SetEnvironmentVariableA("TEMP", FULLNAME("temp").c_str());
    }

    ~PrintingTest() override { SetEnvironmentVariableA("TEMP", realTemp_.c_str()); }

    // Opens a job that is recorded, and starts its first page.
    void Record(const char* printer = kDraft) {
        job = TPrinter::New({.cDocument = "Prova", .lPreview = true, .cModel = printer});
        font = job->NewFont("Courier New", 10);
        job->StartPage();
    }

    // Ends the page, starts the next, and answers what the ended one shows.
    PageImage TurnPage(double unitsPerPixel = 1) {
        job->EndPage();
        PageImage page(*job, job->aMeta().back(), unitsPerPixel);
        SETPROW(0);
        job->StartPage();
        return page;
    }

    // Where the pages are recorded, without a final backslash.
    static std::string PageFolder() {
        const std::string folder = TemporaryFolder();
        return folder.substr(0, folder.size() - 1);
    }

    std::vector<std::string> FilesIn(const std::string& path, const char* mask = "*") const {
        std::vector<std::string> names;
        for (const auto& entry : DIRECTORY(path + "\\" + mask)) names.push_back(entry.name);
        return names;
    }

    // The page files that the folder of this process's own holds.
    std::vector<std::string> Pages() const { return FilesIn(PageFolder(), "\x7F*"); }

    const ScopedValue<int> margin{settings.margin, 5};
    const ScopedValue<double> row{nPrnRow, 0};
    std::shared_ptr<TFont> font;
    std::unique_ptr<TPrinter> job;

private:
    const std::string realTemp_ = SystemTempFolder();
    ScopedValue<UserSession> noSession_{userSession, {}};
};

}  // namespace ze
