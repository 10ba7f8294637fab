#include "common/base/CGsPreviewCtrl.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CSelectDwgDlg.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/base/Color.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/geometry/Matrix3d.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/Views.h"
#include "host/graphics/gs/GsClassFactory.h"
#include "host/graphics/gs/GsDevice.h"
#include "host/graphics/gs/GsManager.h"
#include "host/graphics/gs/GsModel.h"
#include "host/graphics/gs/GsView.h"

#include <cmath>

namespace {

constexpr cad::GsColor kOpaqueBlack{0, 0, 0, 255};
constexpr std::uint32_t kFrameColor = 0xFF0000;
// The frame is a 2-pixel pen along the client rectangle shrunk by one pixel,
// which covers the two outermost pixels on every side.
constexpr int kFrameWidth = 2;
// Part of the drawing's width and height left free on each side.
constexpr double kMarginFactor = 0.1;

cad::GsColor ColorOf(std::uint32_t rgb24)
{
    return {static_cast<std::uint8_t>(rgb24 >> 16), static_cast<std::uint8_t>(rgb24 >> 8),
            static_cast<std::uint8_t>(rgb24), 255};
}

std::array<cad::GsColor, 256> MakePalette()
{
    std::array<cad::GsColor, 256> table;
    for (int index = 10; index < 250; ++index)
        table[index] = ColorOf(cad::Color::indexToRgb24(index));
    // Index 0 is green, so entities drawn "by block" at the top stand out;
    // 7 to 9 are white on the black preview.
    const std::uint32_t first[10] = {0x00FF00, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                     0x0000FF, 0xFF00FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    for (int index = 0; index < 10; ++index)
        table[index] = ColorOf(first[index]);
    const std::uint8_t greys[6] = {84, 118, 152, 186, 220, 255};
    for (int i = 0; i < 6; ++i)
        table[250 + i] = cad::GsColor{greys[i], greys[i], greys[i], 255};
    return table;
}

// The host's current view as its "*Active" record keeps it: the centre, the
// view direction and the twist.
struct ActivePreviewView {
    cad::Point3d center;
    cad::Vector3d direction = cad::Vector3d::kZAxis;
    double twist = 0.0;
};

// False without a working drawing; a drawing without the record gives a plan.
bool ReadActivePreviewView(ActivePreviewView& view)
{
    cad::Views::vportsToVportTableRecords();
    cad::Database* pDb = cad::workingDatabase();
    if (!pDb)
        return false;
    cad::ObjectGuard<cad::ViewportTable> table(pDb->viewportTableId(), cad::OpenMode::forRead);
    cad::ViewportTableRecord* record = nullptr;
    if (!table || table->getAt(L"*Active", record, cad::OpenMode::forRead) != cad::Status::ok)
        return true;
    view.direction = record->viewDirection();
    view.twist = record->viewTwist();
    view.center = record->target();
    record->close();
    cad::TypedValue center;
    if (cad::getVar(L"VIEWCTR", center) == cad::rt::normal)
        view.center = center.asPoint();
    return true;
}

} // namespace

CGsPreviewCtrl::CGsPreviewCtrl() = default;

CGsPreviewCtrl::~CGsPreviewCtrl() { clearAll(); }

const std::array<cad::GsColor, 256>& CGsPreviewCtrl::PaletteTable()
{
    static const std::array<cad::GsColor, 256> table = MakePalette();
    return table;
}

void CGsPreviewCtrl::Init(const void*, bool create)
{
    if (m_pManager)
        return;
    m_pManager = cad::gsManager();
    m_pFactory = m_pManager->classFactory();
    cad::GsDevice* device = m_pManager->createDevice(static_cast<cad::Control*>(this));
    device->onSize(rect().width(), rect().height());
    attachDevice(device);
    m_pView = m_pFactory->createView();
    if (create) {
        m_pModel = m_pManager->createModel();
        m_bModelCreated = true;
    }
    m_pGadgetModel = m_pFactory->createModel(cad::GsModel::RenderType::direct);
    m_pView->add(&m_gadget, m_pGadgetModel);
    device->add(m_pView);
    device->setBackgroundColor(kOpaqueBlack);
    ActivePreviewView current;
    current.center = cad::Point3d(1, 1, 0);
    if (m_bFollowsCurrentView)
        ReadActivePreviewView(current);
    m_pView->setView(current.center + current.direction, current.center, cad::Vector3d(0, 1, 0), 1.0, 1.0,
                     cad::GsView::Projection::parallel);
}

void CGsPreviewCtrl::SetDwgFile(const wchar_t* path)
{
    auto database = std::make_unique<cad::Database>(false, true);
    if (!path || database->readDwgFile(path, cad::FileShareMode::denyNone, false, L"") != cad::Status::ok)
        database.reset();
    SetDatabase(std::move(database));
}

void CGsPreviewCtrl::SetDatabase(std::unique_ptr<cad::Database> database)
{
    // The view lets go of the old drawing before the drawing goes.
    if (m_pView)
        m_pView->eraseAll();
    m_pDb = std::move(database);
    InitDrawingControl(L"*Model_Space");
    invalidate();
}

void CGsPreviewCtrl::SetBlock(cad::ObjectId blockId)
{
    cad::Database* pDb = cad::workingDatabase();
    cad::Database* copy = nullptr;
    if (!pDb || pDb->wblock(copy, blockId) != cad::Status::ok) {
        delete copy;
        return;
    }
    SetDatabase(std::unique_ptr<cad::Database>(copy));
}

void CGsPreviewCtrl::setModel(cad::GsModel* model)
{
    erasePreview();
    m_pModel = model;
    m_bModelCreated = false;
}

void CGsPreviewCtrl::erasePreview()
{
    if (m_pView)
        m_pView->eraseAll();
    if (m_pManager && m_pModel) {
        m_pManager->destroyModel(m_pModel);
        m_pModel = nullptr;
    }
}

void CGsPreviewCtrl::clearAll()
{
    if (m_pView) {
        m_pView->eraseAll();
        if (device())
            device()->erase(m_pView);
    }
    if (m_pFactory) {
        m_pFactory->deleteView(m_pView);
        m_pFactory->deleteModel(m_pGadgetModel);
    }
    m_pView = nullptr;
    m_pGadgetModel = nullptr;
    m_pFactory = nullptr;
    if (m_pManager) {
        if (m_bModelCreated)
            m_pManager->destroyModel(m_pModel);
        m_pManager->destroyDevice(device());
    }
    m_pModel = nullptr;
    m_bModelCreated = false;
    attachDevice(nullptr);
    m_pManager = nullptr;
    m_pDb.reset();
}

cad::Status CGsPreviewCtrl::InitDrawingControl(const wchar_t* blockName)
{
    if (!m_pDb)
        return cad::Status::noDatabase;
    cad::BlockTableRecord* block = nullptr;
    {
        cad::ObjectGuard<cad::BlockTable> table(m_pDb->blockTableId(), cad::OpenMode::forRead);
        if (!table)
            return table.openStatus();
        if (const cad::Status s = table->getAt(blockName, block, cad::OpenMode::forRead); s != cad::Status::ok)
            return s;
    }
    Init(ThisModuleInstance(), true);
    FitViewToModelSpace();
    m_pView->add(block, m_pModel);
    block->close();
    return cad::Status::ok;
}

void CGsPreviewCtrl::ViewDirection(cad::Vector3d& direction, double& twist) const
{
    ActivePreviewView current;
    if (m_bFollowsCurrentView)
        ReadActivePreviewView(current);
    direction = current.direction.normal();
    twist = current.twist;
}

void CGsPreviewCtrl::FitViewToModelSpace()
{
    const cad::Extents3d extents = CDwgDatabaseUtil::GetModelSpaceExtent(m_pDb.get());
    if (extents.isEmpty())
        return;
    const cad::Point3d& lo = extents.minPoint();
    const cad::Point3d& hi = extents.maxPoint();
    const double marginX = kMarginFactor * (hi.x - lo.x);
    const double marginY = kMarginFactor * (hi.y - lo.y);
    const cad::Point3d boxMin(lo.x - marginX, lo.y - marginY, lo.z);
    const cad::Point3d boxMax(hi.x + marginX, hi.y + marginY, hi.z);
    // The screen's axes: across is the direction's arbitrary-axis
    // perpendicular turned by the twist, up is the direction crossed with
    // it. From above without twist, world X runs to the right and world Y
    // up. The field is the margin box's size seen in those axes.
    cad::Vector3d direction;
    double twist = 0.0;
    ViewDirection(direction, twist);
    const cad::Vector3d across = direction.perpVector().normal().rotateBy(twist, -direction);
    const cad::Vector3d up = direction.crossProduct(across);
    const cad::Point3d center = boxMin + (boxMax - boxMin) * 0.5;
    const cad::Matrix3d toView = cad::Matrix3d::alignCoordSys(center, cad::Vector3d::kXAxis, cad::Vector3d::kYAxis,
                                                              cad::Vector3d::kZAxis, center, across, up, direction)
                                     .inverse();
    cad::Extents3d box(boxMin, boxMax);
    box.transformBy(toView);
    double fieldWidth = std::fabs(box.maxPoint().x - box.minPoint().x);
    double fieldHeight = std::fabs(box.maxPoint().y - box.minPoint().y);
    // A flat drawing seen edge-on has no height (or width), which no view
    // takes: the other side stands in for it.
    if (!(fieldHeight > 0.0))
        fieldHeight = fieldWidth;
    if (!(fieldWidth > 0.0))
        fieldWidth = fieldHeight;
    m_pView->setView(center + direction, center, up, fieldWidth, fieldHeight, cad::GsView::Projection::parallel);
}

void CGsPreviewCtrl::SetBlackBackground()
{
    device()->setBackgroundColor(kOpaqueBlack);
    device()->setLogicalPalette(PaletteTable().data(), static_cast<int>(PaletteTable().size()));
}

void CGsPreviewCtrl::SetSelected(bool selected)
{
    // The flag first: a control that frames itself when painted paints
    // with the new one.
    m_bSelected = selected;
    if (device() && m_pView) {
        SetBlackBackground();
        onPaint();
    }
    if (selected)
        DrawFrame();
}

void CGsPreviewCtrl::DrawFrame()
{
    // On the window's own picture, as a pen on the window would draw it, so
    // that whatever shows the control (the desktop window) shows the frame.
    cad::Bitmap& pixels = device() ? device()->canvas() : m_clientPixels;
    const int w = pixels.width(), h = pixels.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < kFrameWidth || y < kFrameWidth || x >= w - kFrameWidth || y >= h - kFrameWidth)
                pixels.setPixel(x, y, kFrameColor);
    if (device())
        m_clientPixels = device()->bitmap();
}

void CGsPreviewCtrl::onPaint()
{
    if (!m_pView || !device())
        return;
    m_pView->invalidate();
    m_pView->update();
    m_clientPixels = device()->bitmap();
    if (m_bKeepsFrame && m_bSelected)
        DrawFrame();
}

void CGsPreviewCtrl::onSize(int width, int height)
{
    if (device())
        device()->onSize(width, height);
}

void CGsPreviewCtrl::onLButtonDown(cad::UiPoint)
{
    if (!m_bIsForSelectDwgFileDlg)
        return;
    auto* picker = dynamic_cast<CSelectDwgDlg*>(dialog());
    if (picker)
        picker->ClearSelection();
    m_bSelected = true;
    if (picker)
        picker->TakeSelection();
}

bool CGsPreviewCtrl::onMouseWheel(int, cad::UiPoint) { return true; }
