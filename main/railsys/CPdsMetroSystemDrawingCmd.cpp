/*
 * Fixes the order of steps for a metro drawing, while a derived command supplies the Settings and
 * PrepareDrawing. The generator is built from inherited members such as the scale, text style,
 * device map and unit sizes, so the preparing and collecting calls must stay ahead of it. A step
 * that fails or is cancelled returns from Execute, and drawing is the last step.
 */
#include "main/railsys/CPdsMetroSystemDrawingCmd.h"

#include "main/sysdwg/CPDSRoomCountDlg.h"
#include "main/sysdwg/CPdsGWZYDHUtil.h"
#include "main/sysdwg/CPdsPxjRoomOrderDlg.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CFileUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "host/platform/Format.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

#include <utility>

namespace {

constexpr double kMetroPdsSpacing = 1000.0;

} // namespace

// Layer and background are kept as bare pointers, so the text behind them must outlive the
// command, as string literals do.
CPdsMetroSystemDrawingCmd::CPdsMetroSystemDrawingCmd(Settings settings) : m_settings(std::move(settings)) {}

CPdsMetroSystemDrawingCmd::~CPdsMetroSystemDrawingCmd() = default;

void CPdsMetroSystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    // The module's dialogs stay reachable for the rest of the run.
    cad::ResourceScope resources(cad::thisModuleResources());
    CPDSRoomCountDlg countDialog;
    if (countDialog.doModal() != cad::Dialog::kOk)
        return;
    m_nRoomsPerRow = countDialog.GetRoomCount();
    PrepareStyleAndLayer(m_settings.layer);
    cad::ObjectId subFrameBlockId;
    if (!PrepareDrawing(subFrameBlockId))
        return;
    std::vector<CDevice> devices, frameDevices;
    // Both lists have the same type but change places between calls: CollectDevices takes devices
    // first, LoadFrames takes frameDevices first. The compiler would not notice a swap.
    CollectDevices(m_settings.frameTypes, m_settings.terminalTypes, m_settings.heightFactor, devices, frameDevices);
    CPdsGWZYDHUtil generator(m_deviceMap, m_textStyleId, m_nScale, m_strLayer, m_nRoomsPerRow, m_dUnitWidth,
                             m_dUnitHeight, m_settings.frameTypes, m_settings.terminalTypes, kMetroPdsSpacing);
    std::vector<CPdsFrameInfo> frames;
    if (!generator.LoadFrames(frameDevices, devices, frames))
        return;
    OrderRooms(frames);
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    const std::wstring background = CAppDirectoryUtility::GetBlockDirectory() + m_settings.background;
    // The last check before anything is laid out; a missing cabinet drawing ends the run here with
    // a message.
    if (!CFileUtil::Exist(background)) {
        cad::MessageBox::show(cad::format(L"后台文件\"%s\"丢失,请确认", background.c_str()));
        return;
    }
    generator.DrawSubwayFrames(ptInsert, background, subFrameBlockId, frames);
}

void CPdsMetroSystemDrawingCmd::OrderRooms(std::vector<CPdsFrameInfo>& frames)
{
    // Taken by reference, so that the chosen order lands in the caller's frames, which are drawn
    // afterwards.
    for (CPdsFrameInfo& frame : frames) {
        if (frame.m_roomNames.size() < 2)
            continue;
        CPdsPxjRoomOrderDlg orderDialog;
        orderDialog.SetData(frame.GetNumber(), frame.m_roomNames);
        if (orderDialog.doModal() == cad::Dialog::kOk)
            orderDialog.GetRoomOrder(frame.m_roomNames);
    }
}
