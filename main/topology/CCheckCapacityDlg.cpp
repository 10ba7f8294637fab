/*
 * Fills a grid with one row per check item and moves the view to the items of the selected rows.
 * SetItems must run before onInitDialog, which builds the rows from the items; grid row n then
 * stands for item n - 1, and Locate relies on that. The object's lifetime hangs on the Held slot:
 * a window found in the slot when it is destroyed queues its own deletion, while one outside it is
 * left to its owner.
 */
#include "main/topology/CCheckCapacityDlg.h"

#include "appcommon/CCommonUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CPointUtil.h"
#include "common/drawing/CViewUtil.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/UiWork.h"


namespace {
constexpr int kCapacityGrid = 247;
constexpr int kCapacityLocateButton = 535;
constexpr double kCapacityZoomFactor = 3.0;
}  // namespace

CCheckCapacityDlg::CCheckCapacityDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kCapacityLocateButton, [this] { Locate(); });
    bind(kCapacityGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { Locate(); });
}

CCheckCapacityDlg::~CCheckCapacityDlg()
{
    if (Held() == this)
        Held() = nullptr;
}

void CCheckCapacityDlg::SetItems(const std::vector<CCapacityCheckItem>& items) { m_items = items; }

CCheckCapacityDlg*& CCheckCapacityDlg::Held()
{
    static CCheckCapacityDlg* held = nullptr;
    return held;
}

void CCheckCapacityDlg::DeleteHeld()
{
    // The slot is emptied before the delete, so postNcDestroy cannot find the window in it and
    // queue a second delete.
    CCheckCapacityDlg* held = Held();
    Held() = nullptr;
    delete held;
}

bool CCheckCapacityDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::InitGridHeader({L"序号", L"设备类型", L"可用端口数", L"需要端口数"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
    m_grid.autoSize();
    m_grid.setRowCount(static_cast<int>(m_items.size()) + 1);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m_grid.setItemText(row, 0, cad::format(L"%d", row));
        m_grid.setItemText(row, 1, m_items[i].m_strDeviceType);
        m_grid.setItemText(row, 2, cad::format(L"%d", m_items[i].m_nAvailablePorts));
        m_grid.setItemText(row, 3, cad::format(L"%d", m_items[i].m_nNeededPorts));
    }
    m_grid.autoSize();
    return true;
}

void CCheckCapacityDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kCapacityGrid, m_grid); }

bool CCheckCapacityDlg::onKeepFocus() { return true; }

void CCheckCapacityDlg::Locate()
{
    const int first = CGridCtrlUtil::GetMinSelectedRow(m_grid);
    const int last = CGridCtrlUtil::GetMaxSelectedRow(m_grid);
    // Row 0 is the header. With 3 items and a selection from row 2 to row 5, rows 2 and 3 are
    // located, items 1 and 2 of the list; a row between first and last counts even if it is not
    // selected itself.
    if (first < 1 || first > static_cast<int>(m_items.size()))
        return;
    CCommonUtil::LockCurrentDocument();
    for (int row = first; row <= last && row <= static_cast<int>(m_items.size()); ++row)
        LocateItem(m_items[static_cast<std::size_t>(row) - 1]);
    CCommonUtil::UnlockCurrentDocument();
    // The host has no main window to hand the keyboard focus to.
}

void CCheckCapacityDlg::LocateItem(const CCapacityCheckItem& item)
{
    const cad::ObjectId id = CDwgDatabaseUtil::HandleToObjectId(cad::Handle(item.m_strHandle), cad::workingDatabase());
    CViewUtil::Set(id, kCapacityZoomFactor);
    // The old highlight is removed in a scope of its own, so its guard has closed the entity
    // before the same one is opened for write again, as when a row is located twice.
    if (!m_highlightedId.isNull()) {
        cad::ObjectGuard<cad::Entity> previous(m_highlightedId, cad::OpenMode::forWrite);
        if (previous)
            previous->unhighlight();
    }
    // Cleared before the open, so an entity that cannot be opened leaves no stale id behind.
    m_highlightedId = cad::ObjectId();
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    if (!entity)
        return;
    m_highlightedId = id;
    entity->highlight();
    CPointUtil::AddTempMarkPoint(CEntityUtil::GetCenterPoint(entity.object()), true);
}

void CCheckCapacityDlg::onCancel()
{
    cad::Dialog::onCancel();
    destroy();
}

void CCheckCapacityDlg::postNcDestroy()
{
    if (Held() == this) {
        Held() = nullptr;
        // The driver may still be delivering the action that closed us.
        cad::postUiWork([this] { delete this; });
    }
    cad::Dialog::postNcDestroy();
}
