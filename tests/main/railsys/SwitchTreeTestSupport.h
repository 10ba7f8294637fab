/*
 * Lets tests run a CSwitchTreeLayout without drawing into model space and look at the result as
 * plain values. A test makes its devices with the SwitchTreeTest fixture, hands them with a
 * topology and a SwitchTreeSetting to a SwitchTreePenFrame, drives the layout through the public
 * frame member and then reads boxes, symbols, labels and lines back. The readers walk the
 * recording pen anew at each call, so they show what has been drawn up to that moment.
 */
#pragma once

#include "main/railsys/CSwitchTreeLayout.h"
#include "main/sysdwg/SysDwgTestSupport.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A switch-tree frame drawing into a recording pen, with what it drew read
// back in drawing order.
class SwitchTreePenFrame {
public:
    SwitchTreePenFrame(std::vector<CDevice> candidates, const CTopologyMap& topology,
                       const CSwitchTreeLayout::Setting& setting)
        : frame(std::move(candidates), topology, setting, pen)
    {
    }

    struct Box {
        std::wstring name;
        cad::Point3d centre;
        double width = 0, height = 0;
        // Borrowed from the pen, so that sourceIdentities and quantities can be asked about the
        // same box. It is usable only while the pen keeps the entity.
        const OstrelDeviceRect* entity = nullptr;
    };
    std::vector<Box> boxes() const
    {
        std::vector<Box> found;
        for (const OstrelDeviceRect* box : pen.OfType<OstrelDeviceRect>())
            found.push_back({box->GetName(), box->GetBasePoint(), box->GetWidth(), box->GetHeight(), box});
        return found;
    }
    // A later box replaces an earlier one of the same name, so the map can be smaller than the
    // list from boxes(). Count boxes there, not here.
    std::map<std::wstring, Box> boxesByName() const
    {
        std::map<std::wstring, Box> found;
        for (const Box& box : boxes())
            found[box.name] = box;
        return found;
    }
    // The insertion points of the symbols.
    std::vector<cad::Point3d> symbolPlaces() const
    {
        std::vector<cad::Point3d> found;
        for (const cad::BlockReference* reference : pen.OfType<cad::BlockReference>())
            found.push_back(reference->position());
        return found;
    }
    // Each label's lines joined by "|".
    std::vector<std::wstring> labelTexts() const
    {
        std::vector<std::wstring> found;
        for (const OstrelWcDimension* label : pen.OfType<OstrelWcDimension>()) {
            std::vector<CDimensionItem> items;
            label->GetAllDimensionItems(items);
            std::wstring lines;
            // The bar goes in only once there is text before it: items A and B give "A|B". A label
            // without items still adds an empty string, which keeps the result as long as the list
            // of labels.
            for (const CDimensionItem& item : items)
                lines += (lines.empty() ? L"" : L"|") + item.GetText();
            found.push_back(lines);
        }
        return found;
    }
    // Entry i belongs to entry i of labelTexts, since both walk the pen's labels in the same
    // order.
    std::vector<cad::Point3d> labelStarts() const
    {
        std::vector<cad::Point3d> found;
        for (const OstrelWcDimension* label : pen.OfType<OstrelWcDimension>())
            found.push_back(label->GetSatrtPoint());
        return found;
    }
    using Segment = std::pair<cad::Point3d, cad::Point3d>;
    std::vector<Segment> lines() const
    {
        std::vector<Segment> found;
        for (const cad::Line* line : pen.OfType<cad::Line>())
            found.emplace_back(line->startPoint(), line->endPoint());
        return found;
    }
    // The direction does not matter, but both ends must match one recorded line: a line from (0,0)
    // to (10,0) is not found by asking for (0,0) to (5,0).
    bool hasLine(const cad::Point3d& a, const cad::Point3d& b) const
    {
        for (const Segment& s : lines())
            if ((s.first.isEqualTo(a) && s.second.isEqualTo(b)) || (s.first.isEqualTo(b) && s.second.isEqualTo(a)))
                return true;
        return false;
    }

    // The middle of the extents, which differs from the insertion point when a block is not
    // centred on its origin. Extents from (0,0) to (10,4) give (5,2).
    static cad::Point3d centreOf(const cad::BlockReference* reference)
    {
        cad::Extents3d extents;
        CBlockUtil::GetBlkRefExtent(reference, extents);
        return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    }
    // Reads the extended data on the entity, so it takes any recorded entity and not just a box.
    static std::vector<CDeviceIdentity> sourceIdentities(const cad::Entity* entity)
    {
        std::vector<CDeviceIdentity> identities;
        CSystemDrawingUtil::GetSourceIdentityXData(entity, identities);
        return identities;
    }
    static std::vector<CGcslItem> quantities(const cad::Entity* entity)
    {
        std::vector<CGcslItem> items;
        CGcslXDataUtil::GetGcslItems(entity, items);
        return items;
    }

    // Must stay declared before frame: members are built in declaration order and the frame's
    // constructor is given this pen. Destruction runs the other way, so the pen also outlives the
    // frame.
    CRecordingPen pen;
    CSwitchTreeLayout frame;
};

// The settings a run gives a drawing on the layer of the sub-system's name,
// with the default text style.
inline CSwitchTreeLayout::Setting SwitchTreeSetting(const wchar_t* layer, const wchar_t* subSystemName,
                                                    bool sourceIdentity, CSwitchTreeLayout::LabelForm form,
                                                    int drawingScale = 1)
{
    CSwitchTreeLayout::Setting setting;
    setting.strLayer = layer;
    setting.strSubSystemName = subSystemName;
    // Passed in by the caller and not read from the drawing. The default of 1 agrees with the
    // information scale SwitchTreeTest::SetUp stores.
    setting.nDrawingScale = drawingScale;
    setting.bSourceIdentity = sourceIdentity;
    setting.labelForm = form;
    return setting;
}

// A drawing at information scale 1 with device entities whose blocks are
// rectangles of a given size centred on their origin.
class SwitchTreeTest : public SysDwgTest {
protected:
    void SetUp() override
    {
        SysDwgTest::SetUp();
        CDwgScaleUtil::SetScale(1, 100, db());
        // The cached ids belong to one drawing. If they survived a repeated SetUp, rectangleBlock
        // would find them not null and hand out blocks of the earlier drawing.
        blocks_.clear();
        placed_ = 0;
    }

    cad::ObjectId rectangleBlock(double width, double height)
    {
        // The name keeps whole units only: 300 by 200 gives 框300x200, and so does 300.4 by 200,
        // which would then get the block made first. Sizes meant to differ must differ in whole
        // units.
        const std::wstring name = L"框" + std::to_wstring(static_cast<int>(width)) + L"x" +
                                  std::to_wstring(static_cast<int>(height));
        // A new name starts with a null id. Holding a reference puts the new definition straight
        // into the cache, so the same size is defined once per drawing.
        cad::ObjectId& id = blocks_[name];
        if (id.isNull()) {
            auto* outline = new cad::Polyline();
            // Half sizes put the origin in the middle: 300 by 200 runs from (-150,-100) to
            // (150,100). Four vertices are enough because the closed flag adds the last side.
            const double x = width / 2, y = height / 2;
            int i = 0;
            for (const cad::Point2d& pt : {cad::Point2d(-x, -y), cad::Point2d(x, -y), cad::Point2d(x, y),
                                           cad::Point2d(-x, y)})
                outline->addVertexAt(i++, pt);
            outline->setClosed(true);
            id = CBlockUtil::AddBlockDef(name, {outline}, db());
        }
        return id;
    }

    // A device entity far from the drawing area holding one device of the
    // number, sub-system, type and terminal flag; the device as read back.
    CDevice addNumbered(const std::wstring& number, int subSystem, int type, bool terminal,
                        double symbolWidth = 300, double symbolHeight = 300)
    {
        CDevice device;
        device.Name = L"设备" + number;
        device.MaterialName = L"安装设备" + number;
        device.SubSystemID = subSystem;
        device.DeviceTypeID = type;
        device.IsTerminalDevice = terminal;
        device.number = CDeviceNumber(number, 0, 0, L"");
        device.number.SetCustom();
        auto* entity = new OstrelRDDevice();
        // Each device goes 100000 further down, the first to (-100000,-100000) and the second to
        // (-100000,-200000), so their symbols do not overlap.
        entity->Set(rectangleBlock(symbolWidth, symbolHeight), {-100000.0, -100000.0 * (++placed_), 0.0},
                    cad::Scale3d(1.0), 0.0);
        device.identity.SetRoomDeviceSequence(1);
        entity->SetDevices({device});
        // The handle is known only once the entity has been added to the drawing, so the full
        // identity is made last. Sequence 1 matches the one set on the device before it went into
        // the entity. The caller gets this local device, completed with that identity.
        device.identity = CDeviceIdentity(add(entity).handle().toString(), 1);
        return device;
    }

    std::map<std::wstring, cad::ObjectId> blocks_;
    int placed_ = 0;
};
