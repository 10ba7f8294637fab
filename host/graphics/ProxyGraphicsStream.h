#pragma once

#include "host/base/TypedValue.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>

namespace cad {

// The binary form of proxy graphics, as CAD hosts keep it in groups 310 of
// an entity: a header (the total size in bytes, the number of commands),
// then the commands, each its size (head included), its type and its data,
// padded to a multiple of 4 bytes. Numbers are little-endian, reals 8-byte
// doubles, texts UTF-16LE ending in a zero unit and padded.
class CAD_API ProxyGraphicsStream {
public:
    enum class Command : std::uint32_t {
        circle = 2,
        circularArc = 4,
        polyline = 6,
        polygon = 7,
        shell = 9,
        xline = 12,
        ray = 13,
        color = 14,
        layer = 16,
        linetype = 18,
        fill = 20,
        trueColor = 22,
        lineWeight = 23,
        linetypeScale = 24,
        unicodeText2 = 38,
    };

    ProxyGraphicsStream();

    // A command is begun, given its data and ended before the next begins.
    void begin(Command command);
    void putUInt32(std::uint32_t value);
    void putInt32(std::int32_t value) { putUInt32(static_cast<std::uint32_t>(value)); }
    void putDouble(double value);
    void putPoint(const Point3d& p);
    void putVector(const Vector3d& v);
    void putPoints(const Point3d* points, std::size_t count);
    void putText(const std::wstring& text);
    void end();
    // A command with one 32-bit value, as every attribute change is.
    void command(Command command, std::uint32_t value);

    // The stream with its header; empty when no command was written.
    ByteArray finish();

private:
    void pad();

    ByteArray bytes_;
    std::size_t commandStart_ = 0;
    std::uint32_t commandCount_ = 0;
};

} // namespace cad
