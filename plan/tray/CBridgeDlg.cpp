/*
 * Fills a grid with one row per tray tier and turns its text, with the values of the other
 * controls, into the draw parameters. Opening builds the grid, then loads the options and the rows
 * from the settings file; GetDrawParams goes the other way, from cells and controls to members and
 * file. While the dialog is open the rows live in the grid's text: adding, deleting and type
 * changes edit cells, and m_tiers is rebuilt from them at each collection. That step parses
 * without checking, so CheckInput has to pass first. Row 0 is the header, so tiers count from 1.
 */
#include "plan/tray/CBridgeDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDataFormatUtility.h"
#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/NumberText.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kBridgeGrid = 247;
constexpr int kAddButton = 372;
constexpr int kDeleteButton = 373;
constexpr int kTierSpacingEdit = 371;
constexpr int kHorAlignmentCombo = 377;
constexpr int kHorOffsetEdit = 378;
constexpr int kVerOffsetEdit = 379;
constexpr int kAutoLinkCheck = 380;
constexpr int kVerAlignmentCombo = 381;
constexpr int kColumnCount = 5;
constexpr int kTypeColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kElevationColumn = 2;
constexpr int kCoverColumn = 3;
constexpr int kFillRateColumn = 4;
constexpr unsigned kDropDownList = 3;
constexpr const wchar_t* kBridgeDlgSection = L"BridgeDlg";
// The tiers' rows: their count, then one text per row from 1.
constexpr const wchar_t* kBridgeCountKey = L"BridgeCount";
std::wstring BridgeRowKey(int nRow) { return cad::format(L"BridgeInfo%d", nRow); }
// A drawing's tiers are a few dozen; a count in the file past this (up to
// 2,147,483,647) made a grid of as many rows and read a key for each.
constexpr int kMostRows = 1000;
constexpr const wchar_t* kNoCover = L"无";

std::vector<CBridge> EnabledBridgeTypes()
{
    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(false, bridges);
    return bridges;
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

CIniFile BridgeDlgIni() { return CIniFile(CAppDirectoryUtility::GetIniFilePath()); }

} // namespace

CBridgeDlg::CBridgeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kAddButton, [this] { OnAdd(); });
    bindClicked(kDeleteButton, [this] { OnDelete(); });
    bind(kBridgeGrid, cad::UiEvent::endLabelEdit, [this](cad::Notification& n) { OnGridEndEdit(n.row, n.column, n.text); });
}

CBridgeDlg::~CBridgeDlg() = default;

void CBridgeDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.check(kAutoLinkCheck, m_nAutoAddLink);
    dx.comboIndex(kHorAlignmentCombo, m_nHorAlignment);
    dx.number(kHorOffsetEdit, m_dHorOffset);
    dx.number(kTierSpacingEdit, m_dSpacing, CDwgScaleUtil::kMostUnitsPerMetre);
    dx.comboIndex(kVerAlignmentCombo, m_nVerAlignment);
    dx.number(kVerOffsetEdit, m_dVerOffset);
    dx.control(kBridgeGrid, m_grid);
}

// Load and Save both go through this table, so an option has the same key and format in both
// directions. An option added here also needs its control in doDataExchange, or the dialog neither
// shows nor changes it.
CIniKeyTable CBridgeDlg::OptionKeys()
{
    CIniKeyTable keys(kBridgeDlgSection);
    keys.Integer(L"AutoAddLink", m_nAutoAddLink)
        .Integer(L"HorAlignment", m_nHorAlignment)
        .Number(L"HorOffset", m_dHorOffset, 2)
        .Number(L"Spacing", m_dSpacing, 2)
        .Integer(L"VerAlignment", m_nVerAlignment)
        .Number(L"VerOffset", m_dVerOffset, 2);
    return keys;
}

bool CBridgeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    InitGrid();
    OptionKeys().Load(BridgeDlgIni());
    LoadRows();
    m_grid.autoSize();
    // Last, because it copies the members to the controls: done before the load, the controls
    // would show the defaults and the next read would put those back into the members.
    updateData(false);
    return true;
}

void CBridgeDlg::LoadRows()
{
    const CIniFile ini = BridgeDlgIni();
    int nCount = 0;
    ini.GetValueOfKey(kBridgeDlgSection, kBridgeCountKey, nCount);
    // Zero or less keeps the one default row that InitGrid made; a count of 3 makes 4 grid rows,
    // the header included.
    if (nCount <= 0)
        return;
    nCount = std::min(nCount, kMostRows);
    m_grid.setRowCount(nCount + 1);
    for (int i = 1; i <= nCount; ++i) {
        // Defaults and combo cells first, then the stored texts over them: a missing or empty part
        // keeps the default. The text "A,200*100,3.5" changes the first three cells and leaves no
        // cover and 0.4.
        InitRow(i, 0.0);
        std::wstring strValue;
        ini.GetValueOfKey(kBridgeDlgSection, BridgeRowKey(i), strValue, 1000);
        // For a value of blanks alone find_last_not_of gives npos, npos + 1 wraps to 0 and the
        // whole text goes.
        strValue.erase(strValue.find_last_not_of(L" \t") + 1);
        std::vector<std::wstring> parts;
        CStringUtil::Split(strValue, L",", parts, true);
        for (int j = 0; j < std::min(static_cast<int>(parts.size()), kColumnCount); ++j)
            if (!parts[j].empty())
                m_grid.setItemText(i, j, parts[j]);
    }
}

void CBridgeDlg::InitGrid()
{
    m_grid.setRowCount(2);
    m_grid.setFixedRowCount(1);
    m_grid.setColumnCount(kColumnCount);
    m_grid.setSingleRowSelection(true);
    const wchar_t* headers[kColumnCount] = {L"类型", L"宽*高(mm)", L"标高(m)", L"盖板", L"占积率"};
    for (int j = 0; j < kColumnCount; ++j)
        m_grid.setItemText(0, j, headers[j]);
    InitRow(1, 1.0);
}

// Writes a complete default row: the first enabled type with its size, the given elevation, no
// cover and fill rate 0.4. Rows made here have the same kinds of cell, which is why OnDelete can
// move them by their text alone.
void CBridgeDlg::InitRow(int nRow, double dElevation)
{
    const std::vector<CBridge> bridges = EnabledBridgeTypes();
    // The first row made fills the cache, and emplace keeps the first of two types with the same
    // name.
    if (m_bridgeCache.empty())
        for (const CBridge& bridge : bridges)
            m_bridgeCache.emplace(bridge.Name, bridge);
    std::vector<std::wstring> names;
    for (const CBridge& bridge : bridges)
        names.push_back(bridge.Name);
    CGridCtrlUtil::SetCellComboType(m_grid, nRow, kTypeColumn);
    CGridCtrlUtil::SetCellComboOptions(m_grid, nRow, kTypeColumn, names);
    CGridCtrlUtil::SetCellComboDwStyle(m_grid, nRow, kTypeColumn, kDropDownList);
    CGridCtrlUtil::SetCellReadOnlyState(m_grid, nRow, kSizeColumn, true);
    if (!bridges.empty()) {
        m_grid.setItemText(nRow, kTypeColumn, bridges.front().Name);
        m_grid.setItemText(nRow, kSizeColumn, bridges.front().Spec);
    }
    // One decimal is kept: 1.0 plus a spacing of 0.52 shows as 1.5, and the next row starts from
    // that text.
    m_grid.setItemText(nRow, kElevationColumn, cad::format(L"%.1f", dElevation));
    CGridCtrlUtil::SetCellComboType(m_grid, nRow, kCoverColumn);
    CGridCtrlUtil::SetCellComboOptions(m_grid, nRow, kCoverColumn, {kNoCover, L"有"});
    CGridCtrlUtil::SetCellComboDwStyle(m_grid, nRow, kCoverColumn, kDropDownList);
    m_grid.setItemText(nRow, kCoverColumn, kNoCover);
    m_grid.setItemText(nRow, kFillRateColumn, L"0.4");
}

// Adds a tier one spacing above the last row. With a header and two tiers rowCount is 3 and nLast
// 2, so the grid grows to 4 rows and row 3 is filled; with the header alone the new tier lies at
// the spacing itself.
void CBridgeDlg::OnAdd()
{
    if (!updateData(true))
        return;
    const int nLast = m_grid.rowCount() - 1;
    const double dLast = nLast >= 1 ? CConvertUtil::ToDouble(m_grid.itemText(nLast, kElevationColumn)) : 0.0;
    m_grid.setRowCount(nLast + 2);
    InitRow(nLast + 1, dLast + m_dSpacing);
    m_grid.autoSize();
}

// With nothing selected the range's top row is the row count, so the last
// data row goes; the header row always stays.
void CBridgeDlg::OnDelete()
{
    const cad::GridCellRange range = m_grid.selectedCellRange();
    const int nRows = m_grid.rowCount();
    const int nTop = range.count() > 0 ? range.minRow : nRows;
    // Each later row's text moves up by one, then the doubled last row is cut off: with rows 0 to
    // 3, deleting row 2 copies row 3 over it. With nTop at the row count the loop does nothing.
    for (int r = nTop; r + 1 < nRows; ++r)
        for (int c = 0; c < kColumnCount; ++c)
            m_grid.setItemText(r, c, m_grid.itemText(r + 1, c));
    if (nRows > 1)
        m_grid.setRowCount(nRows - 1);
    m_grid.autoSize();
}

// The grid stores the edited text after this handler: the new type name
// comes with the notification.
void CBridgeDlg::OnGridEndEdit(int nRow, int nColumn, const std::wstring& strName)
{
    if (nColumn != kTypeColumn)
        return;
    // The size cell is read-only, so it follows the type; a name that matches no type leaves the
    // size as it was.
    for (const CBridge& bridge : EnabledBridgeTypes()) {
        if (SameNameIgnoringCase(bridge.Name, strName)) {
            m_grid.setItemText(nRow, kSizeColumn, bridge.Spec);
            m_grid.autoSizeColumns();
            return;
        }
    }
}

bool CBridgeDlg::CheckInput()
{
    // Stops at the first bad row, testing size, then elevation, then fill rate. The elevation's
    // form is tested before its number is taken and bounded. A grid with no tiers passes.
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        const std::wstring strElevation = m_grid.itemText(r, kElevationColumn);
        const std::wstring strFillRate = m_grid.itemText(r, kFillRateColumn);
        const wchar_t* szMessage = nullptr;
        if (!CDataFormatUtility::IsWidthHeightText(m_grid.itemText(r, kSizeColumn)))
            szMessage = L"宽高必须是200*50的形式.";
        else if (strElevation.empty() || !CDataFormatUtility::IsSignedDecimal(strElevation) ||
                 !cad::NumberText::fits(CConvertUtil::ToDouble(strElevation), CDwgScaleUtil::kMostUnitsPerMetre))
            szMessage = L"标高数据无效!";
        else if (strFillRate.empty() || !CDataFormatUtility::IsNonNegativeDecimal(strFillRate))
            szMessage = L"占积率数据无效!";
        if (szMessage) {
            cad::MessageBox::show(szMessage);
            return false;
        }
    }
    return true;
}

void CBridgeDlg::CollectTiers()
{
    m_tiers.clear();
    const std::vector<CBridge> bridges = EnabledBridgeTypes();
    const CIniFile ini = BridgeDlgIni();
    const int nRows = m_grid.rowCount() - 1;
    for (int r = 1; r <= nRows; ++r) {
        CBridgeTier tier;
        tier.Name = m_grid.itemText(r, kTypeColumn);
        // An exact name is looked up in the cache; otherwise the list is searched ignoring case,
        // where the last match counts as the loop does not stop. A name found in neither leaves
        // the type's fields as CBridgeTier sets them.
        const CBridge* pType = nullptr;
        if (const auto it = m_bridgeCache.find(tier.Name); it != m_bridgeCache.end())
            pType = &it->second;
        else
            for (const CBridge& bridge : bridges)
                if (SameNameIgnoringCase(bridge.Name, tier.Name))
                    pType = &bridge;
        if (pType) {
            tier.MaterialName = pType->MaterialName;
            tier.Spec = pType->Spec;
            tier.Unit = pType->Unit;
            tier.Formula = pType->Formula;
            tier.Remark = pType->Remark;
        }
        // The size comes from the cell and not from the type's Spec, since a stored row may hold
        // another size than the type has now.
        CDataFormatUtility::ParseWidthHeight(m_grid.itemText(r, kSizeColumn), tier.Width, tier.Height);
        tier.Elevation = CConvertUtil::ToDouble(m_grid.itemText(r, kElevationColumn));
        tier.HasCover = m_grid.itemText(r, kCoverColumn) != kNoCover;
        tier.FillRate = CConvertUtil::ToDouble(m_grid.itemText(r, kFillRateColumn));
        m_tiers.push_back(tier);
        std::wstring strInfo;
        for (int c = 0; c < kColumnCount; ++c)
            strInfo += (c ? L"," : L"") + m_grid.itemText(r, c);
        ini.SetValueOfKey(kBridgeDlgSection, BridgeRowKey(r), strInfo);
    }
    // Rows of an earlier, longer list can stay in the file; this count keeps LoadRows from reading
    // them.
    ini.SetValueOfKey(kBridgeDlgSection, kBridgeCountKey, nRows);
}

void CBridgeDlg::SaveOptions()
{
    updateData(true);
    OptionKeys().Save(BridgeDlgIni());
}

CBridgeDrawParams CBridgeDlg::GetDrawParams()
{
    CollectTiers();
    // Comes before the result is built, because it reads the controls into the members used there.
    SaveOptions();
    return {m_tiers, m_nHorAlignment, m_dHorOffset, m_nVerAlignment, m_dVerOffset, m_nAutoAddLink == 1};
}

// Esc in the dialog cancels the command's pending prompt too.
void CBridgeDlg::onCancel()
{
    cad::DocumentManager& manager = cad::DocumentManager::instance();
    manager.sendStringToExecute(manager.curDocument(), L"\x1b", false, false, false);
    cad::Dialog::onCancel();
}

bool CBridgeDlg::onKeepFocus() { return true; }
