#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <chrono>
#include <cstdint>
#include <string>

// Numbers to display text and back, 2D and 3D points, degrees and radians,
// drawing millimetres and metres. Parsing never follows the process locale.
class VRELCOMMONLIB_API CConvertUtil {
public:
    CConvertUtil() = default;
    virtual ~CConvertUtil();

    static std::wstring ToString(std::int32_t value);
    static std::wstring ToString(std::uint32_t value);
    static std::wstring ToString(unsigned char value);
    // Fixed notation with precision decimals, rounded as the C library's
    // "%.*f" rounds the binary value (2.675 gives 2.67, -0.004 gives
    // -0.00); with trimZeros, trailing zeros and then a trailing '.' go
    // (texts without a '.' keep their zeros).
    static std::wstring ToString(double value, int precision, bool trimZeros);
    // Local time as "yyyy-mm-dd hh:mm", without seconds.
    static std::wstring ToString(const std::chrono::system_clock::time_point& time);

    // The leading number of the text as the C library reads it (leading
    // blanks and a sign allowed, reading stops at the first character that
    // does not fit); 0 when there is none. ToLong stops at the ends of the
    // 32-bit range.
    static std::int32_t ToLong(const std::wstring& text);
    static double ToDouble(const std::wstring& text);

    static cad::Point3d ToPoint3d(const cad::Point2d& point, double z);
    static cad::Point2d ToPoint2d(const cad::Point3d& point);
    static double AngleToRadian(double degrees);
    static double RadianToAngle(double radians);
    // A length in drawing units at the drawing's information scale, in metres.
    static double MMToM(double value, int scale);
    // Between world, current user and display coordinates of the current
    // viewport (the host's point transformation; without a document the
    // point comes back unchanged).
    static cad::Point3d WcsToUcsPoint(const cad::Point3d& point);
    static cad::Point3d UcsToWcsPoint(const cad::Point3d& point);
    static cad::Vector3d UcsToWcsVector(const cad::Vector3d& vector);
    static cad::Point3d WcsToDcsPoint(const cad::Point3d& point);
};
