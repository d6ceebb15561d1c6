#include "controls/dialog.h"
#include "controls/image.h"
#include "kit/picture_controls.h"
#include "support/bitmap_file.h"
#include "support/bmp_bytes.h"
#include "support/window_fixture.h"

namespace ze {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::StartsWith;

// Two by two: red and transparent white above, half transparent blue and black below.
constexpr std::string_view kTranslucentPng =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x06\x00\x00\x00\x72\xB6\x0D\x24\x00\x00\x00\x15\x49\x44\x41\x54\x78\xDA\x63"
    "\xF8\xCF\xC0\xF0\x1F\x08\x18\x80\xE0\x7F\x03\x88\x00\x00\x4C\x48\x07\x7A\x18\xE0\x6D\x24"
    "\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82"sv;

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A green sheet to draw on.
class Canvas {
public:
    Canvas() { FillSolid(dc(), {0, 0, kSide, kSide}, kGreen); }

    HDC dc() const { return dc_.get(); }
    COLORREF at(int x, int y) const { return GetPixel(dc(), x, y); }
    std::vector<COLORREF> Square(int x, int y) const {
        return {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)};
    }

private:
    static constexpr int kSide = 64;
    UniqueBitmap bitmap_{CreateCompatibleBitmap(ClientDc().get(), kSide, kSide)};
    BitmapDc dc_{bitmap_.get()};
};

// Within what a lossy format or a blend's rounding may change.
MATCHER_P(IsAbout, color, "") {
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(static_cast<BYTE>(arg >> shift) - static_cast<BYTE>(color >> shift)) <= 8;
    });
}

class Pictures : public WindowTest {
protected:
    // 32 by 32: red above, blue below.
    Pictures() {
        WriteBitmapFile("flag.bmp", {32, 32}, 24, [](int, int y) { return y < 16 ? kRed : kBlue; });
        MEMOWRIT("glass.png", kTranslucentPng);
        MEMOWRIT("junk.png", "no picture");
        MEMOWRIT("junk.bmp", "BM no picture");
    }
};

TEST_F(Pictures, ConvertToTheFormatOfTheExtensionAndLoadAgain) {
    const std::pair<const char*, const char*> formats[] = {
        {"a.png", "\x89PNG"}, {"a.JPG", "\xFF\xD8"}, {"a.gif", "GIF8"},     {"a.tif", "II*"},
        {"a.BMP", "BM"},      {"bare", "BM"},        {"short.p", "\x89PNG"}};
    for (const auto& [name, magic] : formats) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SAVEIMG("flag.bmp", name));
        EXPECT_THAT(MEMOREAD(name).value_or(""), StartsWith(magic));
        const UniqueBitmap loaded = LOADIMG(name);
        EXPECT_EQ(FERASE(name), 0);

        const Canvas canvas;
        PAINTIMG(canvas.dc(), loaded.get(), 0, 0);
        EXPECT_THAT((std::array{canvas.at(31, 2), canvas.at(31, 29), canvas.at(32, 32)}),
                    ElementsAre(IsAbout(kRed), IsAbout(kBlue), kGreen));
    }
}

TEST_F(Pictures, AFailedConversionSaysSoAndSparesTheTarget) {
    EXPECT_FALSE(SAVEIMG("flag.bmp", "a.jpeg"));
    EXPECT_FALSE(FILE("a.jpeg"));
    EXPECT_FALSE(SAVEIMG("flag.bmp", "nowhere\\a.png"));
    for (const char* source : {"missing.png", "missing.bmp", "junk.png", "junk.bmp", ""}) {
        EXPECT_FALSE(LOADIMG(source)) << source;
        EXPECT_FALSE(SAVEIMG(source, "glass.png")) << source;
    }
    {
        const FileHandle inUse = FOPEN("glass.png");
        EXPECT_FALSE(SAVEIMG("flag.bmp", "glass.png"));
    }
    EXPECT_EQ(MEMOREAD("glass.png"), kTranslucentPng);
}

// The system's own reader believes whatever a file says, and so is given only sound ones.
UniqueBitmap ReadBySystem(const std::string& name) {
    return UniqueBitmap(static_cast<HBITMAP>(LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0,
                                                        LR_CREATEDIBSECTION | LR_LOADFROMFILE)));
}

std::vector<DWORD> Colors(HBITMAP hBmp) {
    const auto dib = DIBFROMBITMAP(hBmp);
    std::vector<DWORD> colors;
    for (const RGBQUAD pixel : dib ? dib->aPixels : std::vector<RGBQUAD>{}) {
        colors.push_back(std::bit_cast<DWORD>(pixel));
    }
    return colors;
}

int Depth(HBITMAP hBmp) {
    BITMAP description{};
    GetObjectA(hBmp, sizeof description, &description);
    return description.bmBitsPixel;
}

TEST_F(Pictures, EachKindOfFileLoadsAsTheSystemReadsIt) {
    for (const SoundBmp& sample : SoundBmps()) {
        SCOPED_TRACE(sample.name);
        MEMOWRIT("sample.bmp", BmpBytes(sample.parts));
        const UniqueBitmap ours = LOADIMG("sample.bmp");
        ASSERT_TRUE(ours);
        EXPECT_EQ(Depth(ours.get()), sample.parts.bits);
        // Wine's reader shows a file that is stored top down as all black.
        if (sample.parts.height < 0) continue;
        const UniqueBitmap theirs = ReadBySystem("sample.bmp");
        EXPECT_EQ(Depth(ours.get()), Depth(theirs.get()));
        EXPECT_EQ(Colors(ours.get()), Colors(theirs.get()));
    }

    const COLORREF pixels[2][2] = {{kRed, kBlue}, {kGreen, kWhite}};
    WriteBitmapFile("bottom_up.bmp", {2, 2}, 24, [&](int x, int y) { return pixels[y][x]; });
    std::string topDown = MEMOREAD("bottom_up.bmp").value();
    const std::string rows = topDown.substr(54);
    topDown.replace(22, 4, "\xFE\xFF\xFF\xFF"sv)
        .replace(54, 8, rows.substr(8))
        .replace(62, 8, rows.substr(0, 8));
    MEMOWRIT("top_down.bmp", topDown);
    EXPECT_EQ(Colors(READBITMAP("top_down.bmp").get()), Colors(READBITMAP("bottom_up.bmp").get()));
}

// As a user comes across them: a download cut short, a header that announces what is not there.
TEST_F(Pictures, ADamagedFileGivesNoBitmapAndShowsNothing) {
    WriteBitmapFile("large.bmp", {512, 512}, 24, [](int x, int y) { return RGB(x / 2, y / 2, 0); });
    WriteKeyedBitmap("small.bmp", {40, 30}, kRed);
    const std::string large = MEMOREAD("large.bmp").value();
    const std::string small = MEMOREAD("small.bmp").value();
    const std::string runs = BmpBytes(SoundBmpNamed("runs of 8 bits").parts);
    const auto patched = [](std::string file, size_t at, std::string_view bytes) {
        return file.replace(at, bytes.size(), bytes);
    };
    const std::pair<const char*, std::string> files[] = {
        {"download.bmp", large.substr(0, 8192)},
        {"vast.bmp", BmpBytes({.width = 30'000, .height = 30'000, .pixels = std::string(16, 'x')})},
        {"short.bmp", small.substr(0, 100)},
        {"offset.bmp", patched(small, 10, "\xFF\xFF\0\0"sv)},
        {"header.bmp", patched(small, 14, "\0\x10\0\0"sv)},
        {"colors.bmp", patched(small, 46, "\0\0\0\x40"sv)},
        {"packed.bmp", patched(small, 30, "\1")},
        {"runs.bmp", runs.substr(0, runs.size() - 3)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        MEMOWRIT(name, bytes);
        EXPECT_FALSE(LOADIMG(name));
        EXPECT_FALSE(SAVEIMG(name, "converted.png"));
        MEMOWRIT("misnamed.png", bytes);
        EXPECT_FALSE(LOADIMG("misnamed.png")) << "which its bytes, not its name, show to be a BMP";
    }
    EXPECT_FALSE(FILE("converted.png"));

    const auto dialog = TDialog::New({.cResName = "DAMAGED", .nClrBack = kGreen});
    auto& natural = TImage::ReDefine(dialog, {.nId = 101, .cImgFile = "download.bmp"});
    auto& stretched =
        TImage::ReDefine(dialog, {.nId = 102, .cImgFile = "vast.bmp", .lAdjust = true});
    dialog->Activate({.lCentered = true, .lModal = false});
    user::AwaitWindow("Damaged");
    natural.LoadImage("short.bmp");
    natural.Refresh();
    user::Settle();
    Screenshot(dialog->hWnd, "pictures_damaged");
    for (const TImage* image : {&natural, &stretched}) {
        EXPECT_FALSE(image->hImg);
        const Pixels shown(image->hWnd);
        EXPECT_EQ(shown.Count(kGreen), shown.width() * shown.height());
    }
}

TEST_F(Pictures, AlphaIsBlendedWhicheverWayTheFileStoresIt) {
    const auto write = [](const char* name, COLORREF clear, COLORREF halfBlue) {
        const COLORREF pixels[2][2] = {{0xFF000000 | kRed, clear}, {halfBlue, 0xFF000000}};
        WriteBitmapFile(name, {2, 2}, 32, [&](int x, int y) { return pixels[y][x]; });
    };
    write("straight.bmp", kWhite, 0x80000000 | kBlue);
    write("multiplied.bmp", kBlack, 0x80000000 | RGB(0, 0, 128));
    ASSERT_TRUE(SAVEIMG("glass.png", "copy.png"));

    for (const char* name : {"glass.png", "copy.png", "straight.bmp", "multiplied.bmp"}) {
        SCOPED_TRACE(name);
        const Canvas canvas;
        const UniqueBitmap glass = LOADIMG(name);
        const auto blended = ElementsAre(kRed, kGreen, IsAbout(RGB(0, 127, 128)), kBlack);
        PAINTIMG(canvas.dc(), glass.get(), 1, 5);
        EXPECT_THAT(canvas.Square(5, 1), blended);
        PAINTIMG(canvas.dc(), glass.get(), 10, 20, 20, 40);
        EXPECT_THAT(canvas.Square(29, 29), blended);
    }
}

TEST_F(Pictures, AnOpaqueFileHasNoAlphaAndStretchesAsADib) {
    ASSERT_TRUE(SAVEIMG("flag.bmp", "flag.png"));
    const UniqueBitmap flag = LOADIMG("flag.png");
    EXPECT_FALSE(HASALPHA(flag.get()));
    const Canvas canvas;
    DIBDRAW(canvas.dc(), DIBFROMBITMAP(flag.get()).value(), 4, 2, 10, 8);
    EXPECT_THAT(canvas.Square(11, 7), ElementsAre(kRed, kGreen, kBlue, kGreen));
}

TEST_F(Pictures, GreyingLightensAllButBlackAndSkipsTheCornerColour) {
    const COLORREF pixels[2][2] = {{kBlue, kRed}, {RGB(240, 240, 240), kBlack}};
    WriteBitmapFile("four.bmp", {2, 2}, 24, [&](int x, int y) { return pixels[y][x]; });
    const Canvas canvas;
    DRAWGRAY(canvas.dc(), READBITMAP("four.bmp").get(), 3, 7);
    EXPECT_THAT(canvas.Square(7, 3), ElementsAre(kGreen, RGB(105, 105, 105), kWhite, kBlack));
}

TEST_F(Pictures, TheResourcesHaveTheSizesThatTheirWindowsCountOn) {
    const auto expect = [](std::initializer_list<const char*> names, int width, int height) {
        for (const char* name : names) {
            const UniqueBitmap bitmap = LOADBITMAP(name);
            EXPECT_EQ(NBMPWIDTH(bitmap.get()), width) << name;
            EXPECT_EQ(NBMPHEIGHT(bitmap.get()), height) << name;
        }
    };
    expect({"TOP", "PREVIOUS", "NEXT", "BOTTOM", "ZOOM", "PRINTER", "EXIT"}, 28, 25);
    expect({"OK", "CANCEL"}, 16, 16);
    expect({"PRINT"}, 32, 32);
    expect({"TORQ"}, 100, 100);
    EXPECT_NE(TIcon::New("ICONA")->hIcon(), nullptr);

    ICONINFO cursor{};
    ASSERT_TRUE(GetIconInfo(TCursor::New("ZOOM")->hCursor(), &cursor));
    const UniqueBitmap mask(cursor.hbmMask), colors(cursor.hbmColor);
    EXPECT_THAT((std::array{cursor.xHotspot, cursor.yHotspot}), ElementsAre(10, 10));
}

TEST_F(Pictures, ControlsShowThemOverTheDialogsBackground) {
    const auto dialog = TDialog::New({.cResName = "PICTURES", .nClrBack = kGreen});
    int clicks = 0;
    auto& natural = TImage::ReDefine(
        dialog, {.nId = 101, .cImgFile = "flag.bmp", .bLClicked = [&](auto...) { ++clicks; }});
    auto& stretched =
        TImage::ReDefine(dialog, {.nId = 102, .cImgFile = "flag.bmp", .lAdjust = true});
    auto& keyed =
        TBitmap::ReDefine(dialog, {.nId = 103, .cResName = "PRINT", .lTransparent = true});
    auto& opaque = TBitmap::ReDefine(dialog, {.nId = 104, .cResName = "PRINT"});
    dialog->Activate({.lCentered = true, .lModal = false});
    user::AwaitWindow("Pictures");
    auto& icon = TIconControl::New(
        dialog, {.nRow = 70, .nCol = 10, .hIcon = LoadIconA(nullptr, IDI_EXCLAMATION)});
    user::Click(natural.hWnd);
    Screenshot(dialog->hWnd, "pictures");

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Pixels(natural.hWnd).Count(kRed), 32 * 16);
    EXPECT_EQ(Pixels(natural.hWnd).at(32, 0), kGreen);
    EXPECT_EQ(Pixels(stretched.hWnd).Count(kGreen), 0);
    EXPECT_EQ(Pixels(keyed.hWnd).at(0, 0), kGreen);
    EXPECT_EQ(Pixels(keyed.hWnd).at(15, 6), kWhite);
    EXPECT_EQ(Pixels(opaque.hWnd).at(0, 0), kMagenta);
    EXPECT_EQ(Pixels(icon.hWnd).at(0, 0), kGreen);
    EXPECT_NE(Pixels(icon.hWnd).at(16, 16), kGreen);

    natural.LoadImage("");
    EXPECT_TRUE(natural.hImg);
    natural.LoadImage("missing.png");
    natural.Refresh();
    user::Settle();
    EXPECT_EQ(Pixels(natural.hWnd).at(0, 0), kGreen);
    EXPECT_TRUE(natural.SaveImage("saved.png"));
    EXPECT_EQ(NBMPWIDTH(LOADIMG("saved.png").get()), 32);

    const HBITMAP shown = stretched.hImg.get();
    stretched.End();
    EXPECT_EQ(GetObjectType(shown), 0u);
    EXPECT_EQ(dialog->FindControl(102), nullptr);
    EXPECT_EQ(dialog->GetItem(102), nullptr);
}

}  // namespace
}  // namespace ze
