#pragma once

#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector2d.h"
#include "host/geometry/Vector3d.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace cad {
class BlockReference;
class ComboBox;
class Curve;
class Database;
class DbObject;
class Entity;
class Polyline;
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// The toolbox of command code: the application's text style and texts in
// it, entities by id or handle, layers, a short XData value, block
// references, prompts with defaults, selection by class, the current
// document and its view, timing and date texts, small conversions, and
// plane geometry on curves and polylines.
//
// Everything works on the working database unless a database is given
// (null means the working one). Objects opened here are closed before an
// operation returns; an operation that takes an object the caller holds
// open leaves it open. Points the user gives come back in world
// coordinates; angles are radians, counter-clockwise from the x axis.
class CCommonUtil {
public:
    CCommonUtil() = default;
    virtual ~CCommonUtil();

    // Text style and texts ---------------------------------------------------

    // The style exists afterwards: an existing one is left as it is, a new
    // one gets the fonts and the width factor. A style the table refuses is
    // reported on the command line.
    static bool CreateTextStyle(const std::wstring& styleName, const std::wstring& bigFontFile,
                                const std::wstring& fontFile, double widthFactor, cad::Database* pDb);
    // The null id when the style is missing.
    static cad::ObjectId GetTextStyleId(const std::wstring& styleName, cad::Database* pDb);
    // "TessivorCN" (romans.shx with the big font fs.shx), made with the width
    // factor when the working drawing lacks it.
    static cad::ObjectId GetTessivorTextStyle(double widthFactor);
    static std::wstring GetTessivorStyleName();
    // Appends the style names in table order.
    static cad::Status GetTextStyleNames(std::vector<std::wstring>& names);
    static cad::ObjectId AddStyledText(const cad::Point3d& position, const std::wstring& text, double height,
                                       cad::ObjectId styleId, double rotation, double widthFactor, cad::Database* pDb);
    static cad::ObjectId AddTessivorText(const cad::Point3d& position, const std::wstring& text, double height,
                                         double widthFactor, double rotation, cad::Database* pDb);
    // The point is both the position and the alignment point.
    static cad::ObjectId AddAlignedTessivorText(const cad::Point3d& point, const std::wstring& text, double height,
                                                double widthFactor, cad::TextHorzMode horzMode,
                                                cad::TextVertMode vertMode, double rotation);
    // Empty, respectively the origin, for an id that is no single-line text.
    static std::wstring GetTextString(cad::ObjectId textId);
    static cad::Point3d GetTextPosition(cad::ObjectId textId);
    // The object must be a single-line text open for write.
    static bool SetTextString(cad::DbObject* pObj, const std::wstring& text);
    static bool SetTextStringById(cad::ObjectId textId, const std::wstring& text);
    // Appends rows of texts, bottom row first, each left to right; a text
    // stands in the lowest row whose y it lies within 1e-6 of. Ids that are
    // no single-line texts are left out.
    static void GroupTextsIntoRows(const cad::ObjectIdArray& textIds, std::vector<cad::ObjectIdArray>& rows);

    // Handles, ids and entities ----------------------------------------------

    static std::wstring GetHandleText(const cad::DbObject* pObj);
    static std::wstring GetHandleTextById(cad::ObjectId id);
    // The null id when no object of the working database has the handle.
    static cad::ObjectId GetIdFromHandleText(const std::wstring& handleText);
    static bool ContainsId(cad::ObjectId id, const cad::ObjectIdArray& ids);
    // True when the id was not there and is appended.
    static bool AppendUniqueId(cad::ObjectId id, cad::ObjectIdArray& ids);
    // Null when the entity cannot be opened; the caller closes it.
    static cad::Entity* OpenEntity(cad::ObjectId id, bool forWrite);
    // Closes every object that is not null; the number of entries.
    static int CloseObjects(const std::vector<cad::DbObject*>& objects);
    static bool EraseEntity(cad::ObjectId id);
    static bool EraseByHandleText(const std::wstring& handleText);
    static bool EraseEntities(const cad::ObjectIdArray& ids);
    // Model space of the working database.
    static void EraseAllEntities();
    static void EraseEntitiesOnCurrentLayer();
    // False, erasing nothing, when the layer does not exist.
    static bool EraseEntitiesOnLayer(const std::wstring& layerName);
    static void EraseAllFaces();
    static void EraseAllCircles();
    static bool HighlightEntity(cad::ObjectId id);
    static bool UnhighlightEntity(cad::ObjectId id);
    static void HighlightEntities(const cad::ObjectIdArray& ids);
    static void UnhighlightEntities(const cad::ObjectIdArray& ids);
    // Indices 0 (by block) to 256 (by layer); others change nothing.
    static void SetColorIndex(cad::Entity* pEnt, int colorIndex);
    static void SetColorById(cad::ObjectId id, int colorIndex);
    static cad::Status SetLayer(cad::Entity* pEnt, const std::wstring& layerName);
    static bool SetLayerById(cad::ObjectId id, const std::wstring& layerName);
    static std::wstring GetEntityLayer(const cad::Entity* pEnt);
    // A missing layer is added with colour index 7.
    static void EnsureLayer(const std::wstring& layerName);
    static std::wstring GetCurrentLayerName();
    // "AcDbObjectId::kNull" and false for the null id.
    static bool GetSymbolName(cad::ObjectId recordId, std::wstring& name);
    // The object is open for write; its XData of the application become the
    // one value.
    static bool SetXDataInt16(cad::DbObject* pObj, const std::wstring& appName, short value);
    // 0 when the object has none.
    static short GetXDataInt16(const cad::DbObject* pObj, const std::wstring& appName);
    static cad::ObjectIdArray GetAllPolylineIds();

    // Block references --------------------------------------------------------

    // The drawing file is read only when the working database lacks the block.
    static cad::ObjectId InsertBlock(const std::wstring& dwgPath, const std::wstring& blockName,
                                     const cad::Point3d& position, double rotation, const std::wstring& layerName);
    static void SetBlockScale(cad::BlockReference* pBlkRef, double x, double y, double z);
    static bool SetBlockScaleById(cad::ObjectId blkRefId, double x, double y, double z);
    static void GetBlockScale(const cad::BlockReference* pBlkRef, double& x, double& y, double& z);
    static bool GetBlockScaleById(cad::ObjectId blkRefId, double& x, double& y, double& z);
    static void SetBlockRotation(cad::BlockReference* pBlkRef, double angle);
    static bool SetBlockRotationById(cad::ObjectId blkRefId, double angle);
    static bool GetBlockPosition(const cad::DbObject* pObj, cad::Point3d& position);
    static bool GetBlockPositionById(cad::ObjectId id, cad::Point3d& position);
    // The insertion points of the ids that are block references, in order.
    static cad::Point3dArray GetBlockPositions(const cad::ObjectIdArray& ids);
    // Entities that cannot be opened for write are skipped.
    static void MoveEntities(const cad::Point3d& from, const cad::Point3d& to, const cad::ObjectIdArray& ids);

    // Command-line input ------------------------------------------------------

    // Empty unless the input ended normally.
    static std::wstring GetString(const wchar_t* prompt, bool allowSpaces);
    // Enter alone gives the default; false on cancel or error.
    static bool GetInt(const wchar_t* prompt, int& value, int defaultValue);
    static bool GetReal(const wchar_t* prompt, double& value, double defaultValue);
    static bool GetPoint(const wchar_t* prompt, cad::Point3d& point);
    static bool GetPoint2d(const wchar_t* prompt, cad::Point2d& point);
    // A rubber band from the base point (world coordinates).
    static bool GetPointFrom(const wchar_t* prompt, const cad::Point3d& base, cad::Point3d& point);

    // Selection ---------------------------------------------------------------

    // Asks until the pick has the class or the user cancels; the entity
    // comes back open for write.
    static bool SelectCurve(const wchar_t* prompt, cad::Entity*& pEnt);
    static bool SelectBlockReference(const wchar_t* prompt, cad::Entity*& pEnt);
    // The ids are replaced by the selected entities of the class; true when
    // any.
    static bool SelectTexts(const wchar_t* prompt, cad::ObjectIdArray& ids);
    static bool SelectCurves(const wchar_t* prompt, cad::ObjectIdArray& ids);
    static bool SelectBlockReferences(const wchar_t* prompt, cad::ObjectIdArray& ids);
    static bool SelectArcs(const wchar_t* prompt, cad::ObjectIdArray& ids);
    static bool SelectLines(const wchar_t* prompt, cad::ObjectIdArray& ids);
    // Append the model-space entities of the class; true when the ids are
    // not empty afterwards.
    static bool GetAllCurves(cad::ObjectIdArray& ids);
    static bool GetAllBlockReferences(cad::ObjectIdArray& ids);
    static bool GetAllTexts(cad::ObjectIdArray& ids);

    // The current document and its view ---------------------------------------

    static cad::Status LockCurrentDocument();
    static cad::Status UnlockCurrentDocument();
    static cad::Status NewDocument();
    // Queues the text and a blank for the current document's command line,
    // echoed; false for an empty text.
    static bool SendCommand(const std::wstring& command);
    static void ZoomExtents();
    // The view centred between the corners, their x and y distances times
    // the factor.
    static void ZoomToWindow(const cad::Point3d& corner, const cad::Point3d& opposite, double factor);
    static void ZoomToEntity(const cad::Entity* pEnt, double factor);
    static bool ZoomToEntityById(cad::ObjectId id, double factor);
    static void RefreshDisplay();

    // Timing, dates and texts -------------------------------------------------

    // Prints "\n耗时: %.3f s" and returns the seconds between the ticks
    // (milliseconds).
    static double PrintElapsedTime(std::uint32_t startTick, std::uint32_t endTick);
    static void PrintTotalTime(double seconds);
    static void PrintPoint(const cad::Point3d& point);
    // Seconds since 1970-01-01 UTC.
    static std::wstring GetTimeStampText();
    // Local time as year-month-day-hh:mm:ss ("2026-3-2-09:05:03").
    static std::wstring GetDateTimeText();
    static std::wstring GetDateTimeText(const std::tm& localTime);
    // Zeros on the left up to the width.
    static std::wstring PadNumber(int number, int width);
    // Empty when the user cancels.
    static std::wstring SelectTextFile();
    // Selects the first item equal to the text ignoring case, else the first.
    static void SelectComboText(cad::ComboBox& comboBox, const std::wstring& text);
    static std::wstring GetComboText(const cad::ComboBox& comboBox);
    // The module's folder with a closing "/".
    static std::wstring GetModuleFolder();
    // A folder text ending with "\" or "/" is left alone; else "\" is added.
    static void AppendBackslash(std::wstring& text);
    // Removes every "\" or "/" at the end.
    static void TrimTrailingBackslashes(std::wstring& text);

    // Conversions and numbers -------------------------------------------------

    static std::wstring BoolToText(bool value);
    // The leading number of the text; 0 when there is none.
    static double ParseDouble(const std::wstring& text);
    static bool EqualsNoCase(const std::wstring& a, const std::wstring& b);
    static bool ContainsNoCase(const std::wstring& text, const std::vector<std::wstring>& texts);
    // The array is replaced by the texts; their count.
    static int ToStringArray(const std::vector<std::wstring>& texts, std::vector<std::wstring>& array);
    static std::vector<int> ToIntVector(const cad::IntArray& values);
    static double RadianToDegree(double angle);
    static double DegreeToRadian(double angle);
    static bool IsEqual(double a, double b, double tolerance);
    static bool IsZero(double value);
    static bool IsNonZero(double value);
    // 0 for a base below 1e-10, negative ones included.
    static double SafePow(double base, double exponent);
    static double Remainder(double a, double b);
    static double DivideByThousand(double value);
    static double DivideByTenThousand(double value);
    static double DivideByMillion(double value);
    static double IntDivideByThousand(int value);
    // 1 for a value below 1.
    static double ThousandDividedBy(int value);

    // Points, vectors and angles (z dropped where the plane is meant) ---------

    static cad::Vector2d ToVector2d(const cad::Vector3d& vector);
    static cad::Point2dArray ToPoint2dArray(const cad::Point3dArray& points);
    static cad::Vector2d GetVector2d(const cad::Point2d& from, const cad::Point2d& to);
    static cad::Vector2d GetVector2d(const cad::Point3d& from, const cad::Point3d& to);
    static double Distance2d(const cad::Point3d& a, const cad::Point3d& b);
    // 0 to 2 pi.
    static double GetAngle2d(const cad::Point3d& from, const cad::Point3d& to);
    // The base moved at right angles to the direction from -> to.
    static cad::Point3d OffsetPointLeft(const cad::Point3d& base, const cad::Point3d& from, const cad::Point3d& to,
                                        double distance);
    static cad::Point3d OffsetPointRight(const cad::Point3d& base, const cad::Point3d& from, const cad::Point3d& to,
                                         double distance);
    // Brought into 0 to 2 pi by one step of 2 pi: TurnBack(pi) is 2 pi.
    static double TurnLeft(double angle);
    static double TurnRight(double angle);
    static double TurnBack(double angle);
    // tan(angle / 4) for the included angle of an arc.
    static double GetBulgeFromAngle(double angle);
    static bool IsEqualPoint(const cad::Point2d& a, const cad::Point2d& b, double tolerance);
    static bool IsEqualPoint(const cad::Point3d& a, const cad::Point3d& b, double tolerance);
    static bool ContainsPoint(const cad::Point2d& point, const cad::Point2dArray& points, double tolerance);
    static bool ContainsPoint(const cad::Point3d& point, const cad::Point3dArray& points, double tolerance);
    static double GetPathLength(const cad::Point3dArray& points);
    // Overlapping or touching in the plane, within 1e-7.
    static bool ExtentsIntersect(const cad::Extents3d& a, const cad::Extents3d& b);

    // Curves ------------------------------------------------------------------

    static double GetCurveLength(const cad::Curve* pCurve);
    static double GetTangentAngle(const cad::Point3d& point, const cad::Curve* pCurve);
    // The arc through start, middle (by length) and end runs clockwise.
    static bool IsClockwise(const cad::Curve* pCurve);
    static bool GetCurveEnds(cad::ObjectId curveId, cad::Point3d& start, cad::Point3d& end);
    // The integer part of the parameter of the curve's point nearest to the
    // point.
    static int GetSegmentIndexAt(const cad::Point3d& point, const cad::Curve* pCurve);
    // By distance along the curve; of points at exactly equal distances only
    // the first remains.
    static void SortPointsAlongCurve(cad::Point3dArray& points, const cad::Curve* pCurve);
    // The first intersection with the first of the ids that meets the entity.
    static bool GetFirstIntersection(const cad::Entity* pEnt, const cad::ObjectIdArray& ids, cad::Point3d& point);
    // The candidates whose extents meet the entity's; false when the entity
    // has no extents, else true when any was found.
    static bool FindEntitiesTouching(const cad::Entity* pEnt, const cad::ObjectIdArray& candidates,
                                     cad::ObjectIdArray& found);
    static bool FindEntitiesTouchingExcept(const cad::Entity* pEnt, const cad::ObjectIdArray& candidates,
                                           const cad::ObjectIdArray& excluded, cad::ObjectIdArray& found);

    // Polylines and marks -----------------------------------------------------

    static cad::ObjectId AddWidePolyline(const cad::Point2dArray& points, double width, cad::Database* pDb);
    static cad::ObjectId AddWideSegment(const cad::Point2d& start, const cad::Point2d& end, double width,
                                        cad::Database* pDb);
    static cad::ObjectId AddWideSegment(const cad::Point3d& start, const cad::Point3d& end, double width,
                                        cad::Database* pDb);
    // A new two-vertex polyline the caller owns.
    static cad::Polyline* NewBulgedSegment(const cad::Point2d& start, const cad::Point2d& end, double bulge);
    static cad::Polyline* NewBulgedSegment(const cad::Point3d& start, const cad::Point3d& end, double bulge);
    // Two crossing wide segments of width 2 at 45 degrees.
    static cad::ObjectIdArray AddCrossMark(const cad::Point3d& centre, double size, int colorIndex);
    // A shaft centred on the point and a head of two lines at its tip.
    static cad::ObjectIdArray AddArrow(const cad::Point3d& centre, double length, double angle,
                                       const std::wstring& layerName);
    // The same with the shaft starting at the tail.
    static cad::ObjectIdArray AddArrowFrom(const cad::Point3d& tail, double length, double angle,
                                           const std::wstring& layerName);
    // Reverses the vertices of a polyline open for write; bulges change sign.
    static void ReversePolyline(cad::Polyline* pPolyline);
    // One new polyline chaining single-segment pieces (the caller owns it);
    // null when they do not form one chain.
    static cad::Polyline* JoinPolylines(const std::vector<cad::Polyline*>& pieces);
    static cad::Polyline* JoinPolylinesById(const cad::ObjectIdArray& ids);

    // Sorting point lists (in place) ------------------------------------------

    // Higher y first; y within 1e-4 by smaller x.
    static void SortPoints2dByRows(std::vector<cad::Point2d>& points);
    static void SortPointsByRows(std::vector<cad::Point3d>& points);
    // Smaller x first; x within 1e-4 by higher y.
    static void SortPointsByColumns(std::vector<cad::Point3d>& points);

private:
    // The piece and the point a chain of the pieces starts from; false when
    // they branch or leave more than two open ends.
    static bool FindChainStart(const std::vector<cad::Polyline*>& pieces, int& startPiece, cad::Point2d& startPoint);
};
