#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/drawing/CAttributePoint.h"
#include "common/drawing/CEntityAndPoint.h"
#include "common/drawing/COverlapBlock.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"
#include "host/graphics/Bitmap.h"

#include <map>
#include <string>
#include <vector>

class CPointSpatialIndex;

namespace cad {
class BlockReference;
class BlockTableRecord;
class Curve;
class Database;
class Entity;
} // namespace cad

// Block definitions and block references: finding, creating and bringing in
// definitions from block files (drawings whose model space is the symbol),
// inserting, scaling, centring, measuring, exploding and ordering
// references, and their attributes.
//
// An operation that returns an id returns the null id when it did not
// succeed. References made here are posted to model space and closed
// (except NewBlockRefWithAttribute). Operations taking an id open the object
// themselves and close it before they return; an id of another kind does
// nothing and answers the failure value. A null database where one "may be
// null" means the working database.
class VRELCOMMONLIB_API CBlockUtil {
public:
    CBlockUtil() = default;
    virtual ~CBlockUtil();

    // Definitions ----------------------------------------------------------
    // Whether the working database defines the block.
    static bool Exist(const std::wstring& strBlockName);
    static cad::ObjectId GetBlkDefId(const std::wstring& strBlockName, cad::Database* pDb);
    // The definition a reference uses.
    static cad::ObjectId GetBlkDefId(const cad::ObjectId& blkRefId);
    static std::wstring GetBlkDefName(const cad::BlockReference* pBlkRef);
    static std::wstring GetBlkDefName(const cad::ObjectId& blkDefId);
    // The named definitions (not beginning with "*") in table order.
    static void GetBlkDefList(cad::ObjectIdArray& blkDefIds, cad::Database* pDb);
    static void GetBlkDefList(std::vector<std::wstring>& blkDefNames, cad::Database* pDb);
    // A new definition holding the new entities, which the drawing then owns;
    // the null id, the entities left with the caller, when the name is taken.
    static cad::ObjectId AddBlockDef(const std::wstring& strBlockName, std::vector<cad::Entity*> entities,
                                     cad::Database* pDb);
    // Adds the definition's extents (block coordinates).
    static void GetBlkDefExtent(const cad::BlockTableRecord* pBlkDef, cad::Extents3d& extents);
    static void GetBlkDefExtent(const cad::ObjectId& blkDefId, cad::Extents3d& extents);
    // The size of a definition inside a drawing file; false, outputs
    // untouched, when the file or the block is missing or the block is empty.
    static bool GetBlockSize(const std::wstring& strFile, const std::wstring& strBlockName, double& dHeight,
                             double& dWidth);
    // The definition's preview icon (made by the host when the drawing is
    // saved) as a picture; empty when it has none or its icon is damaged.
    static cad::Bitmap BlockIconToBMP(const cad::ObjectId& blkDefId);
    // The definition of that name, brought in from a block file as the whole
    // of its model space (its base point the file's insertion base). An
    // existing definition is returned as it is unless bOverwrite, which
    // refreshes it from the file. Message boxes tell of a missing or
    // unreadable file and of a failed insert.
    static cad::ObjectId InsertDwgBlockDef(const std::wstring& strFile, const std::wstring& strBlockName,
                                           bool bOverwrite, cad::Database* pDb);
    // The definition of that name inside a drawing file, copied into the
    // working database.
    static cad::ObjectId CopyBlockDefFromOtherDwg(const std::wstring& strFile, const std::wstring& strBlockName);

    // References (the null id, nothing posted, for an id that is no block
    // definition) ---------------------------------------------------------
    static cad::ObjectId InsertBlockRef(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert, double dRotation,
                                        const wchar_t* szLayerName = nullptr, cad::Database* pDb = nullptr);
    static cad::ObjectId InsertBlockRef(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert, double dScale,
                                        double dRotation, const wchar_t* szLayerName = nullptr,
                                        cad::Database* pDb = nullptr);
    // With one attribute per attribute definition, placed by the reference.
    static cad::ObjectId InsertBlockRefWithAttribute(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert,
                                                     double dScale, double dRotation,
                                                     const wchar_t* szLayerName = nullptr,
                                                     cad::Database* pDb = nullptr);
    // The same reference in memory, owned by the caller.
    static cad::BlockReference* NewBlockRefWithAttribute(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert,
                                                         double dScale, double dRotation);
    // Brings the definition in from the file first when the drawing lacks it.
    static cad::ObjectId InsertDwgBlockRef(const std::wstring& strFile, const std::wstring& strBlockName,
                                           const cad::Point3d& ptInsert, double dScale, double dRotation,
                                           const wchar_t* szLayerName, cad::Database* pDb);
    // Into the working database, copying the named definition out of the
    // file first when the drawing lacks it.
    static cad::ObjectId InsertBlockRefFromOtherDwg(const std::wstring& strFile, const std::wstring& strBlockName,
                                                    const cad::Point3d& ptInsert, double dRotation,
                                                    const wchar_t* szLayerName);
    // A copy of the reference and its attributes in the same space.
    static cad::ObjectId CloneBlockRefWithAttribute(const cad::BlockReference* pBlkRef);
    static void SetScaleFactor(cad::BlockReference* pBlkRef, double dScale);
    static void SetScaleFactor(cad::BlockReference* pBlkRef, double dScaleX, double dScaleY, double dScaleZ);
    static bool SetScaleFactor(const cad::ObjectId& blkRefId, double dScale);
    static bool SetScaleFactor(const cad::ObjectId& blkRefId, double dScaleX, double dScaleY, double dScaleZ);
    // The origin when the id is no reference.
    static cad::Point3d GetInsertPoint(const cad::ObjectId& blkRefId);
    // Moves the reference, its attributes along, so that the middle of its
    // extents lies on the point (in plan; the insertion point ends at
    // elevation 0). Nothing for a reference without extents.
    static void SetCenterPoint(cad::BlockReference* pBlkRef, const cad::Point3d& ptCenter);
    static void SetCenterPoint(const cad::ObjectId& blkRefId, const cad::Point3d& ptCenter);
    // Fills the extents with the reference's world extents, attributes
    // included (unchanged when there is no reference).
    static void GetBlkRefExtent(const cad::BlockReference* pBlkRef, cad::Extents3d& extents);
    static void GetBlkRefExtent(const cad::ObjectId& blkRefId, cad::Extents3d& extents);
    // Posts the pieces of the reference to the working database's model
    // space; with bAttributeToText the visible attributes become texts and
    // the attribute definitions are dropped. The reference stays.
    static void ExplodeBlockRefWithAttribute(const cad::BlockReference* pBlkRef, bool bAttributeToText);

    // Attributes -------------------------------------------------------------
    // Tags are matched without regard to case.
    //
    // The text of the (last) attribute with the tag; the value is untouched
    // when there is none.
    static bool GetAttributeValue(const cad::BlockReference* pBlkRef, const std::wstring& strTag,
                                  std::wstring& strValue);
    static bool GetAttributeValue(const cad::ObjectId& blkRefId, const std::wstring& strTag, std::wstring& strValue);
    // The text of the first visible attribute that has one (pass an empty
    // value).
    static bool GetFirstAttributeValue(const cad::BlockReference* pBlkRef, std::wstring& strValue);
    // Gives the attributes with the tag the value, creating the attribute
    // from its definition when the reference lacks it; false when the
    // definition has no attribute definition with the tag (nothing changes).
    // The reference must be open for write.
    static bool SetBlockRefAttribute(cad::BlockReference* pBlkRef, const std::wstring& strTag,
                                     const std::wstring& strValue);
    static bool SetBlockRefAttribute(const cad::ObjectId& blkRefId, const std::wstring& strTag,
                                     const std::wstring& strValue);
    // The position of the first attribute with the tag.
    static bool GetBlockRefAttributePoint(const cad::BlockReference* pBlkRef, const std::wstring& strTag,
                                          cad::Point3d& ptPosition);
    // The positions of the attributes in ascending (case-sensitive) order of
    // their tags, one per tag (the first attribute with it); empty tags and
    // tags beginning with "$" are left out.
    static cad::Point3dArray GetBlockRefAttributePoints(const cad::BlockReference* pBlkRef);
    static cad::Point3dArray GetBlockRefAttributePoints(const cad::ObjectId& blkRefId);
    // Every attribute with a tag, in the reference's order ("$" tags and
    // repeated tags included); the list is emptied first.
    static void GetBlockRefAttributePoints(const cad::BlockReference* pBlkRef,
                                           std::vector<CAttributePoint>& attributes);
    // The tags of all attributes in the reference's order, empty ones
    // included; the list is emptied first.
    static void GetBlcokAttributeTexts(const cad::BlockReference* pBlkRef, std::vector<std::wstring>& tags);
    // One attribute per attribute definition, at its place in the symbol
    // carried by the reference's transform, on the reference's layer. The
    // reference is open for write or not yet in a database.
    static void AppendAllAttribute(cad::BlockReference* pBlkRef);
    // Places every attribute again from its definition under the reference's
    // transform, keeping its value.
    static void UpdateAttributePosition(cad::BlockReference* pBlkRef);
    static void UpdateAttributePosition(const cad::ObjectId& blkRefId);
    static void DeleteAllAttribute(const cad::BlockReference* pBlkRef);
    // The attributes' entity visibility.
    static void ShowAllAttribute(const cad::BlockReference* pBlkRef, bool bShow);
    // The definition is open for write.
    static void DeleteAllAttributeOfBlkDef(cad::BlockTableRecord* pBlkDef);

    // Queries ----------------------------------------------------------------
    // Where lines attach: the insertion point when it lies within the
    // extents (1e-4 tolerance), else the middle of the extents.
    static cad::Point3d GetBlkRefLinkPoint(const cad::BlockReference* pBlkRef);
    static cad::Point3d GetBlkRefLinkPoint(const cad::ObjectId& blkRefId);
    // Where the segment from the point to the link point first meets the
    // symbol (the meeting nearest the point).
    static bool GetClosestIntPoint(const cad::BlockReference* pBlkRef, const cad::Point3d& pt, cad::Point3d& ptResult);
    // Appends the meetings of the symbol's drawn entities (neither the
    // reference's attributes nor the definition's attribute definitions)
    // with the entity.
    static void IntersectWith(const cad::BlockReference* pBlkRef, const cad::Entity* pEnt, cad::Point3dArray& points,
                              bool bIncludeMText, bool bProjectToXY, bool bExtendEntity);
    // Moves the end point to where the line, extended, meets the symbol
    // nearest the start point.
    static void AdjustLineEndPointByBlkRef(const cad::BlockReference* pBlkRef, const cad::Point3d& ptStart,
                                           cad::Point3d& ptEnd);
    static void AdjustLineEndPointByBlkRef(const cad::ObjectId& blkRefId, const cad::Point3d& ptStart,
                                           cad::Point3d& ptEnd);
    // The nearest point of the symbol's curves and its plan distance (1e40
    // when there is none).
    static bool GetClosestPoint(const cad::BlockReference* pBlkRef, const cad::Point3d& pt, cad::Point3d& ptResult,
                                double& dDistance);
    // The references to the definition that lie directly in model space.
    static void GetBlkRefIdsInModelSpace(const cad::ObjectId& blkDefId, cad::ObjectIdArray& blkRefIds,
                                         cad::Database* pDb);

    // Ordering and overlaps ----------------------------------------------------
    // By rows (y decides unless equal within 1e-7, then x) or columns (the
    // other way round), each sense chosen by the flags.
    static void Sort(std::vector<CEntityAndPoint>& items, bool bByRow, bool bXAsc, bool bYAsc);
    // Block references by insertion point, circles by centre; other ids and
    // ids that do not open leave the list.
    static void Sort(cad::ObjectIdArray& ids, bool bByRow, bool bXAsc, bool bYAsc);
    // Along the curve (extended) by the distance from its start of each
    // point's nearest curve point; points beyond the ends count 0. Equal
    // distances keep their order.
    static void Sort(const cad::Curve* pCurve, std::vector<CEntityAndPoint>& items);
    static void Sort(const cad::Curve* pCurve, cad::ObjectIdArray& ids);
    // Groups of block references whose insertion points lie closer than the
    // distance to the reference that opens the group, in list order of the
    // references that open them; a reference in a group opens none, though a
    // later group may take it in again. Each group knows the smallest plan
    // distance from its first reference to another member.
    static void OverlapBlock(const cad::ObjectIdArray& blkRefIds, double dDistance,
                             std::vector<COverlapBlock>& groups);

    // Block files ------------------------------------------------------------
    // Explodes every reference of model space, nested ones included, then
    // erases the definitions nothing refers to any longer. References that
    // cannot be opened for write or exploded stay; the passes end when one
    // explodes nothing.
    static void ExplodeAllBlkRef(cad::Database* pDb);

private:
    using PointOrder = bool (*)(const CEntityAndPoint&, const CEntityAndPoint&);

    // Adds tag -> position for the attributes with a tag that is not empty,
    // does not begin with "$" and is not in the map yet.
    static void GetBlockRefAttributePoints(const cad::BlockReference* pBlkRef,
                                           std::map<std::wstring, cad::Point3d>& positions);

    // The indices of the positions closer than the distance to the
    // reference's (itself included), none when it is alone.
    static std::vector<int> GetOverlapBlocks(double dDistance, int nReference, const CPointSpatialIndex& index,
                                             const cad::Point3dArray& positions);
    static std::vector<CEntityAndPoint> GetEntityPoints(const cad::ObjectIdArray& ids);
    static PointOrder GetPointOrder(bool bByRow, bool bXAsc, bool bYAsc);

    static bool XIsEqual(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool YIsEqual(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool IsLessX(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool IsLessY(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointXAscYAsc(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointXAscYDesc(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointXDescYAsc(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointXDescYDesc(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointYAscXAsc(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointYAscXDesc(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointYDescXAsc(const CEntityAndPoint& a, const CEntityAndPoint& b);
    static bool SortPointYDescXDesc(const CEntityAndPoint& a, const CEntityAndPoint& b);
};
