/*
 * Builds a byte buffer of sized commands behind an 8-byte header. begin() reserves a size field,
 * the put calls append data, and end() pads the command and fills that field in; finish() then
 * writes the total size and the command count into the header. commandStart_ remembers a single
 * open command, so commands cannot nest.
 */
#include "host/graphics/ProxyGraphicsStream.h"

#include "host/platform/CodePage.h"

#include <bit>

namespace cad {

namespace {

constexpr std::size_t kProxyGraphicsHeaderSize = 8;
constexpr std::size_t kProxyGraphicsAlignment = 4;

// Overwrites four bytes that must already exist, low byte first; it serves fields whose value is
// known only after the data behind them is written.
void storeUInt32At(ByteArray& bytes, std::size_t at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

} // namespace

ProxyGraphicsStream::ProxyGraphicsStream() : bytes_(kProxyGraphicsHeaderSize, 0) {}

void ProxyGraphicsStream::begin(Command command)
{
    commandStart_ = bytes_.size();
    putUInt32(0); // the size, known at the end
    putUInt32(static_cast<std::uint32_t>(command));
}

void ProxyGraphicsStream::putUInt32(std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void ProxyGraphicsStream::putDouble(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int k = 0; k < 8; ++k)
        bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
}

void ProxyGraphicsStream::putPoint(const Point3d& p)
{
    putDouble(p.x);
    putDouble(p.y);
    putDouble(p.z);
}

void ProxyGraphicsStream::putVector(const Vector3d& v)
{
    putDouble(v.x);
    putDouble(v.y);
    putDouble(v.z);
}

void ProxyGraphicsStream::putPoints(const Point3d* points, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        putPoint(points[i]);
}

void ProxyGraphicsStream::putText(const std::wstring& text)
{
    // Padding keeps the numbers that follow on a 4-byte boundary: "AB" takes 4 bytes of text, 2 of
    // terminator and 2 of padding.
    for (const char16_t unit : toUtf16(text)) {
        bytes_.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes_.push_back(0);
    bytes_.push_back(0);
    pad();
}

void ProxyGraphicsStream::pad()
{
    while (bytes_.size() % kProxyGraphicsAlignment != 0)
        bytes_.push_back(0);
}

void ProxyGraphicsStream::end()
{
    pad();
    // The size counts its own field and the type: a fill command with one value stores 12, for
    // three 4-byte numbers.
    storeUInt32At(bytes_, commandStart_, static_cast<std::uint32_t>(bytes_.size() - commandStart_));
    ++commandCount_;
}

void ProxyGraphicsStream::command(Command command, std::uint32_t value)
{
    begin(command);
    putUInt32(value);
    end();
}

ByteArray ProxyGraphicsStream::finish()
{
    if (commandCount_ == 0)
        return {};
    // The total includes the header, so a stream of one 12-byte command stores 20 here.
    storeUInt32At(bytes_, 0, static_cast<std::uint32_t>(bytes_.size()));
    storeUInt32At(bytes_, 4, commandCount_);
    return bytes_;
}

} // namespace cad
