#include "controls/image_files.h"

#include <algorithm>
#include <memory>

#include "runtime/bmp_file.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "win32/code_page.h"
#include "win32/gdi_plus.h"

namespace ze {
namespace {

struct Encoder {
    std::string_view extension;
    const wchar_t* classId;
    Gdiplus::PixelFormat pixels = PixelFormat32bppARGB;
};

constexpr Encoder kEncoders[] = {
    {".BMP", L"{557CF400-1A04-11D3-9A73-0000F81EF32E}"},
    {".JPG", L"{557CF401-1A04-11D3-9A73-0000F81EF32E}"},
    // Given true colour, Wine's encoder writes no pixels and still reports success.
    {".GIF", L"{557CF402-1A04-11D3-9A73-0000F81EF32E}", PixelFormat8bppIndexed},
    {".TIF", L"{557CF405-1A04-11D3-9A73-0000F81EF32E}"},
    {".PNG", L"{557CF406-1A04-11D3-9A73-0000F81EF32E}"},
};

const Encoder* EncoderFor(const std::string& file) {
    const std::string extension = UPPER(Extension(file));
    for (const Encoder& encoder : kEncoders) {
        if (encoder.extension.starts_with(extension)) return &encoder;
    }
    return nullptr;
}

struct StreamCloser {
    void operator()(IStream* stream) const { stream->Release(); }
};
using UniqueStream = std::unique_ptr<IStream, StreamCloser>;

UniqueStream StreamOf(const std::string& bytes) {
    IStream* created = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, true, &created))) return nullptr;
    UniqueStream stream(created);
    if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr)) ||
        FAILED(stream->Seek({}, STREAM_SEEK_SET, nullptr))) {
        return nullptr;
    }
    return stream;
}

// GDI+ knows a BMP by its first bytes, whatever the name, and believes what its headers say.
bool IsDecodable(const std::string& bytes) {
    return !bytes.starts_with("BM") || ReadBmpLayout(bytes);
}

// Decodes from memory: given the file's name, GDI+ would hold it open. Null on any failure.
std::unique_ptr<Gdiplus::Bitmap> Decode(const std::string& file, Gdiplus::PixelFormat pixels) {
    const auto bytes = MEMOREAD(file);
    const UniqueStream stream = bytes && IsDecodable(*bytes) ? StreamOf(*bytes) : nullptr;
    if (!stream) return nullptr;
    Gdiplus::Bitmap source(stream.get());
    if (source.GetLastStatus() != Gdiplus::Ok) return nullptr;
    const Gdiplus::Rect whole(0, 0, source.GetWidth(), source.GetHeight());
    return std::unique_ptr<Gdiplus::Bitmap>(source.Clone(whole, pixels));
}

UniqueBitmap ToGdiBitmap(Gdiplus::Bitmap& image) {
    const Gdiplus::Rect whole(0, 0, image.GetWidth(), image.GetHeight());
    Gdiplus::BitmapData data;
    if (image.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) !=
        Gdiplus::Ok) {
        return {};
    }
    const AtExit unlock([&] { image.UnlockBits(&data); });

    Dib dib{.nWidth = whole.Width, .nHeight = whole.Height};
    for (ptrdiff_t y = dib.nHeight - 1; y >= 0; --y) {
        const auto* row =
            reinterpret_cast<const RGBQUAD*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        dib.aPixels.insert(dib.aPixels.end(), row, row + dib.nWidth);
    }
    // An image that is opaque all over drops its alpha, since not every printer can blend.
    if (std::ranges::all_of(dib.aPixels, [](RGBQUAD p) { return p.rgbReserved == kOpaque; })) {
        for (RGBQUAD& pixel : dib.aPixels) pixel.rgbReserved = 0;
    }
    return BitmapFromDib(dib);
}

}  // namespace

UniqueBitmap LOADIMG(const std::string& cFile) {
    if (UPPER(Extension(cFile)).starts_with(".BMP")) return READBITMAP(cFile);
    const auto image = Decode(cFile, PixelFormat32bppARGB);
    return image ? ToGdiBitmap(*image) : UniqueBitmap();
}

bool SAVEIMG(const std::string& cSource, const std::string& cTarget) {
    const Encoder* encoder = EncoderFor(cTarget);
    CLSID id;
    if (!encoder || FAILED(CLSIDFromString(encoder->classId, &id))) return false;
    const auto image = Decode(cSource, encoder->pixels);
    return image && image->Save(ANSITOWIDE(cTarget).c_str(), &id, nullptr) == Gdiplus::Ok;
}

void PAINTIMG(HDC hDC, HBITMAP hBmp, int nRow, int nCol, int nWidth, int nHeight) {
    if (HASALPHA(hBmp)) {
        ABPAINT(hDC, nCol, nRow, hBmp, kOpaque, nWidth, nHeight);
    } else {
        PALBMPDRAW(hDC, nRow, nCol, hBmp, nWidth, nHeight);
    }
}

}  // namespace ze
