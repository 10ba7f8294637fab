#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point2d.h"

#include <string>

// A site grid over the drawing: a base point, a positive direction along
// each axis, a prefix per coordinate and one of two notations. PH writes a
// coordinate like a chainage, a count of intervals plus an offset (K12+15.00);
// AB writes the signed distance from the base point. Prefixes are
// plain text, never part of a format.
class VRELCOMMONLIB_API CAirportCoordinateUtil {
public:
    // 0 selects PH, any other value AB.
    enum CoordinateType { PH = 0, AB = 1 };

    CAirportCoordinateUtil() = default;
    CAirportCoordinateUtil(CoordinateType type, const cad::Point2d& base, bool xPositive, bool yPositive,
                           const wchar_t* prefix1, const wchar_t* prefix2);
    virtual ~CAirportCoordinateUtil();

    // Also resets the PH interval to 40.
    void Set(CoordinateType type, const cad::Point2d& base, bool xPositive, bool yPositive, const wchar_t* prefix1,
             const wchar_t* prefix2);
    void SetPHInterval(double interval);
    CoordinateType GetCoordinateType() const;

    void ConvertToAB(const cad::Point2d& p, double& a, double& b) const;
    // count * interval + offset is the signed position; the offset is not
    // negative and below one interval.
    void ConvertToPH(const cad::Point2d& p, int& count1, double& offset1, int& count2, double& offset2) const;
    void ConvertToRelative(const cad::Point2d& p, std::wstring& text1, std::wstring& text2, int decimals) const;
    // As many leading characters as the prefix has are skipped; false when
    // a text has no "+" after at least one character (that coordinate of p
    // is then left alone).
    bool PHToWcs(const wchar_t* text1, const wchar_t* text2, cad::Point2d& p) const;
    // One leading character is skipped from each text; always true.
    bool ABToWcs(const wchar_t* text1, const wchar_t* text2, cad::Point2d& p) const;
    bool RelativeToWcs(const wchar_t* text1, const wchar_t* text2, cad::Point2d& p) const;

private:
    // An offset within 0.001 of a whole interval becomes the next interval.
    void ProcessCriticalValue(double interval, int& n, double& r) const;
    void AxisToPH(double value, double base, bool positive, int& count, double& offset) const;
    double AxisToAB(double value, double base, bool positive) const;
    bool AxisFromPH(const wchar_t* text, const std::wstring& prefix, double base, bool positive, double& value) const;
    static std::wstring PHText(const std::wstring& prefix, int count, double offset, int decimals);

    CoordinateType m_coordinateType = PH;
    cad::Point2d m_basePoint;
    bool m_bXPositive = true;
    bool m_bYPositive = true;
    std::wstring m_strPrefix1;
    std::wstring m_strPrefix2;
    double m_dPHInterval = 40.0;
};
