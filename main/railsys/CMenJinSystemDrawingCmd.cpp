/*
 * Supplies the steps and drawing helpers from which the access-control system drawing commands are
 * assembled. CollectDevices fills m_model, which ChildLinks and CombinedDeviceFile then query, so
 * it has to run before them. AskInsertionPoint sets the point, text style id and subsystem name
 * and creates the layer, and the drawing helpers rely on these, so they follow its successful
 * return. A combined-device drawing takes three steps: its path is looked up, the file is
 * inserted, and TakeMarkers turns the marked entities among the new ones into connection points.
 */
#include "main/railsys/CMenJinSystemDrawingCmd.h"

#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CMorvekUtil.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Scale3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

const wchar_t* const kMenJinLayer = L"门禁系统图";
const wchar_t* const kMenJinTextStyle = L"弱电文字";
constexpr int kMenJinLayerColor = 7;

} // namespace

CMenJinSystemDrawingCmd::CMenJinSystemDrawingCmd() : m_strLayer(kMenJinLayer) {}

CMenJinSystemDrawingCmd::~CMenJinSystemDrawingCmd() = default;

void CMenJinSystemDrawingCmd::CollectDevices()
{
    // Replaces the whole model. Until this has run, m_model is built from an empty device list, so
    // lookups have no devices to work on.
    m_model = CStationModel(CSystemDrawingPreamble::ReadDevicesInRooms());
}

std::vector<CDeviceLink> CMenJinSystemDrawingCmd::ChildLinks(const CDeviceIdentity& parent,
                                                             const std::wstring& loopName) const
{
    return m_model.GetHeldLinks().ChildLinks(parent, loopName);
}

bool CMenJinSystemDrawingCmd::AskInsertionPoint()
{
    // Asked before anything is created, so a cancelled prompt adds no layer to the drawing.
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", m_ptInsert))
        return false;
    CLayerUtil::CreateIfNotExist(m_strLayer, kMenJinLayerColor, cad::workingDatabase());
    m_textStyleId = COptionUtil::GetTextStyleId(kMenJinTextStyle);
    // Height and width factor go back to the defaults here, so a derived command that wants other
    // values has to set them after this call.
    m_dTextHeight = kTextHeight;
    m_dWidthFactor = kWidthFactor;
    // CableItems and AddCableLabel both use this name, so the merged items and the label that
    // shows them belong to the same subsystem.
    m_strSubSystemName = CSubSystemUtil::GetSubSystem(kSubSystemCode).m_strName;
    return true;
}

cad::ObjectId CMenJinSystemDrawingCmd::DrawNamedRect(const cad::Point3d& ptCentre, double dWidth, double dHeight,
                                                     const std::wstring& strName, double dTextHeight,
                                                     const CDevice& device) const
{
    auto* pRect = new OstrelDeviceRect(ptCentre, dWidth, dHeight);
    pRect->SetName(strName.c_str());
    pRect->SetTextHeight(dTextHeight);
    pRect->SetWidthFactor(m_dWidthFactor);
    pRect->SetTextStyleId(m_textStyleId);
    const cad::ObjectId rectId = CDwgDatabaseUtil::PostToModelSpace(pRect, m_strLayer.c_str());
    // The quantity record is attached through the id of the posted entity. When posting gives a
    // null id the record is skipped, and the caller receives that null id.
    if (!rectId.isNull())
        CSystemDrawingUtil::AddDeviceGcslXData(device, rectId, 1.0);
    return rectId;
}

double CMenJinSystemDrawingCmd::TextWidth(const std::wstring& strText, double dHeight) const
{
    double dWidth = 0.0, dTextHeight = 0.0;
    // Height and width come back together, and the measured height is dropped. The measurement
    // uses the same width factor and text style as DrawNamedRect, so a rectangle sized from it
    // matches the name drawn inside, provided both are given the same height.
    CTextUtil::GetTextHeightAndWidth(strText.c_str(), dHeight, m_dWidthFactor, m_textStyleId, dWidth, dTextHeight);
    return dWidth;
}

bool CMenJinSystemDrawingCmd::CombinedDeviceFile(const CDeviceIdentity& identity, std::wstring& strPath) const
{
    strPath.clear();
    const CDevice device = m_model.GetDevice(identity);
    if (CSystemDrawingUtil::GetCombinedDeviceFile(device, strPath))
        return true;
    // strPath was cleared at the start, so an empty path here means that the device has no
    // combined-device property. A path that is filled in although the lookup failed belongs to a
    // missing file, which has already been reported, so no second message is printed.
    if (strPath.empty())
        cad::printToCommandLine(
            cad::format(L"\n设备\"%s\"没有组合设备属性, 无法绘制.", device.GetNameAndNumber().c_str()));
    return false;
}

bool CMenJinSystemDrawingCmd::InsertCombinedDevice(const std::wstring& strPath, const CDeviceIdentity& identity,
                                                   const cad::Point3d& pt, cad::ObjectIdArray& ids, double& dScale)
{
    // The X scale alone serves as the uniform factor for the insertion. It is passed out through
    // dScale so that the caller can scale its own offsets to match the inserted picture.
    dScale = OstrelRDDevice::GetScale(identity.GetObjectId()).sx;
    // Emptied first so that a reused array does not carry entities of an earlier device into
    // TakeMarkers, which erases the marked ones it is given.
    ids.clear();
    return CMorvekUtil::InsertDwgFile(strPath, pt, dScale, ids);
}

std::map<std::wstring, cad::Point3d> CMenJinSystemDrawingCmd::TakeMarkers(const cad::ObjectIdArray& newestFirst,
                                                                         const std::vector<std::wstring>& names)
{
    std::map<std::wstring, cad::Point3d> found;
    for (const cad::ObjectId& id : newestFirst) {
        std::wstring marker;
        // Entities without a marker value are part of the picture and stay untouched, as do those
        // whose value is not among the requested names.
        if (!CZhsbXDataUtil::GetValue(id, marker))
            continue;
        // The match ignores case, but the result is keyed by the spelling in names, so callers can
        // look a point up with the same constant they passed in.
        const auto name = std::find_if(names.begin(), names.end(),
                                       [&](const std::wstring& n) { return cad::equalsNoCase(n, marker); });
        if (name == names.end())
            continue;
        cad::Extents3d extents;
        // The first entity seen for a name is the newest, so later ones do not replace it. The
        // point is the middle of the extent: corners (100, 200) and (300, 240) give (200, 220). A
        // marker without an extent adds nothing, so callers must expect a requested name to be
        // absent from the map.
        if (!found.count(*name) && CExtentUtil::GetExtent(id, extents))
            found.emplace(*name, extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0);
        // Reached for duplicates and for markers without an extent too. The extent has to be read
        // before this, while the entity still exists.
        CEntityUtil::Erase(id);
    }
    return found;
}

std::vector<CDimensionItem> CMenJinSystemDrawingCmd::CableItems(double dLength,
                                                                const std::vector<CLinkCable>& cables) const
{
    std::vector<CDimensionItem> items;
    CSystemDrawingUtil::GetMergedCableDimensionItems(m_strSubSystemName, dLength, cables, items);
    return items;
}

cad::ObjectId CMenJinSystemDrawingCmd::AddCableLabel(const cad::Point3d& pt, int nAlignment,
                                                     const std::vector<CDimensionItem>& upper,
                                                     const std::vector<CDimensionItem>& lower) const
{
    // The cast is unchecked, so nAlignment must be one of the TextAlignment values.
    auto* pLabel = new OstrelWcDimension(pt, pt, 0.0, m_dTextHeight, m_dWidthFactor,
                                         static_cast<OstrelWcDimension::TextAlignment>(nAlignment), m_textStyleId,
                                         false, upper, lower);
    pLabel->setColorIndex(256);
    pLabel->SetSubSystemName(m_strSubSystemName.c_str());
    return CDwgDatabaseUtil::PostToModelSpace(pLabel, m_strLayer.c_str());
}

cad::ObjectId CMenJinSystemDrawingCmd::AddPolyline(const cad::Point3dArray& points, double dWidth, int nColor,
                                                   double dFirstBulge) const
{
    auto* pLine = new cad::Polyline();
    // A bulge bends the segment that starts at its vertex, so only the stretch from points[0] to
    // points[1] can be an arc and the later ones are straight. A dFirstBulge of 1.0 makes that
    // stretch a half circle, 0.0 a straight line. The z of the points is dropped.
    for (unsigned i = 0; i < points.size(); ++i)
        pLine->addVertexAt(i, cad::Point2d(points[i].x, points[i].y), i == 0 ? dFirstBulge : 0.0);
    pLine->setConstantWidth(dWidth);
    pLine->setColorIndex(static_cast<std::uint16_t>(nColor));
    return CDwgDatabaseUtil::PostToModelSpace(pLine, m_strLayer.c_str());
}

cad::ObjectId CMenJinSystemDrawingCmd::AddAlignedText(const cad::Point3d& pt, const std::wstring& strText,
                                                      cad::TextHorzMode horzMode, cad::TextVertMode vertMode,
                                                      int nColor) const
{
    const cad::ObjectId textId = CTextUtil::Add(pt, strText.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId,
                                                0.0, m_strLayer.c_str(), cad::workingDatabase());
    // Alignment and colour are set through the id, so the text has to be in the database first.
    CTextUtil::SetAlignment(textId, horzMode, vertMode);
    CEntityUtil::SetColor(textId, nColor);
    return textId;
}
