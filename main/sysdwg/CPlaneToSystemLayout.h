#pragma once

#include "main/topology/CPlaneTreeItem.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCableMaterial;
class CDevice;
class CDrawingPen;
class OstrelCable;

namespace cad {
class BlockReference;
class Database;
} // namespace cad

// The devices reached on a plan from a start device, laid out into a pen as
// a tree from left to right: one column per level, the leaves one step
// apart from the top down, each parent level with its first child, every
// device joined to its parent by a cable that carries the route length
// from the start device and the child's cables. Each copy names its
// parent's copy in the XData "System_Parent_Device_App".
class CPlaneToSystemLayout {
public:
    // Items by hierarchical code ("001", "001001" ...).
    using TreeItems = std::map<std::wstring, CPlaneTreeItem>;

    static inline const wchar_t* const kLayer = L"系统图";
    static inline const wchar_t* const kParentApp = L"System_Parent_Device_App";
    static inline const wchar_t* const kRootCode = L"001";

    // What the tree is drawn with besides the devices.
    struct Setting {
        cad::Point3d ptBase;
        std::wstring strLayer = kLayer;
        double dTextHeight = 3.5;
        double dWidthFactor = 0.7;
        cad::ObjectId textStyleId;
        // The least drop of a cable under its parent is 100 at scale 1.
        int nInfoScale = 1;
    };

    // The plan whose entities the items name by handle.
    explicit CPlaneToSystemLayout(cad::Database* pPlan);

    // The start device becomes the root (also when the walk did not reach
    // it: it then stands alone) and the tree is laid out (LayoutTree) with a
    // step of twice the largest device; gives the step.
    double Arrange(TreeItems& items, const std::wstring& strStartHandle) const;
    // Copies the code's device to its place (one column per level from the
    // base point) and draws its children, recursively; the incoming cable
    // (null for the root) is cut back to the copy. Gives the copy, null when
    // the device is not on the plan.
    const cad::BlockReference* DrawNode(const TreeItems& items, const std::wstring& code, double dColumnWidth,
                                        const cad::BlockReference* pParentCopy, OstrelCable* pIncoming,
                                        const Setting& setting, CDrawingPen& pen) const;

    // The greatest width or height of the items' device entities; 0 when
    // none can be found.
    double GetMaxDeviceSize(const TreeItems& items) const;
    // Writes the layout y of the code and every code below it: leaves one
    // step apart downwards in depth-first order (the first at 0), each
    // parent at the y of its first child.
    static void LayoutTree(TreeItems& items, const std::wstring& code, double dStep, bool& bFirstLeaf, double& dY);
    // The children 1, 2, 3 ... present without a gap.
    static int GetChildCount(const TreeItems& items, const std::wstring& code);
    // Down from the start by the drop below the lower point, across, up or
    // down to the end.
    static OstrelCable* AddLinkCable(CDrawingPen& pen, const cad::Point3d& start, const cad::Point3d& end, double dDrop,
                                     const std::wstring& strLayer);
    // Straight when the points share x or y; else across by the step, then
    // along y, then across to the end (a step beyond the horizontal distance
    // counts as 0, and a step of about 0 has no first corner).
    static OstrelCable* AddStepCable(CDrawingPen& pen, const cad::Point3d& start, const cad::Point3d& end,
                                     double dStep, const std::wstring& strLayer);
    // The materials of the device's "线缆" properties: items split at ",",
    // "n*material" with a count, any other item a material counted once.
    static void GetCableMaterials(const CDevice& device, std::vector<CCableMaterial>& materials);
    // On every horizontal run, the material text above and the length text
    // ("12.5m") below, centred on the run, on the setting's layer.
    static void AddCableTexts(const OstrelCable& cable, const Setting& setting, CDrawingPen& pen);

private:
    cad::BlockReference* CopyDevice(const std::wstring& strHandle, const cad::Point3d& at, const Setting& setting,
                                    CDrawingPen& pen) const;
    // The box standing for a device entity without a symbol: its first
    // device's name in a box as wide as the name.
    cad::BlockReference* DrawNamedBox(const CDevice& device, const cad::Point3d& at, const Setting& setting,
                                      CDrawingPen& pen) const;
    void FinishChildCable(OstrelCable& cable, const CPlaneTreeItem& child, const cad::BlockReference* pParentCopy,
                          const Setting& setting, CDrawingPen& pen) const;
    cad::ObjectId PlanEntityOf(const std::wstring& strHandle) const;

    cad::Database* m_pPlan;
    // The drawing the boxes a layout measures are defined in.
    mutable std::shared_ptr<cad::Database> m_pBoxDrafts;
};
