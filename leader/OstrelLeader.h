#pragma once

#include "leader/VrelCommonDBExport.h"

#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class GiWorldDraw;
class Polyline;
} // namespace cad

// A leader annotation: a line from the tip (StartPoint, where the start
// mark sits) to the elbow (EndPoint), continued by a straight shoulder of
// a given length and direction, with text lines above and below it. The
// far end of the shoulder is EndPoint + Length * dir(Rotation).
//
// Texts read left to right on screen: a shoulder pointing left (between
// a quarter and three quarters of a turn) writes its texts from the far end.
class VRELCOMMONDB_API OstrelLeader : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelLeader)
public:
    // The order of both enumerations is the order of the edit dialog's lists.
    enum StartPointMark : std::int32_t { kArrow = 0, kDot = 1, kCross = 2, kNone = 3 };
    enum TextAlignment : std::int32_t { kStartEnd = 0, kMiddle = 1, kTerminalEnd = 2 };

    // The version of the filed record; a newer record stays a proxy.
    static constexpr std::uint16_t kVersion = 1;

    // The gap between the shoulder and the texts, and the line pitch beyond
    // the text height, as a multiple of the text height. The module sets it
    // from its INI file when it loads.
    static double m_textMarginScale;

    OstrelLeader();
    OstrelLeader(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dLength, double dTextHeight,
                 double dTextWidthFactor, const std::vector<std::wstring>& topText,
                 const std::vector<std::wstring>& bottomText);
    // Copies the leader's own fields (not the entity's identity).
    OstrelLeader(const OstrelLeader& other);
    OstrelLeader& operator=(const OstrelLeader& other);
    ~OstrelLeader() override;

    static void rxInit();

    // Setters need the leader open for write and do nothing otherwise;
    // GetRotation, GetTopText and GetBottomText need it open for read and
    // answer 0 or an empty list otherwise.
    cad::Point3d GetStartPoint() const { return m_startPoint; }
    void SetStartPoint(const cad::Point3d& pt);
    cad::Point3d GetEndPoint() const { return m_endPoint; }
    void SetEndPoint(const cad::Point3d& pt);
    double GetLength() const { return m_dLength; }
    void SetLength(double dLength);
    double GetRotation() const;
    void SetRotation(double dRotation);
    double GetTextHeight() const { return m_dTextHeight; }
    void SetTextHeight(double dHeight);
    double GetTextWidthFactor() const { return m_dTextWidthFactor; }
    void SetTextWidthFactor(double dWidthFactor);
    StartPointMark GetStartPointMark() const { return m_startPointMark; }
    void SetStartPointMark(StartPointMark mark);
    double GetArrowSize() const { return m_dArrowSize; }
    void SetArrowSize(double dSize);
    TextAlignment GetTextAlignment() const { return m_textAlignment; }
    void SetTextAlignment(TextAlignment alignment);
    // Null: the drawing's current text style wherever a style is needed.
    cad::ObjectId GetTextStyle() const { return m_textStyleId; }
    void SetTextStyle(cad::ObjectId styleId);
    // Top lines from the top-most down; bottom lines from the shoulder down.
    std::vector<std::wstring> GetTopText() const;
    void SetTopText(const std::vector<std::wstring>& lines);
    std::vector<std::wstring> GetBottomText() const;
    void SetBottomText(const std::vector<std::wstring>& lines);

    // The shoulder just holds the widest line with a margin of 0.15 times
    // the text height at each end.
    void AdjustLength();

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    // Grips 0, 1 and 2: StartPoint, EndPoint and the far end.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    cad::Status subMoveStretchPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // Snaps and extents are those of the outline StartPoint, EndPoint, far end.
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;

private:
    // Setters change a field only while the leader is open for write.
    template <class T> void SetField(T& field, const T& value);
    void CopyFields(const OstrelLeader& other);
    // The far end of the shoulder.
    cad::Point3d GetTextEndPoint() const;
    // 0.15 times the text height.
    double GetMargin() const;
    double GetTextMaxWidth(const std::vector<std::wstring>& lines) const;
    double GetTextMaxWidth() const;
    // The outline as a new polyline the caller owns.
    cad::Polyline* GetPolyline() const;

    // With a world draw every piece is drawn; without one every piece is a
    // new entity appended to the set.
    void DrawOrExplode(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const;
    void DrawOrCreateStartMark(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const;
    void DrawOrCreateTexts(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const;
    void DrawOrCreatePolyline(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet,
                              const cad::Point3dArray& points) const;
    // One line from its base point P: aligned in its column of width
    // dMaxWidth, read along dReadingAngle.
    void DrawOrCreateText(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet, const std::wstring& strLine,
                          cad::Point3d ptBase, double dMaxWidth, double dReadingAngle, bool bUpright) const;

    cad::Point3d m_startPoint;
    cad::Point3d m_endPoint;
    double m_dLength = 10.0;
    double m_dRotation = 0.0;
    double m_dTextHeight = 3.5;
    double m_dTextWidthFactor = 0.7;
    StartPointMark m_startPointMark = kNone;
    double m_dArrowSize = 2.0;
    TextAlignment m_textAlignment = kStartEnd;
    cad::ObjectId m_textStyleId;
    std::vector<std::wstring> m_topText;
    std::vector<std::wstring> m_bottomText;
};
