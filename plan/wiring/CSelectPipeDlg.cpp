/*
 * Runs the pipe toolbar: it lists the pipes of the database in a combo box, holds the colour and
 * elevation that go with the choice, and hands out the pipe to draw. Each combo item carries a
 * PipeID, by which SelectedType finds the pipe in m_pipes, so list and combo must be filled
 * together. Values pass between members and boxes through updateData, true to read the boxes and
 * false to write them; the colour swatch is painted from its member after invalidate.
 */
#include "plan/wiring/CSelectPipeDlg.h"

#include "appcommon/projectdb/CPipeDbUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "plan/library/CPipeManageDlg.h"
#include "plan/shell/CUserInterfaceUtil.h"

#include "host/editor/DocumentManager.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/ComboBox.h"
#include "host/ui/DataExchange.h"
#include "host/ui/NumberText.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kPipeTypeCombo = 446;
constexpr int kPipeColorSwatch = 447;
constexpr int kToolbarElevationEdit = 217;
constexpr int kFreeDrawCheck = 476;
constexpr int kPipeSettingButton = 477;

std::wstring LowerPipeName(const std::wstring& text)
{
    std::wstring lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
    return lower;
}

} // namespace

CSelectPipeDlg::CSelectPipeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kPipeTypeCombo, cad::UiEvent::selChange, [this](cad::Notification&) { OnTypeChanged(); });
    // Read as soon as the box is left, since a later updateData(false), as in SetFreeDraw, writes
    // the member back over what was typed.
    bind(kToolbarElevationEdit, cad::UiEvent::killFocus, [this](cad::Notification&) { updateData(true); });
    bindClicked(kFreeDrawCheck, [this] { updateData(true); });
    bindClicked(kPipeSettingButton, [this] { OnPipeSetting(); });
}

CSelectPipeDlg::~CSelectPipeDlg() = default;

bool CSelectPipeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    FillPipeTypes();
    return true;
}

void CSelectPipeDlg::doDataExchange(cad::DataExchange& dx)
{
    // The limit is the one SetCurrentPipe tests a given elevation against.
    dx.number(kToolbarElevationEdit, m_dElevation, CDwgScaleUtil::kMostUnitsPerMetre);
    dx.check(kFreeDrawCheck, m_nFreeDraw);
}

void CSelectPipeDlg::FillPipeTypes()
{
    m_pipes.clear();
    CPipeDbUtil::GetPipes(false, m_pipes);
    auto* pCombo = controlAs<cad::ComboBox>(kPipeTypeCombo);
    if (!pCombo)
        return;
    pCombo->resetContent();
    for (const CPipe& pipe : m_pipes) {
        const int nIndex = pCombo->addString(pipe.Name);
        // The id goes with the item so that a selection is resolved by PipeID and not by its
        // position in m_pipes.
        pCombo->setItemData(nIndex, static_cast<std::uintptr_t>(pipe.PipeID));
    }
    // With no pipes the colour and elevation keep their former values.
    if (!m_pipes.empty()) {
        SelectType(0);
        m_dElevation = m_pipes.front().Elevation;
    }
    updateData(false);
    invalidate();
}

void CSelectPipeDlg::SetCurrentPipe(const std::wstring& strName, double dElevation)
{
    auto* pCombo = controlAs<cad::ComboBox>(kPipeTypeCombo);
    if (pCombo) {
        // "SC20" must not take "SC200" listed before it: the whole name
        // first, a prefix only when no name is equal.
        const std::wstring lowerName = LowerPipeName(strName);
        // Either loop stops at its first hit, and a hit in the first skips the second. With no hit
        // the selection stays as it was; an empty name, being a prefix of every name, takes the
        // first item unless an item's name is empty.
        int nFound = -1;
        for (int i = 0; i < pCombo->count() && nFound < 0; ++i)
            if (LowerPipeName(pCombo->itemText(i)) == lowerName)
                nFound = i;
        for (int i = 0; i < pCombo->count() && nFound < 0; ++i)
            if (LowerPipeName(pCombo->itemText(i)).starts_with(lowerName))
                nFound = i;
        if (nFound >= 0)
            SelectType(nFound);
    }
    // One remembered from a build that took any number would put the pipe
    // where no drawing holds it: the box starts from 0 then.
    m_dElevation = cad::NumberText::fits(dElevation, CDwgScaleUtil::kMostUnitsPerMetre) ? dElevation : 0.0;
    updateData(false);
    invalidate();
}

// The boxes are read first, so an elevation still being typed, with the focus in its box, is
// included.
CPipeDrawChoice CSelectPipeDlg::GetCurrentPipe()
{
    updateData(true);
    const CPipe* pSelected = SelectedType();
    return {pSelected ? *pSelected : CPipe(), m_dElevation, m_nFreeDraw == 1};
}

void CSelectPipeDlg::SetFreeDraw(bool bFreeDraw)
{
    m_nFreeDraw = bFreeDraw ? 1 : 0;
    updateData(false);
}

// Takes over the colour but not the elevation, which is left to the callers: FillPipeTypes uses
// the pipe's own, SetCurrentPipe the one it is given.
void CSelectPipeDlg::SelectType(int nIndex)
{
    if (auto* pCombo = controlAs<cad::ComboBox>(kPipeTypeCombo))
        pCombo->setCurSel(nIndex);
    if (const CPipe* pSelected = SelectedType())
        m_nColorIndex = pSelected->ColorIndex;
}

// The pointer leads into m_pipes and is good only until FillPipeTypes runs again. Null stands for
// no combo, no selection or an id not in the list.
const CPipe* CSelectPipeDlg::SelectedType() const
{
    const auto* pCombo = controlAs<cad::ComboBox>(kPipeTypeCombo);
    if (!pCombo || pCombo->curSel() < 0)
        return nullptr;
    const int nPipeId = static_cast<int>(pCombo->itemData(pCombo->curSel()));
    const auto found =
        std::find_if(m_pipes.begin(), m_pipes.end(), [nPipeId](const CPipe& pipe) { return pipe.PipeID == nPipeId; });
    return found == m_pipes.end() ? nullptr : &*found;
}

// Choosing another type replaces a typed elevation with that of the type.
void CSelectPipeDlg::OnTypeChanged()
{
    const CPipe* pSelected = SelectedType();
    if (!pSelected)
        return;
    m_nColorIndex = pSelected->ColorIndex;
    m_dElevation = pSelected->Elevation;
    updateData(false);
    invalidate();
}

// The list shows types changed here from the next run on.
void CSelectPipeDlg::OnPipeSetting()
{
    CPipeManageDlg dialog;
    dialog.doModal();
}

// Closing the toolbar also ends the point prompt it serves.
void CSelectPipeDlg::onCancel()
{
    cad::DocumentManager& manager = cad::DocumentManager::instance();
    // An escape character is sent to the current document as if typed, before the dialog's own
    // cancel.
    manager.sendStringToExecute(manager.curDocument(), L"\x1b", false, false, false);
    cad::Dialog::onCancel();
}

bool CSelectPipeDlg::onKeepFocus() { return true; }

void CSelectPipeDlg::onPaint(cad::CellCanvas& canvas)
{
    if (const cad::Control* pSwatch = control(kPipeColorSwatch))
        canvas.fill(pSwatch->rect(), CUserInterfaceUtil::ColorIndexToColorRef(m_nColorIndex));
}
