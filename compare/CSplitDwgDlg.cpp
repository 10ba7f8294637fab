/*
 * Lets the user set up a batch split and runs it from the OK button. Values pass through
 * doDataExchange in both directions: updateData(false) fills the controls from m_settings and
 * updateData(true) reads them back. The drawing paths travel apart from that, as one joined string
 * moved by CListBoxUtil. The run takes place inside onOK, which reports through a callback to
 * ShowProgress and holds m_bRunning set so that onCancel refuses to close the dialog meanwhile.
 */
#include "compare/CSplitDwgDlg.h"

#include "compare/CBatchSplitter.h"

#include "common/base/CFileUtil.h"
#include "common/base/CListBoxUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"

#include "host/platform/TextCase.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kDwgList = 219;
constexpr int kAddButton = 220;
constexpr int kRemoveButton = 221;
constexpr int kFirstModeRadio = 223;
constexpr int kLastModeRadio = 226;
constexpr int kLayerEdit = 227;
constexpr int kBlockEdit = 228;
constexpr int kMinDistanceEdit = 229;
constexpr int kNumberRuleEdit = 230;
constexpr int kRunProgress = 234;
constexpr int kRunStatus = 235;
constexpr const wchar_t* kDwgListSeparator = L"*";

// Both sides are lowered, so a path that differs only in letter case counts as already listed.
bool ListHolds(const cad::ListBox& list, const std::wstring& path)
{
    const std::wstring wanted = cad::toLower(path);
    for (int i = 0; i < list.count(); ++i)
        if (cad::toLower(list.itemText(i)) == wanted)
            return true;
    return false;
}

} // namespace

CSplitDwgDlg::CSplitDwgDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kAddButton, [this] { OnAddFiles(); });
    bindClicked(kRemoveButton, [this] { OnRemove(); });
    bindRange(kFirstModeRadio, kLastModeRadio, cad::UiEvent::clicked, [this](cad::Notification&) { EnableModeEdit(); });
}

CSplitDwgDlg::~CSplitDwgDlg() = default;

bool CSplitDwgDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Must come before updateData(false), which copies m_settings into the controls.
    m_settings.Load(CSplitSettings::GetFilePath());
    CListBoxUtil::SetItems(m_dwgList, m_settings.m_strDwgList, kDwgListSeparator);
    updateData(false);
    // Must follow updateData(false): EnableModeEdit reads the controls back, and controls not yet
    // filled would overwrite the settings just loaded.
    EnableModeEdit();
    m_progress.show(false);
    m_progress.setRange(0, 100);
    m_progress.setStep(1);
    m_progress.setPos(0);
    m_status.show(false);
    return true;
}

void CSplitDwgDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDwgList, m_dwgList);
    dx.control(kRunProgress, m_progress);
    dx.control(kRunStatus, m_status);
    // The mode counts from the first radio, so the ids must keep the order of
    // CSplitSettings::Mode: 225 - 223 = 2, kByPosition.
    dx.radio(kFirstModeRadio, m_settings.m_nSplitMode);
    dx.text(kLayerEdit, m_settings.m_strLayerName);
    dx.text(kBlockEdit, m_settings.m_strBlockName);
    dx.number(kMinDistanceEdit, m_dMinDistance);
    dx.range(m_dMinDistance, 0.0001, 10000000.0);
    dx.text(kNumberRuleEdit, m_settings.m_strNumberRule);
}

void CSplitDwgDlg::EnableModeEdit()
{
    // Brings m_nSplitMode up to date with the radio just clicked before it is compared below.
    updateData(true);
    // The index in this array is the mode that uses the edit: 0 layer, 1 block, 2 distance. Mode
    // 3, kPlotLayouts, matches none, so all three are disabled.
    const int edits[] = {kLayerEdit, kBlockEdit, kMinDistanceEdit};
    for (int i = 0; i < 3; ++i)
        if (cad::Control* edit = control(edits[i]))
            edit->enable(m_settings.m_nSplitMode == i);
}

void CSplitDwgDlg::OnAddFiles()
{
    std::vector<std::wstring> paths;
    if (!CSelectFileFolderUtil::SelectFilesToOpen(L"图形文件", L"dwg", paths))
        return;
    // The list is searched again for each path, so a repeat within one selection is caught as
    // well.
    for (const std::wstring& path : paths)
        if (!ListHolds(m_dwgList, path))
            m_dwgList.addString(path);
}

void CSplitDwgDlg::OnRemove() { CListBoxUtil::RemoveSelectedItem(m_dwgList); }

// Shows the two controls that onInitDialog hid; they appear with the first report and are not
// hidden again here.
void CSplitDwgDlg::ShowProgress(int position, const std::wstring& text)
{
    m_progress.show(true);
    m_status.show(true);
    m_progress.setPos(position);
    m_status.setText(text);
}

void CSplitDwgDlg::onOK()
{
    if (!updateData(true))
        return;
    std::vector<std::wstring> paths;
    // A path whose file is missing is left out of this run but stays in the list box, and so in
    // the saved list.
    for (int i = 0; i < m_dwgList.count(); ++i)
        if (CFileUtil::Exist(m_dwgList.itemText(i)))
            paths.push_back(m_dwgList.itemText(i));
    if (paths.empty()) {
        CRefusalUtil::ShowBox(L"至少需要选择一个图形文件!");
        return;
    }
    // Stored before the two name checks, so a run refused for a missing name still keeps the
    // user's entries. With no existing file in the list, nothing is stored.
    CListBoxUtil::GetItems(m_dwgList, kDwgListSeparator, m_settings.m_strDwgList);
    m_settings.Save(CSplitSettings::GetFilePath());
    // Only these two modes need a name; kByPosition and kPlotLayouts go straight to the run.
    if (m_settings.m_nSplitMode == CSplitSettings::kTitleBlocks && m_settings.m_strBlockName.empty()) {
        CRefusalUtil::ShowBox(L"必须指定标题栏图块名称!");
        return;
    }
    if (m_settings.m_nSplitMode == CSplitSettings::kPolylinesOnLayer && m_settings.m_strLayerName.empty()) {
        CRefusalUtil::ShowBox(L"必须指定多段线所在的图层!");
        return;
    }
    m_bRunning = true;
    CBatchSplitter splitter(m_settings, [this](int position, const std::wstring& text) { ShowProgress(position, text); });
    splitter.Run(paths);
    m_bRunning = false;
}

void CSplitDwgDlg::onCancel()
{
    if (m_bRunning) {
        cad::MessageBox::show(L"任务进行中，不能关闭窗体!", L"", cad::MessageBox::ok);
        return;
    }
    cad::Dialog::onCancel();
}
