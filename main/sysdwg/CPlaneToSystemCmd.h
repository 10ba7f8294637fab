#pragma once

#include "appcommon/CCommand.h"
#include "main/topology/CPlaneTreeItem.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

class CCableMaterial;
class CDevice;
class OstrelCable;

// PlaneToSystem: the devices reached on the plan from a picked device,
// drawn as a tree from left to right on the layer "系统图": one column per
// level, the leaves one step apart from the top down, each parent level
// with its first child, every device joined to its parent by a cable that
// carries the route length from the picked device and the child's cables.
class CPlaneToSystemCmd : public CCommand {
public:
    // Items by hierarchical code ("001", "001001" ...).
    using TreeItems = std::map<std::wstring, CPlaneTreeItem>;

    CPlaneToSystemCmd();
    ~CPlaneToSystemCmd() override;

    void Execute() override;

    // The greatest width or height of the items' device entities; 0 when
    // none can be found.
    static double GetMaxDeviceSize(const TreeItems& items);
    // Writes the layout y of the code and every code below it: leaves one
    // step apart downwards in depth-first order (the first at 0), each
    // parent at the y of its first child.
    static void LayoutTree(TreeItems& items, const std::wstring& code, double dStep, bool& bFirstLeaf, double& dY);
    // The children 1, 2, 3 ... present without a gap.
    static int GetChildCount(const TreeItems& items, const std::wstring& code);
    // Copies the code's device to its place and draws its children,
    // recursively; the incoming cable (null for the picked device) is cut
    // back to the copy.
    void DrawNode(const cad::Point3d& basePoint, const TreeItems& items, const std::wstring& code, double dColumnWidth,
                  const std::wstring& strLayer, const std::wstring& strParentCopyHandle,
                  const cad::ObjectId& incomingCableId);
    // Down from the start by the drop below the lower point, across, up or
    // down to the end.
    static cad::ObjectId AddLinkCable(const cad::Point3d& start, const cad::Point3d& end, double dDrop,
                                      const std::wstring& strLayer);
    // Straight when the points share x or y; else across by the step, then
    // along y, then across to the end (a step beyond the horizontal distance
    // counts as 0, and a step of about 0 has no first corner).
    static cad::ObjectId AddStepCable(const cad::Point3d& start, const cad::Point3d& end, double dStep,
                                      const std::wstring& strLayer);
    // The materials of the device's "线缆" properties: items split at ",",
    // "n*material" with a count, any other item a material counted once.
    static void GetCableMaterials(const CDevice& device, std::vector<CCableMaterial>& materials);
    // On every horizontal run, the material text above and the length text
    // ("12.5m") below, centred on the run.
    void AddCableTexts(const OstrelCable* pCable) const;

private:
    cad::ObjectId CopyDevice(const std::wstring& strHandle, const cad::Point3d& at, const std::wstring& strLayer,
                             const std::wstring& strParentCopyHandle) const;
    cad::ObjectId CloneBlockReference(const cad::ObjectId& id, const cad::Point3d& at,
                                      const std::wstring& strLayer) const;
    cad::ObjectId AddNamedBox(const CDevice& device, const cad::Point3d& at, const std::wstring& strLayer) const;
    void DrawChildCable(const cad::ObjectId& cableId, const CPlaneTreeItem& child,
                        const cad::ObjectId& parentCopyId) const;

    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    cad::ObjectId m_textStyleId;
    std::wstring m_strLayer;
    int m_nInfoScale = 1;
};
