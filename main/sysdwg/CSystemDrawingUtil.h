#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDevice;
class CDeviceIdentity;
class CDrawingCopy;
class CDrawingPen;
class CDeviceLink;
class CDimensionItem;
class CEntitySpatialIndex;
class CGcslCatalogRun;
class CGcslItem;
class CLinkCable;
class CStationModel;
class CSysDwgLineLabel;
class CSysDwgTreeNode;
class CTopologyMap;
class OstrelWcDimension;

namespace cad {
class BlockReference;
class Database;
class Entity;
class Text;
} // namespace cad

// The toolbox of the system drawings and of the tables that group devices
// by place: the rooms of the working drawing and the room a device or
// cabinet stands in; cable labels and cable dimensions of device links; the
// engineering quantity and the plan devices (XData "SrcIdentity_App":
// version 1, the count, one "handle-sequence" text each) that a drawn
// entity stands for; combined-device drawings; the marked entities of
// copied background drawings. Entities go to model space of the working
// drawing.
class CSystemDrawingUtil {
public:
    CSystemDrawingUtil() = default;
    virtual ~CSystemDrawingUtil();

    // The rooms as CStationRooms collects and names them, over an array and
    // an index the caller keeps.
    static bool CollectRooms(cad::ObjectIdArray& rooms, CEntitySpatialIndex& index);
    static std::wstring GetRoomName(const cad::ObjectIdArray& rooms, const CEntitySpatialIndex& index,
                                    const cad::ObjectId& entityId);

    // Devices picked from a list, in list order.
    static std::vector<CDevice> GetDevicesOfType(const std::vector<CDevice>& devices, int nDeviceType);
    // With bTopOnly only those with a link to no parent.
    static std::vector<CDevice> FilterDevicesOfType(const std::vector<CDevice>& devices, int nDeviceType,
                                                    bool bTopOnly);
    static void GetDevicesOfSubSystem(const std::vector<CDevice>& devices, int nSubSystem,
                                      std::vector<CDevice>& result);
    // The devices with no link to a parent (a device without links is one).
    static std::vector<CDevice> GetRootDevices(const std::vector<CDevice>& devices);
    // The parents of the device's links that are of the type, in link order.
    static std::vector<CDeviceIdentity> GetParentIdentitiesOfType(const CDeviceIdentity& identity, int nDeviceType);
    // The height of the entity holding the first device; the list must not
    // be empty.
    static double GetFirstDeviceHeight(const std::vector<CDevice>& devices);

    // Block number-text places: above, below, left, right of the block.
    enum NumberPosition { kNumberAbove = 0, kNumberBelow = 1, kNumberLeft = 2, kNumberRight = 3 };
    // The definition's size times the scale.
    static void GetBlockSize(const cad::ObjectId& blkDefId, double dScale, double& dWidth, double& dHeight);
    // The device's symbol centred on the point; a device held by no device
    // entity, or whose entity has no block and no fallback, gets a box with
    // its name (and a notice on the command line).
    static cad::ObjectId InsertDeviceBlock(const cad::Point3d& pt, const CDeviceIdentity& identity,
                                           const std::wstring& strLayer, int nColor, const CSysDwgLineLabel& label);
    // The same drawn with the pen: the reference, which the pen keeps; null
    // when none could be made.
    static cad::BlockReference* DrawDeviceBlock(CDrawingPen& pen, const cad::Point3d& pt,
                                                const CDeviceIdentity& identity, const std::wstring& strLayer,
                                                int nColor, const CSysDwgLineLabel& label);
    static cad::ObjectId InsertDeviceEntityBlock(const cad::Point3d& pt, const CDeviceIdentity& identity,
                                                 const std::wstring& strLayer, int nColor,
                                                 const CSysDwgLineLabel& label);
    // The block "视频光端机" for type 2005, loaded once from the library;
    // null for any other type.
    static cad::ObjectId GetFallbackBlockDefId(int nDeviceType);
    // A titled box block centred on the point.
    static cad::ObjectId InsertSubstituteBlock(const cad::Point3d& pt, double dWidth, double dHeight,
                                               const std::wstring& strText, double dTextHeight, bool bHorizontalText,
                                               const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                               int nColor);

    // The device's number beside the block reference (NumberPosition), 0.2
    // label text heights away; null for an empty number or a reference
    // without extents.
    static cad::ObjectId AddDeviceNumberText(const CDevice& device, const cad::ObjectId& blkRefId,
                                             const CSysDwgLineLabel& label, int nPosition);
    // The same for the device the identity reads.
    static cad::ObjectId AddIdentityNumberText(const CDeviceIdentity& identity, const cad::ObjectId& blkRefId,
                                               const CSysDwgLineLabel& label, int nPosition);
    // InsertDeviceBlock, then the number beside it; the reference's id.
    static cad::ObjectId InsertDeviceWithNumber(const cad::Point3d& pt, const CDeviceIdentity& identity,
                                                const std::wstring& strLayer, int nColor,
                                                const CSysDwgLineLabel& label, int nPosition);

    // Fills the node's children from the links to it (by loop name, then
    // order number), recursively; each child is attached to the first
    // parent of its links that is of the attached type. A link back to a
    // device on the path from the head is left out with a notice.
    static void BuildDeviceTree(const std::vector<CDevice>& devices, CSysDwgTreeNode& node, int nAttachedType);

    // One line "count*model-lengthm" per distinct model (exact text, counts
    // added), in ascending order of the model.
    static void GetCableLabelLines(double dLength, const std::vector<CLinkCable>& cables,
                                   std::vector<std::wstring>& lines);
    // Those lines joined by "\P"; empty without cables.
    static std::wstring GetCableLabelText(double dLength, const std::vector<CLinkCable>& cables);
    // One "线缆" item of unit "m" per cable, in cable order; the type is the
    // catalogue's material name of the cable, or its name.
    static std::vector<CDimensionItem> GetCableDimensionItems(const std::vector<CLinkCable>& cables,
                                                              const std::wstring& strSubSystemName, double dLength);
    static std::vector<CDimensionItem> GetLinkDimensionItems(const CDeviceLink& link,
                                                             const std::wstring& strSubSystemName, double dLength);
    // One item per distinct model, in the order the models first occur, made
    // from the first cable of the model with the counts added.
    static void GetMergedCableDimensionItems(const std::wstring& strSubSystemName, double dLength,
                                             const std::vector<CLinkCable>& cables,
                                             std::vector<CDimensionItem>& items);
    // A horizontal label whose shelf starts at the point, every item in the
    // upper list, rows placed by the alignment (OstrelWcDimension's); an
    // empty list still gives the (textless) label; the label, which the pen
    // keeps.
    static OstrelWcDimension* AddLabelAtPoint(CDrawingPen& pen, const cad::Point3d& pt,
                                              const std::vector<CDimensionItem>& items, int nAlignment,
                                              const std::wstring& strSubSystemName, double dTextHeight,
                                              double dWidthFactor, const cad::ObjectId& textStyleId,
                                              const std::wstring& strLayer);
    // One "线缆" item per distinct model (exact text, counts added, the first
    // cable's name), in ascending ordinal order of the model.
    static std::vector<CDimensionItem> GetSortedMergedCableDimensionItems(const std::wstring& strSubSystemName,
                                                                          double dLength,
                                                                          const std::vector<CLinkCable>& cables);

    // The same label posted; its id, null when the drawing refuses it.
    static cad::ObjectId AddCableDimension(const std::vector<CDimensionItem>& items,
                                           const std::wstring& strSubSystemName, const cad::Point3d& ptA,
                                           const cad::Point3d& ptB, double dTextHeight, double dWidthFactor,
                                           const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                           std::uint16_t nColor, bool bFirstTakesMore);
    // The label of the link's cables (GetLinkDimensionItems), posted.
    static cad::ObjectId AddLinkCableDimension(const CDeviceLink& link, double dLength,
                                               const std::wstring& strSubSystemName, const cad::Point3d& ptA,
                                               const cad::Point3d& ptB, double dTextHeight, double dWidthFactor,
                                               const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                               std::uint16_t nColor, bool bFirstTakesMore);
    // That label with the one item.
    static cad::ObjectId AddSingleItemDimension(const CDimensionItem& item, const std::wstring& strSubSystemName,
                                                const cad::Point3d& ptA, const cad::Point3d& ptB, double dTextHeight,
                                                double dWidthFactor, const cad::ObjectId& textStyleId,
                                                const std::wstring& strLayer, std::uint16_t nColor,
                                                bool bFirstTakesMore);
    // A label at the point with every item in the upper list, posted. Unless
    // horizontal it is turned upright and takes the first item's sub-system
    // name. The items should not be empty: an empty list gives a label
    // without text.
    static cad::ObjectId AddDimensionAtPoint(const cad::Point3d& pt, const std::vector<CDimensionItem>& items,
                                             bool bHorizontal, double dTextHeight, double dWidthFactor,
                                             const cad::ObjectId& textStyleId, std::uint16_t nColor,
                                             const std::wstring& strLayer);

    // The device's catalogue line as one "设备" of the sub-system.
    static void FillDeviceGcslItem(const CDevice& device, CGcslItem& item, const std::wstring& strSubSystemName);
    // Stores the device's engineering quantity on the entity.
    static void AddDeviceGcslXData(const CDevice& device, const cad::ObjectId& entityId, double dQuantity);
    static void AddDeviceGcslXData(const CDevice& device, cad::Entity* pEntity, double dQuantity);

    // The drawing of a combined device (property "组合设备": "file*block"),
    // a file directly inside the block folder's "组合设备". The path is set
    // before the file is looked for; a missing file, or a file part that
    // would leave that folder, is named in a message box and gives false.
    static bool GetCombinedDeviceFile(const CDevice& device, std::wstring& strPath);
    // The same for the model's device of the identity; false when the model
    // has none.
    static bool GetCombinedDeviceFile(const CDeviceIdentity& identity, const CStationModel& model,
                                      std::wstring& strPath);
    static bool ReadCombinedDeviceDrawing(const CDeviceIdentity& identity, const CStationModel& model,
                                          cad::Database* pDb);

    // False when the entity does not open (for write to set).
    static bool SetSourceIdentities(const cad::ObjectId& entityId, const std::vector<CDeviceIdentity>& identities);
    static bool SetSourceIdentity(const cad::ObjectId& entityId, const CDeviceIdentity& identity);
    static bool SetSourceIdentityXData(cad::Entity* pEnt, const std::vector<CDeviceIdentity>& identities);
    static bool GetSourceIdentities(const cad::ObjectId& entityId, std::vector<CDeviceIdentity>& identities);
    // False without the XData; a version other than 1 reads as no identity,
    // an unreadable text as an empty one.
    static bool GetSourceIdentityXData(const cad::Entity* pEnt, std::vector<CDeviceIdentity>& identities);

    // The first entity of the array whose marker is the number's text.
    static bool FindMarkedEntity(const cad::ObjectIdArray& ids, int nMark, cad::ObjectId& markedId);
    // The middle of that entity's extents.
    static bool GetMarkedEntityCenter(const cad::ObjectIdArray& ids, int nMark, cad::Point3d& pt);
    // That middle, or the origin.
    static cad::Point3d GetMarkedEntityPosition(const cad::ObjectIdArray& ids, int nMark);
    // The middle of the last entity of the array with the marker text
    // (ignoring case), which is erased as used; the origin for none.
    static cad::Point3d TakeMarkedEntityCenter(const std::wstring& strMark, const cad::ObjectIdArray& ids);

    // Drawn with the pen: a titled box block centred on the point (the
    // reference, which the pen keeps; null when none could be made).
    static cad::BlockReference* DrawSubstituteBlock(CDrawingPen& pen, const cad::Point3d& pt, double dWidth,
                                                    double dHeight, const std::wstring& strText, double dTextHeight,
                                                    bool bHorizontalText, const cad::ObjectId& textStyleId,
                                                    const std::wstring& strLayer, int nColor);
    // The same with the box's definition made in the drawing given.
    static cad::BlockReference* DrawSubstituteBlock(CDrawingPen& pen, const cad::Point3d& pt, double dWidth,
                                                    double dHeight, const std::wstring& strText, double dTextHeight,
                                                    bool bHorizontalText, const cad::ObjectId& textStyleId,
                                                    const std::wstring& strLayer, int nColor, cad::Database* pDb);
    // The device's number beside the reference (NumberPosition); null for
    // an empty number.
    static cad::Text* DrawDeviceNumberText(CDrawingPen& pen, const CDevice& device,
                                           const cad::BlockReference* pBlkRef, const CSysDwgLineLabel& label,
                                           int nPosition);
    static cad::BlockReference* DrawDeviceWithNumber(CDrawingPen& pen, const cad::Point3d& pt,
                                                     const CDeviceIdentity& identity, const std::wstring& strLayer,
                                                     int nColor, const CSysDwgLineLabel& label, int nPosition);
    // A cable label in the middle of A and B, its items split in two lists
    // (the first takes the odd one when bFirstTakesMore), drawn with the pen;
    // the label, which the pen keeps.
    static OstrelWcDimension* AddCableDimension(CDrawingPen& pen, const std::vector<CDimensionItem>& items,
                                                const std::wstring& strSubSystemName, const cad::Point3d& ptA,
                                                const cad::Point3d& ptB, double dTextHeight, double dWidthFactor,
                                                const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                std::uint16_t nColor, bool bFirstTakesMore);
    static void AddLinkCableDimension(CDrawingPen& pen, const CDeviceLink& link, double dLength,
                                      const std::wstring& strSubSystemName, const cad::Point3d& ptA,
                                      const cad::Point3d& ptB, double dTextHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                      std::uint16_t nColor, bool bFirstTakesMore);
    // Lays the node's children out in the column right of it, each centred
    // in its band, draws them in their styles with their quantities and
    // the lines with their cable dimensions (route lengths from the
    // topology, missing ones reported), recursively; the quantities come
    // from the command's catalogue run. Each node's reference is kept in
    // CSysDwgTreeNode::m_pBlockRef. Children attached to a device are
    // collected under it in attachedNodes.
    static void DrawChildNodes(CDrawingPen& pen, CSysDwgTreeNode& node, const CTopologyMap& topology,
                               const CSysDwgLineLabel& label,
                               std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes,
                               std::vector<std::wstring>& reportLines, CGcslCatalogRun& catalog);
    // The marked entities of a copy a pen holds (CDrawingCopy::Entities()),
    // as those of the copied ids above: the first entity of the list whose
    // marker is the number's text, or null.
    static cad::Entity* FindMarkedEntity(const std::vector<cad::Entity*>& entities, int nMark);
    static bool GetMarkedEntityCenter(const std::vector<cad::Entity*>& entities, int nMark, cad::Point3d& pt);
    static cad::Point3d GetMarkedEntityPosition(const std::vector<cad::Entity*>& entities, int nMark);
    // Drops the copy's circles that carry a marker, whatever its text, once
    // the layout has read them; other marked entities stay.
    static void DropMarkedCircles(CDrawingCopy& copy);
    // The centre of the copy's last entity not dropped whose marker is the
    // text (ignoring case), which is dropped; the origin when none is.
    static cad::Point3d TakeMarkedEntityCenter(const std::wstring& strMark, CDrawingCopy& copy);
};
