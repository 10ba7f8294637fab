#include "userblock/CSelectUserBlockDlg.h"

#include "userblock/CUserBlockCatalogDbUtil.h"
#include "userblock/CUserBlockDbUtil.h"
#include "userblock/UserBlockGlobals.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CTreeCtrlUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/UiDriver.h"
#include "host/ui/UiMessage.h"

#include <cmath>

namespace {

constexpr int kSelectBlockTree = 472;
constexpr int kPreviousPageButton = 215;
constexpr int kNextPageButton = 216;
constexpr int kBlockNameText = 219;
constexpr int kScaleEdit = 213;
constexpr int kExplodeCheck = 200;
constexpr int kFirstPreviewId = 1024;
constexpr const wchar_t* kSelectBlockSection = L"SelectUserBlockDlg";

// The page is laid out for a window of 546 x 381 pixels and scaled to the
// window the dialog has.
constexpr int kPageRows = 4;
constexpr int kPageColumns = 4;
constexpr double kPageDesignWidth = 546.0;
constexpr double kPageDesignHeight = 381.0;
constexpr double kPreviewWidth = 80.0;
constexpr double kPreviewHeight = 60.0;
constexpr double kPageLeft = 194.0;
constexpr double kPageTop = 40.0;
constexpr double kPreviewGap = 4.0;
constexpr double kStandardDisplayDpi = 96.0;

// Two decimals, or as many as the smallest scale the dialog takes needs: a
// scale written as 0.00 would be refused at the next opening.
int ScaleDecimals(double scale)
{
    int decimals = 2;
    for (double factor = 100.0; decimals < 5 && std::round(scale * factor) / factor != scale; factor *= 10.0)
        ++decimals;
    return decimals;
}

} // namespace

CSelectUserBlockDlg::CSelectUserBlockDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kSelectBlockTree, cad::UiEvent::selChanged, [this](cad::Notification&) { OnCatalogChanged(); });
    bindClicked(kNextPageButton, [this] { OnNextPage(); });
    bindClicked(kPreviousPageButton, [this] { OnPreviousPage(); });
}

CSelectUserBlockDlg::~CSelectUserBlockDlg() = default;

CUserBlockChoice CSelectUserBlockDlg::GetSelectedBlock() const
{
    CUserBlockChoice choice{{}, {}, m_dScale, m_nExplode == 1};
    if (const CUserBlock* pBlock = BlockAt(m_nCurSel)) {
        choice.Block = *pBlock;
        choice.Path = UserBlockFilePath(pBlock->UserBlockID);
    }
    return choice;
}

bool CSelectUserBlockDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_images.addResource(205);
    m_images.addResource(206);
    m_tree.setImageList(&m_images);
    CUserBlockCatalogDbUtil::FillCatalogTree(m_tree);
    CreatePreviews();
    Keys().Load(CIniFile(UserBlockSettingsPath()));
    updateData(false);
    // Selecting the catalogue clears the choice: the remembered place is
    // chosen again afterwards, on the first page.
    const int rememberedPlace = m_nCurSel;
    SelectRememberedCatalog();
    if (rememberedPlace >= 0 && rememberedPlace < kPageSize) {
        m_nCurSel = rememberedPlace;
        m_previews[rememberedPlace].SetSelected(true);
        if (const CUserBlock* pBlock = BlockAt(rememberedPlace))
            m_strName = pBlock->Name;
    }
    UpdatePageButtons();
    updateData(false);
    return true;
}

void CSelectUserBlockDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kSelectBlockTree, m_tree);
    dx.text(kBlockNameText, m_strName);
    dx.number(kScaleEdit, m_dScale);
    dx.range(m_dScale, 0.00001, 100000.0);
    dx.check(kExplodeCheck, m_nExplode);
}

void CSelectUserBlockDlg::CreatePreviews()
{
    const cad::UiRect window = windowRect();
    const double fx = window.width() / kPageDesignWidth;
    const double fy = window.height() / kPageDesignHeight;
    const int width = static_cast<int>(kPreviewWidth * fx);
    const int height = static_cast<int>(kPreviewHeight * fy);
    const int left = static_cast<int>(kPageLeft * fx);
    const int top = static_cast<int>(kPageTop * fy);
    const int gap = static_cast<int>(kPreviewGap * cad::UiDriver::current().logicalPixelsPerInchX() /
                                     kStandardDisplayDpi);
    m_pageArea = {left, top, left + kPageColumns * width + (kPageColumns - 1) * gap,
                  top + kPageRows * height + (kPageRows - 1) * gap};
    for (int row = 0; row < kPageRows; ++row)
        for (int column = 0; column < kPageColumns; ++column) {
            const int place = row * kPageColumns + column;
            const cad::UiRect rect{left + gap + column * (gap + width), top + gap + row * (gap + height),
                                   left + (column + 1) * (gap + width), top + (row + 1) * (gap + height)};
            CUserBlockPreview& preview = m_previews[place];
            preview.setStyle(L"notify", true);
            preview.setStyle(L"sunken", true);
            preview.SetIsForSelectDwgFileDlg(true);
            preview.show(true);
            addControl(preview, kFirstPreviewId + place, rect);
            preview.Init(ThisModuleInstance(), true);
            preview.SetDwgFile(nullptr);
        }
}

CIniKeyTable CSelectUserBlockDlg::Keys()
{
    CIniKeyTable keys(kSelectBlockSection);
    keys.Integer(L"UserBlockCatalogId", m_nCatalogId)
        .Integer(L"CurSel", m_nCurSel)
        .Number(L"Scale", m_dScale, &ScaleDecimals);
    return keys;
}

void CSelectUserBlockDlg::SelectRememberedCatalog()
{
    for (cad::TreeItem item : CTreeCtrlUtil::GetAllNodes(m_tree))
        if (static_cast<std::intptr_t>(m_tree.itemData(item)) == m_nCatalogId) {
            for (cad::TreeItem parent = m_tree.parent(item); parent != cad::TreeView::kRoot;
                 parent = m_tree.parent(parent))
                m_tree.expand(parent);
            m_tree.selectItem(item);
            return;
        }
}

void CSelectUserBlockDlg::OnCatalogChanged()
{
    if (!updateData(true))
        return;
    CUserBlockDbUtil::GetBlocksOfCatalog(CTreeCtrlUtil::GetSelectedNodeId(m_tree), m_blocks);
    m_nPageStart = 0;
    ClearChoice();
    LoadPreviews();
    UpdatePageButtons();
}

void CSelectUserBlockDlg::OnNextPage() { TurnPage(kPageSize); }

void CSelectUserBlockDlg::OnPreviousPage() { TurnPage(-kPageSize); }

void CSelectUserBlockDlg::TurnPage(int step)
{
    m_nPageStart += step;
    ClearChoice();
    LoadPreviews();
    UpdatePageButtons();
}

void CSelectUserBlockDlg::ClearChoice()
{
    ClearPreviewSelection();
    m_nCurSel = -1;
    m_strName.clear();
    setItemText(kBlockNameText, m_strName);
}

void CSelectUserBlockDlg::LoadPreviews()
{
    for (int place = 0; place < kPageSize; ++place) {
        const CUserBlock* pBlock = BlockAt(place);
        const std::wstring file = pBlock ? UserBlockFilePath(pBlock->UserBlockID) : std::wstring();
        m_previews[place].SetDwgFile(pBlock ? file.c_str() : nullptr);
    }
}

void CSelectUserBlockDlg::UpdatePageButtons()
{
    enableItem(kPreviousPageButton, m_nPageStart != 0);
    enableItem(kNextPageButton, static_cast<int>(m_blocks.size()) > m_nPageStart + kPageSize);
}

const CUserBlock* CSelectUserBlockDlg::BlockAt(int place) const
{
    if (place < 0 || place >= kPageSize)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(m_nPageStart) + static_cast<std::size_t>(place);
    return m_nPageStart >= 0 && index < m_blocks.size() ? &m_blocks[index] : nullptr;
}

void CSelectUserBlockDlg::ClearPreviewSelection()
{
    for (CUserBlockPreview& preview : m_previews)
        preview.SetSelected(false);
}

void CSelectUserBlockDlg::OnPreviewSelected()
{
    if (!updateData(true))
        return;
    m_nCurSel = -1;
    m_strName.clear();
    for (int place = 0; place < kPageSize; ++place) {
        if (!m_previews[place].IsSelected())
            continue;
        m_previews[place].SetSelected(true);
        if (const CUserBlock* pBlock = BlockAt(place)) {
            m_strName = pBlock->Name;
            m_nCurSel = place;
        }
        break;
    }
    updateData(false);
}

bool CSelectUserBlockDlg::IsInPageArea(cad::UiPoint point) const
{
    return point.x >= m_pageArea.left && point.x <= m_pageArea.right && point.y >= m_pageArea.top &&
           point.y <= m_pageArea.bottom;
}

bool CSelectUserBlockDlg::preTranslateMessage(cad::UiMessage& message)
{
    if (message.kind != cad::UiMessageKind::lButtonDblClk)
        return false;
    const int place = message.controlId - kFirstPreviewId;
    const bool onPreview = place >= 0 && place < kPageSize;
    if (!onPreview && !(message.controlId == 0 && IsInPageArea(message.point)))
        return false;
    // A double click begins with a press, which chooses the place under it.
    if (onPreview && !m_previews[place].IsSelected())
        m_previews[place].onLButtonDown(message.point);
    if (updateData(true))
        onOK();
    return true;
}

void CSelectUserBlockDlg::onOK()
{
    if (!updateData(true))
        return;
    if (!BlockAt(m_nCurSel)) {
        cad::MessageBox::show(L"尚未选择任何的用户图块。");
        return;
    }
    const cad::TreeItem selected = m_tree.selectedItem();
    m_nCatalogId =
        selected != cad::TreeView::kRoot ? static_cast<int>(static_cast<std::intptr_t>(m_tree.itemData(selected))) : 0;
    Keys().Save(CIniFile(UserBlockSettingsPath()));
    endDialog(kOk);
}
