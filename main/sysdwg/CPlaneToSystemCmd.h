#pragma once

#include "main/sysdwg/CPlaneToSystemLayout.h"

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CCableMaterial;
class CDevice;
class OstrelCable;

// PlaneToSystem: the devices reached on the plan from a picked device,
// drawn as a tree (CPlaneToSystemLayout) at a picked point on the layer
// "系统图".
class CPlaneToSystemCmd : public CCommand {
public:
    CPlaneToSystemCmd();
    ~CPlaneToSystemCmd() override;

    void Execute() override;

    // The steps of the tree (CPlaneToSystemLayout) over the working drawing;
    // the cables and texts are posted at once.
    using TreeItems = CPlaneToSystemLayout::TreeItems;
    static double GetMaxDeviceSize(const TreeItems& items);
    // The code's copy at its place from the base point, named the parent's
    // copy (empty for the root), the incoming cable (null for the root) cut
    // back to it, and its children below it, recursively; posted at once.
    static void DrawNode(const cad::Point3d& ptBase, const TreeItems& items, const std::wstring& code,
                         double dColumnWidth, const std::wstring& strLayer, const std::wstring& strParentHandle,
                         const cad::ObjectId& incomingCableId);
    static void LayoutTree(TreeItems& items, const std::wstring& code, double dStep, bool& bFirstLeaf, double& dY)
    {
        CPlaneToSystemLayout::LayoutTree(items, code, dStep, bFirstLeaf, dY);
    }
    static int GetChildCount(const TreeItems& items, const std::wstring& code)
    {
        return CPlaneToSystemLayout::GetChildCount(items, code);
    }
    static cad::ObjectId AddLinkCable(const cad::Point3d& start, const cad::Point3d& end, double dDrop,
                                      const std::wstring& strLayer);
    static cad::ObjectId AddStepCable(const cad::Point3d& start, const cad::Point3d& end, double dStep,
                                      const std::wstring& strLayer);
    static void GetCableMaterials(const CDevice& device, std::vector<CCableMaterial>& materials)
    {
        CPlaneToSystemLayout::GetCableMaterials(device, materials);
    }
    static void AddCableTexts(const OstrelCable& cable, const CPlaneToSystemLayout::Setting& setting);
};
