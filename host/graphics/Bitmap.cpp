/*
 * Converts between an in-memory array of 0x00RRGGBB pixels and the PNG, BMP and ICO formats. PNG
 * goes through cairo, whose stream callbacks append to or read from a std::string. BMP and ICO are
 * put together byte by byte, lowest byte first, around one shared DIB builder. The encoders return
 * an empty string for an empty bitmap, and decoding gives an empty bitmap when cairo cannot read
 * the bytes.
 */
#include "host/graphics/Bitmap.h"

#include "host/platform/AtomicFile.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace cad {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const std::string* bytes;
    std::size_t at;
};

// A request that runs past the end fails as a whole, so a truncated PNG ends in a cairo error. The
// cursor moves only after that check and so stays within the string, which keeps the unsigned
// subtraction from wrapping.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes->size() - cursor->at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->at, length);
    cursor->at += length;
    return CAIRO_STATUS_SUCCESS;
}

void putBitmapLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// BITMAPINFOHEADER and the 24-bit colour rows, bottom-up, each padded to
// four bytes; rowsInHeader is the height the header states (an icon counts
// its mask rows too).
std::string bitmapDib(const Bitmap& image, int rowsInHeader, std::uint32_t extraBytes)
{
    // Rounds three bytes per pixel up to a multiple of four: a width of 5 gives 15 + 3 = 18,
    // masked down to 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width()) * 3 + 3) & ~3u;
    std::string out;
    putBitmapLe(out, 40, 4);
    putBitmapLe(out, static_cast<std::uint32_t>(image.width()), 4);
    putBitmapLe(out, static_cast<std::uint32_t>(rowsInHeader), 4);
    putBitmapLe(out, 1, 2);
    putBitmapLe(out, 24, 2);
    putBitmapLe(out, 0, 4); // no compression
    // Counts the colour rows really written, not rowsInHeader; an icon's mask bytes come in
    // through extraBytes.
    putBitmapLe(out, rowBytes * image.height() + extraBytes, 4);
    putBitmapLe(out, 2835, 4); // 72 dots per inch
    putBitmapLe(out, 2835, 4);
    putBitmapLe(out, 0, 4);
    putBitmapLe(out, 0, 4);
    for (int y = image.height() - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t rgb = image.pixel(x, y);
            // A 24-bit DIB stores blue first, then green and red.
            out.push_back(static_cast<char>(rgb & 0xFF));
            out.push_back(static_cast<char>((rgb >> 8) & 0xFF));
            out.push_back(static_cast<char>((rgb >> 16) & 0xFF));
        }
        out.resize(start + rowBytes, '\0');
    }
    return out;
}

} // namespace

// Negative sizes become 0, and pixels_ is sized from the clamped members, which are declared, and
// therefore initialised, before it. The mask keeps the top byte zero, so that count() can compare
// whole values.
Bitmap::Bitmap(int width, int height, std::uint32_t rgb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, rgb & 0xFFFFFF)
{
}

void Bitmap::fill(std::uint32_t rgb) { std::fill(pixels_.begin(), pixels_.end(), rgb & 0xFFFFFF); }

std::size_t Bitmap::count(std::uint32_t rgb) const
{
    return static_cast<std::size_t>(std::count(pixels_.begin(), pixels_.end(), rgb & 0xFFFFFF));
}

std::string Bitmap::encodePng() const
{
    std::string out;
    if (isEmpty())
        return out;
    // Cairo chooses the stride, so rows are copied one at a time instead of assuming that it
    // equals width_ * 4.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width_);
    std::vector<unsigned char> data(static_cast<std::size_t>(stride) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(data.data() + static_cast<std::size_t>(y) * stride, pixels_.data() + static_cast<std::size_t>(y) * width_,
                    static_cast<std::size_t>(width_) * 4);
    // The surface borrows data without copying it, so the vector has to outlive the surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_RGB24, width_, height_, stride);
    cairo_surface_write_to_png_stream(surface, appendBytes, &out);
    cairo_surface_destroy(surface);
    return out;
}

Status Bitmap::writePng(const std::wstring& path) const
{
    if (isEmpty())
        return Status::invalidInput;
    return writeFileAtomically(path, encodePng()) ? Status::ok : Status::fileAccessErr;
}

std::string Bitmap::encodeBmp() const
{
    if (isEmpty())
        return {};
    const std::string dib = bitmapDib(*this, height_, 0);
    std::string out = "BM";
    putBitmapLe(out, static_cast<std::uint32_t>(14 + dib.size()), 4);
    putBitmapLe(out, 0, 4);
    // Offset of the pixel rows: the 14-byte file header and the 40-byte info header, 54 in all.
    putBitmapLe(out, 14 + 40, 4);
    return out + dib;
}

std::string Bitmap::encodeIco() const
{
    if (isEmpty() || width_ > 256 || height_ > 256)
        return {};
    // The mask has one bit per pixel in rows padded to 32 bits: a width of 33 gives (64 / 32) * 4
    // = 8 bytes.
    const std::uint32_t maskRow = ((static_cast<std::uint32_t>(width_) + 31) / 32) * 4;
    const std::uint32_t maskBytes = maskRow * static_cast<std::uint32_t>(height_);
    std::string dib = bitmapDib(*this, 2 * height_, maskBytes);
    dib.append(maskBytes, '\0'); // every pixel opaque
    std::string out;
    putBitmapLe(out, 0, 2);
    putBitmapLe(out, 1, 2); // an icon
    putBitmapLe(out, 1, 2); // one image
    // Each dimension has a single byte, in which 0 stands for 256; larger pictures cannot be
    // stated and are refused above.
    out.push_back(static_cast<char>(width_ == 256 ? 0 : width_));
    out.push_back(static_cast<char>(height_ == 256 ? 0 : height_));
    putBitmapLe(out, 0, 2); // no palette, reserved
    putBitmapLe(out, 1, 2); // planes
    putBitmapLe(out, 24, 2);
    putBitmapLe(out, static_cast<std::uint32_t>(dib.size()), 4);
    // The DIB starts after the 6-byte directory header and its one 16-byte entry, at 22.
    putBitmapLe(out, 6 + 16, 4);
    return out + dib;
}

Bitmap Bitmap::decodePng(const std::string& bytes)
{
    ReadCursor cursor{&bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
    Bitmap out;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(surface),
                                                          cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(rgb);
        // A bitmap has no alpha, so the picture is painted over white, which also turns whatever
        // format the PNG loaded as into RGB24.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Pending drawing must reach the memory before the pixels are read directly.
        cairo_surface_flush(rgb);
        out = Bitmap(cairo_image_surface_get_width(rgb), cairo_image_surface_get_height(rgb));
        const int stride = cairo_image_surface_get_stride(rgb);
        const unsigned char* data = cairo_image_surface_get_data(rgb);
        for (int y = 0; y < out.height_; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < out.width_; ++x)
                out.setPixel(x, y, row[x] & 0xFFFFFF);
        }
        cairo_surface_destroy(rgb);
    }
    cairo_surface_destroy(surface);
    return out;
}

} // namespace cad
