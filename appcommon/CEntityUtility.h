#pragma once

#include "host/base/Handle.h"
#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"
#include "host/database/OpenMode.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector2d.h"
#include "host/geometry/Vector3d.h"

#include <string>
#include <vector>

namespace cad {
class BlockReference;
class Curve;
class Database;
class DbObject;
class Entity;
class Polyline;
enum class PolyMeshType;
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// The application's entity utility: reaching the drawing, asking the user,
// building and changing entities, and small point and vector arithmetic.
//
// Points the user gives are in the current UCS and come back in world
// coordinates. Create... operations return a new entity in no drawing that
// the caller owns; Add... operations append what they build to model space
// of the working drawing (unless a drawing is given) and return its id, the
// null id when the append fails (nothing is left behind then). Operations
// taking an id open the object themselves and close it before they return.
// Selections and id lists append to the caller's array.
class CEntityUtility {
public:
    CEntityUtility() = default;
    virtual ~CEntityUtility();

    // Drawing access, selection and input ------------------------------------

    // Selections: true when the array is not empty afterwards (ids it held
    // before count). A type name longer than 47 characters is refused.
    static bool SelectEntitiesByType(const wchar_t* szPrompt, const wchar_t* szTypeName, cad::ObjectIdArray& ids);
    static bool SelectEntitiesByFilter(const wchar_t* szPrompt, const cad::ResBuf& filter, cad::ObjectIdArray& ids);
    static bool SelectAllByType(const wchar_t* szTypeName, cad::ObjectIdArray& ids);
    static bool SelectAllByFilter(const cad::ResBuf& filter, cad::ObjectIdArray& ids);

    // Model space in drawing order, erased entities left out; a null drawing
    // is the working one.
    static bool GetModelSpaceEntityIds(cad::ObjectIdArray& ids, cad::Database* pDb);
    // The layer must exist in the working drawing; model space of pDb.
    static cad::ObjectIdArray GetEntitiesOnLayer(const wchar_t* szLayerName, cad::Database* pDb);
    static bool GetClosedPolylinesOnLayer(const wchar_t* szLayerName, cad::ObjectIdArray& ids);
    // Empties the list first; true when a text was found.
    static bool GetTextsOnLayer(const wchar_t* szLayerName, cad::Database* pDb, std::vector<std::wstring>& texts);

    static bool GetPointInWcs(const wchar_t* szPrompt, cad::Point3d& pt);
    static bool GetPoint2dInWcs(const wchar_t* szPrompt, cad::Point2d& pt);
    // The base point is in the current UCS.
    static bool GetPointFromBase(const wchar_t* szPrompt, const cad::Point3d& ptBaseUcs, cad::Point3d& pt);
    // Null prompts ask with "\n请输入第一点: " and "\n请输入第二点: ".
    static bool GetRectanglePoints(cad::Point3d& ptFirst, cad::Point3d& ptSecond,
                                   const wchar_t* szFirstPrompt = nullptr, const wchar_t* szSecondPrompt = nullptr);
    static bool SelectEntity(const wchar_t* szPrompt, cad::ObjectId& id);
    static bool PickEntityId(const wchar_t* szPrompt, cad::ObjectId& id);
    // The picked entity open for write; the caller closes it.
    static bool PickEntityForWrite(const wchar_t* szPrompt, cad::DbObject*& pObj);

    static void LockCurrentDocument();
    static void UnlockCurrentDocument();
    static cad::Database* GetWorkingDatabase();
    static void ClearIds(cad::ObjectIdArray& ids);
    // Appends the entities that open; true when all of them did.
    static bool OpenEntities(const cad::ObjectIdArray& ids, std::vector<cad::Entity*>& entities, cad::OpenMode mode);
    static void CloseEntities(const std::vector<cad::Entity*>& entities);
    static void HighlightEntity(const cad::ObjectId& id);
    static void UnhighlightModelSpace();
    // The view shows the extents grown by the factor about their centre.
    static void ZoomToEntity(const cad::Entity* pEnt, double dFactor);
    static bool ZoomToEntityId(const cad::ObjectId& id, double dFactor);
    static void ZoomToWindow(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2, double dFactor);

    static double GetCurveLength(const cad::Curve* pCurve);
    // False for anything but a lightweight polyline.
    static bool GetPolylineElevation(const cad::Entity* pEnt, double& dElevation);
    static std::wstring GetTextString(const cad::ObjectId& textId);
    static std::wstring GetBlockName(const cad::BlockReference* pBlkRef);
    static cad::ObjectId GetBlockDefinitionId(const wchar_t* szBlockName);
    // Tags compare exactly; a tag no attribute has leaves the text alone
    // and still answers true.
    static bool GetAttributeText(const cad::BlockReference* pBlkRef, const wchar_t* szTag, std::wstring& strText);
    static bool GetXRecordText(const cad::DbObject* pObj, const wchar_t* szKey, std::wstring& strText);
    // Adds the extents of the layer's model-space entities.
    static bool GetLayerExtents(cad::Extents3d& extents, const wchar_t* szLayerName);
    static bool GetPolylineElevationRange(const wchar_t* szLayerName, double& dLow, double& dHigh);
    // Whether the entity outlines the object of the handle ("QonContour").
    static bool IsContourOf(const cad::Entity* pEnt, const cad::Handle& handle);

    // Creating and changing entities -------------------------------------------

    // A null drawing is the working one. A failed append leaves the entity
    // with the caller; a layer the drawing lacks is ignored.
    static cad::ObjectId AppendToModelSpace(cad::Entity* pEnt, const wchar_t* szLayerName, cad::Database* pDb);
    // The working drawing; a missing layer is created first.
    static cad::ObjectId AppendToModelSpaceOnLayer(cad::Entity* pEnt, const wchar_t* szLayerName);

    static cad::ObjectId AddPoint(const cad::Point3d& pt);
    static cad::ObjectId AddLine(const cad::Point3d& ptStart, const cad::Point3d& ptEnd);
    static cad::ObjectId AddLineOnLayer(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                        const wchar_t* szLayerName);
    static cad::ObjectId AddPolyline(const cad::Point2dArray& points, double dWidth);
    static cad::ObjectId AddClosedPolyline(const cad::Point2dArray& points, double dWidth);
    static cad::ObjectId AddPolylineSegment(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, double dWidth);
    static cad::ObjectId AddPolylineAtElevation(const cad::Point2dArray& points, double dElevation);
    static cad::ObjectId AddTwoPointPolyline(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                             const wchar_t* szLayerName);
    static cad::ObjectId Add3dPolyline(cad::Polyline3d::Type type, const cad::Point3dArray& points, bool bClosed);
    static cad::ObjectId AddPolygonMesh(cad::PolyMeshType type, int nMSize, int nNSize, const cad::Point3dArray& points,
                                        bool bMClosed, bool bNClosed);
    static cad::Polyline* CreatePolyline(const cad::Point2dArray& points, double dWidth);
    static cad::Polyline* CreatePolylineSegment(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, double dWidth);
    // Corners in any order: lower left first, counter-clockwise.
    static cad::ObjectId AddRectangle(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2, double dWidth);
    static cad::Polyline* CreateRectangle(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2, double dWidth);
    static cad::ObjectId AddDonut(double dInnerDiameter, double dOuterDiameter, const cad::Point2d& ptCenter,
                                  cad::Database* pDb);

    static cad::ObjectId AddCircle(const cad::Point3d& ptCenter, double dRadius);
    static cad::ObjectId AddColoredCircle(const cad::Point3d& ptCenter, double dRadius, int nColorIndex);
    static cad::ObjectId AddCircleInView(const cad::Point3d& ptCenter, double dRadius, int nColorIndex);

    // Texts in the drawing's current style unless a style is given.
    // The width factor is taken only below 1.
    static cad::ObjectId AddText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight,
                                 double dRotation, double dWidthFactor);
    static cad::ObjectId AddText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight,
                                 cad::ObjectId textStyleId, double dRotation, double dWidthFactor);
    static cad::ObjectId AddTextOnLayer(const cad::Point3d& ptPosition, const wchar_t* szLayerName,
                                        const std::wstring& strText, double dHeight, double dRotation,
                                        double dWidthFactor);
    // Justified at the position moved by the offset, the offset turned by the
    // rotation; an empty layer name puts it on no particular layer.
    static cad::ObjectId AddAlignedText(const cad::Point3d& ptPosition, const std::wstring& strText,
                                        const wchar_t* szLayerName, cad::TextHorzMode horzMode,
                                        cad::TextVertMode vertMode, double dHeight, double dRotation, double dOffsetX,
                                        double dOffsetY);
    static cad::ObjectId AddAlignedText(const double position[3], const std::wstring& strText,
                                        const wchar_t* szLayerName, cad::TextHorzMode horzMode,
                                        cad::TextVertMode vertMode, double dHeight, double dRotation, double dOffsetX,
                                        double dOffsetY);
    // The text is the position's z with the number of decimals.
    static cad::ObjectId AddElevationText(const cad::Point3d& ptPosition, const wchar_t* szLayerName,
                                          cad::TextHorzMode horzMode, cad::TextVertMode vertMode, double dHeight,
                                          double dRotation, double dOffsetX, double dOffsetY, int nDecimals);
    static cad::ObjectId AddElevationText(const double position[3], const wchar_t* szLayerName,
                                          cad::TextHorzMode horzMode, cad::TextVertMode vertMode, double dHeight,
                                          double dRotation, double dOffsetX, double dOffsetY, int nDecimals);
    // In the plane of the view, reading along the view's X axis (the rotation
    // given gives way to it).
    static cad::ObjectId AddTextInView(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight,
                                       double dRotation, double dWidthFactor);

    // The text style "Tessivor_CN" (txt.shx, gbcbig.shx, width factor 0.7)
    // in the working drawing; true when it exists afterwards.
    static bool CreateTextStyle();
    static bool GetOrCreateTextStyle(cad::ObjectId& styleId);
    static cad::ObjectId GetTextStyleId();
    static void GetTextSize(const std::wstring& strText, double dHeight, double dWidthFactor, double& dWidth,
                            double& dTextHeight);

    static bool LayerExists(const wchar_t* szLayerName, cad::Database* pDb);
    static void AddLayer(const wchar_t* szLayerName, cad::Database* pDb);
    static bool SetLayerColor(const wchar_t* szLayerName, int nColorIndex);
    // Only indices 1 to 256 are taken.
    static void SetColorIndex(cad::Entity* pEnt, int nColorIndex);
    static void SetColorIndex(const cad::ObjectId& id, int nColorIndex);
    // Loads the linetype from the file when the working drawing lacks it.
    static bool SetLinetype(cad::Entity* pEnt, const wchar_t* szLinetype, const wchar_t* szLinetypeFile);
    // The object is open for write.
    static bool SetXRecordText(cad::DbObject* pObj, const wchar_t* szKey, const std::wstring& strText);
    static bool EraseEntity(const cad::ObjectId& id);
    // The regions the curves bound, in model space; empty when none.
    static cad::ObjectIdArray CreateRegions(const cad::ObjectIdArray& curveIds);
    static cad::ObjectId CreateRegion(const cad::ObjectId& curveId);
    // The block "SpecialPoint", a cross in a circle; an existing one is kept.
    static void CreateSpecialPointBlock();
    // A reference facing the viewer; nothing when the block is missing.
    static void InsertBlock(const wchar_t* szBlockName, const cad::Point3d& ptInsert, double dScale);
    static cad::Vector3d GetViewXAxis();
    static cad::Vector3d GetViewYAxis();
    static cad::Vector3d GetViewZAxis();

    // Point and vector operations ---------------------------------------------
    // Angles are radians from world X; points are equal within 1e-4.

    static cad::Point3d GetPolarPoint(const cad::Point3d& ptBase, double dAngle, double dDistance);
    static cad::Point3d GetLeftOffsetPoint(const cad::Point3d& ptBase, cad::Vector2d direction, double dDistance);
    static cad::Point3d GetRightOffsetPoint(const cad::Point3d& ptBase, cad::Vector2d direction, double dDistance);
    static cad::Point2d ToPoint2d(const cad::Point3d& pt);
    static cad::Point2dArray ToPoint2dArray(const cad::Point3dArray& points);
    static cad::Vector2d GetVector2d(const cad::Point3d& ptFrom, const cad::Point3d& ptTo);
    static double GetAngle2d(const cad::Point3d& ptFrom, const cad::Point3d& ptTo);
    static cad::Point3d GetMidPoint(const cad::Point3d& ptA, const cad::Point3d& ptB);
    static cad::Point2d GetMidPoint2d(const cad::Point2d& ptA, const cad::Point2d& ptB);
    static cad::Point3d AddVector(const cad::Point3d& pt, const cad::Vector3d& vec);
    static bool IsSamePoint(const cad::Point3d& ptA, const cad::Point3d& ptB);
    static bool IsSamePoint2d(const cad::Point2d& ptA, const cad::Point2d& ptB);
    static bool IsPointInList(const cad::Point3d& pt, const std::vector<cad::Point3d>& points);
    static bool IsPointInArray(const cad::Point3d& pt, const cad::Point3dArray& points);
    static bool IsPoint2dInArray(const cad::Point2d& pt, const cad::Point2dArray& points);
    // The x and y range of the points, z that of the first; false for no
    // points.
    static bool GetPointsExtents(const cad::Point3dArray& points, cad::Point3d& ptMin, cad::Point3d& ptMax);
    // The point of the line a-b at height z; false when a and b lie at one
    // height.
    static bool GetPointAtElevation(const cad::Point3d& ptA, const cad::Point3d& ptB, double dZ, cad::Point2d& pt);
    // False for points on one line.
    static bool GetCircleThrough3Points(const cad::Point3d& pt1, const cad::Point3d& pt2, const cad::Point3d& pt3,
                                        cad::Point2d& ptCenter, double& dRadius);
    // The pair (first from the first list) at the smallest or greatest
    // distance, the earlier pair on a tie; empty when a list is empty.
    static std::vector<cad::Point3d> GetNearestPointPair(const std::vector<cad::Point3d>& points1,
                                                         const std::vector<cad::Point3d>& points2);
    static std::vector<cad::Point3d> GetFarthestPointPair(const std::vector<cad::Point3d>& points1,
                                                          const std::vector<cad::Point3d>& points2);
    // Rows from top to bottom (y within 1e-4 is one row), each left to right.
    static void SortPoints2dTopDown(std::vector<cad::Point2d>& points);
    static void SortPoints3dTopDown(std::vector<cad::Point3d>& points);
    // One 3D point item (5009) per point, in order.
    static cad::ResBuf PointsToResbufChain(const cad::Point3dArray& points);
};
