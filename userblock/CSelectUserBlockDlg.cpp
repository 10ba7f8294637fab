/*
 * Lets the user choose a block from a catalogue tree and a paged set of previews. A tree selection
 * loads the catalogue's blocks into m_blocks, and the page object maps a place on screen to an
 * index in that list. The choice is held as such a place in m_nCurSel, so it is cleared whenever
 * the list or the page changes. OK stores the settings and closes; the caller then reads the
 * result through GetSelectedBlock.
 */
#include "userblock/CSelectUserBlockDlg.h"

#include "userblock/CUserBlockCatalogDbUtil.h"
#include "userblock/CUserBlockDbUtil.h"
#include "userblock/UserBlockGlobals.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CTreeCtrlUtil.h"
#include "host/ui/DataExchange.h"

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

CSelectUserBlockDlg::CSelectUserBlockDlg(cad::Dialog* pParent) : CPreviewPickerDlg(IDD, pParent, kFirstPreviewId)
{
    bind(kSelectBlockTree, cad::UiEvent::selChanged, [this](cad::Notification&) { OnCatalogChanged(); });
    bindClicked(kNextPageButton, [this] { OnNextPage(); });
    bindClicked(kPreviousPageButton, [this] { OnPreviousPage(); });
}

CSelectUserBlockDlg::~CSelectUserBlockDlg() = default;

// Without a chosen block, Path and Block stay empty while the scale and the explode flag are still
// filled in.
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
    CreateCells(m_previews);
    LoadSettings();
    // The loaded scale must reach its control before the tree selection below: OnCatalogChanged
    // reads the controls back into the members and would otherwise replace it.
    updateData(false);
    // Selecting the catalogue clears the choice: the remembered place is
    // chosen again afterwards, on the first page.
    const int rememberedPlace = m_nCurSel;
    CTreeCtrlUtil::SelectNodeById(m_tree, m_nCatalogId);
    // The place comes from a settings file, so it is checked before it indexes m_previews. It may
    // also lie beyond the catalogue's blocks; then the name stays empty and onOK refuses the
    // choice.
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

// Load and Save share this one table, so both use the same keys. The entries are tied to the
// members, so LoadSettings fills them directly.
CIniKeyTable CSelectUserBlockDlg::Keys()
{
    CIniKeyTable keys(kSelectBlockSection);
    keys.Integer(L"UserBlockCatalogId", m_nCatalogId)
        .Integer(L"CurSel", m_nCurSel)
        .Number(L"Scale", m_dScale, &ScaleDecimals);
    return keys;
}

void CSelectUserBlockDlg::LoadSettings() { Keys().Load(CIniFile(UserBlockSettingsPath())); }

void CSelectUserBlockDlg::SaveSettings() { Keys().Save(CIniFile(UserBlockSettingsPath())); }

// The controls are read first, so that a scale just typed is in m_dScale before anything is
// written back. The page is reset before LoadPreviews, which finds its blocks through it.
void CSelectUserBlockDlg::OnCatalogChanged()
{
    if (!updateData(true))
        return;
    CUserBlockDbUtil::GetBlocksOfCatalog(CTreeCtrlUtil::GetSelectedNodeId(m_tree), m_blocks);
    m_page.ShowFirst();
    ClearChoice();
    LoadPreviews();
    UpdatePageButtons();
}

void CSelectUserBlockDlg::OnNextPage() { TurnPage(1); }

void CSelectUserBlockDlg::OnPreviousPage() { TurnPage(-1); }

void CSelectUserBlockDlg::TurnPage(int pages)
{
    m_page.Turn(pages);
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

// Goes through all places of the page, not just the filled ones: a place without a block gets
// null, so that a short last page does not keep the previous page's drawings.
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
    enableItem(kPreviousPageButton, m_page.HasPrevious());
    enableItem(kNextPageButton, m_page.HasNext(m_blocks.size()));
}

// The pointer refers into m_blocks and is valid only until the next catalogue change refills that
// list.
const CUserBlock* CSelectUserBlockDlg::BlockAt(int place) const
{
    const std::optional<std::size_t> index = m_page.ItemAt(place, m_blocks.size());
    return index ? &m_blocks[*index] : nullptr;
}

// Reading the controls first keeps a typed scale, since the closing updateData(false) writes every
// exchanged member back. A click on an empty place leaves no choice: the place is -1 and the name
// is empty.
void CSelectUserBlockDlg::OnPreviewSelected()
{
    if (!updateData(true))
        return;
    m_nCurSel = -1;
    m_strName.clear();
    const int place = MarkedPlace();
    if (const CUserBlock* pBlock = BlockAt(place)) {
        m_strName = pBlock->Name;
        m_nCurSel = place;
    }
    updateData(false);
}

void CSelectUserBlockDlg::onOK()
{
    if (!updateData(true))
        return;
    // Covers both no choice (-1) and a remembered place that shows no block.
    if (!BlockAt(m_nCurSel)) {
        CRefusalUtil::ShowBox(L"尚未选择任何的用户图块。");
        return;
    }
    const cad::TreeItem selected = m_tree.selectedItem();
    // The catalogue is stored by its database id, taken from the tree item's data; 0 stands for no
    // selection.
    m_nCatalogId =
        selected != cad::TreeView::kRoot ? static_cast<int>(static_cast<std::intptr_t>(m_tree.itemData(selected))) : 0;
    SaveSettings();
    endDialog(kOk);
}
