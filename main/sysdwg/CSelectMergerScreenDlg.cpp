/*
 * Lets the user edit cable texts and pairs of neighbouring screens in two grids. The caller hands
 * in the loops and devices first; opening the dialog loads the stored texts into members and fills
 * the grids from them. The buttons then change only the grids. OK reads the grids back, checks the
 * cables and then the pairs, and only when both pass stores them in the settings file and closes,
 * after which GetResult gives them out.
 */
#include "main/sysdwg/CSelectMergerScreenDlg.h"

#include "main/topology/CSetLinkCableDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CEditDialogUtil.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CStringUtil.h"
#include "host/database/Database.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <memory>
#include <set>
#include <utility>

namespace {

constexpr int kMergePairGrid = 247;
constexpr int kMergeCableGrid = 445;
constexpr int kMergePreview = 444;
constexpr int kMergeAddButton = 194;
constexpr int kMergeDeleteButton = 181;
constexpr int kMergeEditButton = 446;
constexpr int kMergeCableSubSystem = 5;
const wchar_t* const kMergeSection = L"SelectMergerScreenDlg";
const wchar_t* const kMergeCablesKey = L"cablesStr";
const wchar_t* const kMergePairsKey = L"screenDevNumberStr";
const wchar_t* const kMergeRowSeparator = L"|";
const wchar_t* const kMergeDefaultCable = L"线缆类型,规格,1";

std::vector<std::wstring> SplitMergeSetting(const std::wstring& text, const wchar_t* separator)
{
    std::vector<std::wstring> parts;
    CStringUtil::Split(text, separator, parts, true);
    return parts;
}

// Folds only A to Z and leaves other characters alone, so the result does not depend on the
// locale. The index keys and the numbers looked up must both pass through here to match.
std::wstring FoldedScreenNumber(std::wstring number)
{
    for (wchar_t& c : number)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return number;
}

// Prefix and suffix are dropped, so the adjacency test in CheckPairs compares the numbers alone.
int ScreenMiddleNumber(const std::wstring& text)
{
    std::wstring prefix, suffix;
    int number = 0;
    CStringUtil::GetNumberFromMiddle(text, prefix, number, suffix);
    return number;
}

} // namespace

CSelectMergerScreenDlg::CSelectMergerScreenDlg(cad::Dialog* pParent, const void* instance)
    : cad::Dialog(IDD, pParent), m_instance(instance)
{
    bindClicked(kMergeAddButton, [this] { OnBnClickedAdd(); });
    bindClicked(kMergeDeleteButton, [this] { OnBnClickedDelete(); });
    bindClicked(kMergeEditButton, [this] { OnBnClickedEdit(); });
}

CSelectMergerScreenDlg::~CSelectMergerScreenDlg() = default;

void CSelectMergerScreenDlg::SetDevices(std::vector<CDevice> devices)
{
    m_devices = std::move(devices);
}

void CSelectMergerScreenDlg::SetScreenLoops(const CScreenLoops& loops)
{
    m_screenLoops = loops;
    // Cleared first, so a second call replaces the numbers. They follow the map's loop order, and
    // the first one becomes the preset of new pair rows.
    m_screenNumbers.clear();
    for (const auto& [loop, screens] : m_screenLoops)
        for (const CDevice& screen : screens)
            m_screenNumbers.push_back(screen.GetNumber());
}

// Meant for use after OK only: m_cableTexts is also filled when the settings are loaded, and by an
// OK that then stops at the pairs.
void CSelectMergerScreenDlg::GetResult(std::vector<std::wstring>& cableTexts, CMergedScreens& mergedScreens) const
{
    cableTexts = m_cableTexts;
    mergedScreens = m_mergedScreens;
}

std::wstring CSelectMergerScreenDlg::JoinCableTexts(const std::vector<std::wstring>& cableTexts)
{
    std::wstring joined;
    for (std::size_t i = 0; i < cableTexts.size(); ++i)
        joined += (i == 0 ? L"" : kMergeRowSeparator) + cableTexts[i];
    return joined;
}

std::vector<std::wstring> CSelectMergerScreenDlg::SplitCableTexts(const std::wstring& stored)
{
    // The dialog saves eight rows and so seven bars, which keeps a ";" inside a row from being
    // taken for a row end: "a;b|c" reads as "a;b" and "c", while "a;b" without a bar reads as two
    // rows.
    const bool rowsJoinedByBar = stored.find(kMergeRowSeparator) != std::wstring::npos;
    return SplitMergeSetting(stored, rowsJoinedByBar ? kMergeRowSeparator : L";");
}

bool CSelectMergerScreenDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_preview.Init(m_instance, true);
    auto templateDb = std::make_unique<cad::Database>(false, true);
    const std::wstring templatePath = CAppDirectoryUtility::GetBlockDirectory() + L"PIS\\template.dwg";
    // When the template cannot be read its database is dropped and the dialog opens without the
    // picture's drawing.
    if (templateDb->readDwgFile(templatePath, cad::FileShareMode::denyNone, false, L"") == cad::Status::ok)
        m_preview.SetDatabase(std::move(templateDb));
    // Must come before the grids are filled, since they show the members this loads.
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    FillCableGrid();
    FillPairGrid();
    updateData(false);
    return true;
}

void CSelectMergerScreenDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kMergePairGrid, m_pairGrid);
    dx.control(kMergeCableGrid, m_cableGrid);
    dx.control(kMergePreview, m_preview);
}

// One table serves both loading and saving, so the two directions stay in step. Its functions
// capture this dialog, so the table must not outlive it.
CIniKeyTable CSelectMergerScreenDlg::Keys()
{
    CIniKeyTable keys(kMergeSection);
    keys.Converted(
            kMergeCablesKey, [this] { return JoinCableTexts(m_cableTexts); },
            [this](const std::wstring& text) { m_cableTexts = SplitCableTexts(text); })
        .Converted(
            kMergePairsKey,
            [this] {
                std::wstring pairs;
                // The pairs are stored flat, two numbers to a row: rows (1, 2) and (5, 6) become
                // "1,2,5,6".
                for (std::size_t i = 0; i < m_pairNumbers.size(); ++i)
                    pairs += (i == 0 ? L"" : L",") + m_pairNumbers[i];
                return pairs;
            },
            [this](const std::wstring& text) { m_pairNumbers = SplitMergeSetting(text, L","); });
    return keys;
}

void CSelectMergerScreenDlg::FillCableGrid()
{
    m_cableGrid.setRowCount(kCableCount + 1);
    m_cableGrid.setColumnCount(2);
    m_cableGrid.setFixedRowCount(1);
    m_cableGrid.setFixedColumnCount(1);
    CGridCtrlUtil::InitGridHeader({L"序号", L"线缆规格"}, m_cableGrid, 1, false);
    for (int row = 1; row <= kCableCount; ++row) {
        const auto index = static_cast<std::size_t>(row - 1);
        m_cableGrid.setItemText(row, 0, std::to_wstring(row));
        // Rows beyond the stored texts get the default: with three stored, rows 4 to 8 show it.
        // Stored texts past the eighth are not shown.
        m_cableGrid.setItemText(row, 1, index < m_cableTexts.size() ? m_cableTexts[index] : kMergeDefaultCable);
    }
    const int width = m_cableGrid.rect().width();
    m_cableGrid.setColumnWidth(0, static_cast<int>(width * 0.25));
    m_cableGrid.setColumnWidth(1, static_cast<int>(width * 0.65));
}

void CSelectMergerScreenDlg::FillPairGrid()
{
    m_pairGrid.setColumnCount(2);
    m_pairGrid.setRowCount(static_cast<int>(m_pairNumbers.size()) / 2 + 1);
    m_pairGrid.setFixedRowCount(1);
    CGridCtrlUtil::InitGridHeader({L"屏幕1", L"屏幕2"}, m_pairGrid, 1, false);
    for (std::size_t k = 0; k < m_pairNumbers.size(); ++k) {
        const int row = static_cast<int>(k / 2) + 1;
        // A stored list of odd length has no row for its last number: five numbers give two pair
        // rows and a header, and the fifth would fall in row 3, so it is left out.
        if (row < m_pairGrid.rowCount())
            m_pairGrid.setItemText(row, static_cast<int>(k % 2), m_pairNumbers[k]);
    }
    m_pairGrid.autoSize();
}

void CSelectMergerScreenDlg::OnBnClickedAdd()
{
    // A pair needs two screens. The new row starts with the same screen in both columns, which
    // CheckPairs refuses until the user picks a neighbour.
    if (m_screenNumbers.size() >= 2) {
        const int row = m_pairGrid.insertRow(m_screenNumbers.front());
        m_pairGrid.setItemText(row, 1, m_screenNumbers.front());
    }
    m_pairGrid.autoSize();
    m_pairGrid.invalidate();
}

void CSelectMergerScreenDlg::OnBnClickedDelete()
{
    const int row = CEditDialogUtil::GetSelectedRow(&m_pairGrid);
    // Row 0 is the header, and a value below 1 leaves nothing to delete.
    if (row < 1)
        return;
    m_pairGrid.deleteRow(row);
    m_pairGrid.invalidate();
}

void CSelectMergerScreenDlg::OnBnClickedEdit()
{
    const int row = CEditDialogUtil::GetSelectedRow(&m_cableGrid);
    if (row < 1)
        return;
    CSetLinkCableDlg editor(this);
    editor.SetLinkCableText(m_cableGrid.itemText(row, 1), kMergeCableSubSystem);
    if (editor.doModal() != kOk)
        return;
    // Only the grid changes here; m_cableTexts follows when OK has checked all the rows.
    m_cableGrid.setItemText(row, 1, editor.GetLinkCableText());
    m_cableGrid.autoSize();
}

void CSelectMergerScreenDlg::onOK()
{
    if (!updateData(true))
        return;
    // Collected in a local, so a bad row leaves m_cableTexts as it was and the dialog stays open.
    std::vector<std::wstring> cableTexts;
    if (!CheckCables(cableTexts))
        return;
    m_cableTexts = std::move(cableTexts);
    CMergedScreens mergedScreens;
    if (!CheckPairs(mergedScreens))
        return;
    m_mergedScreens = std::move(mergedScreens);
    // Saves the members, not the grids, so it has to follow both checks: m_cableTexts is set above
    // and m_pairNumbers is rebuilt by CheckPairs.
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}

// Stops at the first bad row with a message. Texts are appended, so the caller passes an empty
// list; the parsed cables serve only as a test and the text itself is kept.
bool CSelectMergerScreenDlg::CheckCables(std::vector<std::wstring>& cableTexts)
{
    for (int row = 1; row < m_cableGrid.rowCount(); ++row) {
        const std::wstring text = m_cableGrid.itemText(row, 1);
        if (text.empty()) {
            cad::MessageBox::show(L"请完整填写所有的线缆信息");
            return false;
        }
        // A "|" would split the row in two when the settings are read back.
        std::vector<CLinkCable> cables;
        if (text.find(kMergeRowSeparator) != std::wstring::npos || !CDeviceLink::ParseCables(text, cables)) {
            cad::MessageBox::show(L"线缆信息不正确");
            return false;
        }
        cableTexts.push_back(text);
    }
    return true;
}

bool CSelectMergerScreenDlg::CheckPairs(CMergedScreens& mergedScreens)
{
    mergedScreens.clear();
    // The index points into m_devices, which must not change while it is in use.
    const NumberIndex byNumber = IndexByNumber(m_devices);
    // Emptied so that it holds exactly two numbers per grid row, which the duplicate test at the
    // end counts on.
    m_pairNumbers.clear();
    std::set<std::wstring> distinct;
    for (int row = 1; row < m_pairGrid.rowCount(); ++row) {
        const std::wstring first = m_pairGrid.itemText(row, 0);
        const std::wstring second = m_pairGrid.itemText(row, 1);
        m_pairNumbers.push_back(first);
        m_pairNumbers.push_back(second);
        distinct.insert(first);
        distinct.insert(second);
        // Order matters: the second screen must be numbered one higher, so 7 and 8 pass while 8
        // and 7, or 7 and 9, are refused.
        if (ScreenMiddleNumber(second) != ScreenMiddleNumber(first) + 1) {
            cad::MessageBox::show(L"请确保使用的是相邻的屏幕");
            return false;
        }
        const CDevice* pFirst = FindDeviceByNumber(byNumber, first);
        const CDevice* pSecond = FindDeviceByNumber(byNumber, second);
        if (!pFirst || !pSecond) {
            cad::MessageBox::show(cad::format(L"屏幕编号\"%s\"不存在", (pFirst ? second : first).c_str()));
            return false;
        }
        mergedScreens[pFirst->identity] = pSecond->identity;
    }
    // A screen may belong to one pair only. Rows (1, 2) and (2, 3) hold four numbers but three
    // distinct ones, so they are refused although each row is adjacent.
    if (distinct.size() < m_pairNumbers.size()) {
        cad::MessageBox::show(L"请检查表格重复项");
        return false;
    }
    return true;
}

CSelectMergerScreenDlg::NumberIndex CSelectMergerScreenDlg::IndexByNumber(const std::vector<CDevice>& devices)
{
    NumberIndex byNumber;
    for (const CDevice& device : devices)
        byNumber.emplace(FoldedScreenNumber(device.GetNumber()), &device);
    return byNumber;
}

const CDevice* CSelectMergerScreenDlg::FindDeviceByNumber(const NumberIndex& devices, const std::wstring& number)
{
    const auto found = devices.find(FoldedScreenNumber(number));
    return found == devices.end() ? nullptr : found->second;
}

bool CSelectMergerScreenDlg::onKeepFocus()
{
    return true;
}
