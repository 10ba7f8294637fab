/*
 * Shows the start dialog and saves the user's choice. On opening it reads the settings, keeps the
 * detected hosts whose edition is allowed, appends the user's own and fills the list control. Row
 * i of the control stands for element i of m_arrAcads, so a rebuild of that list must be followed
 * by a refill. Accepting, by button or double click, maps the selected row back to its host and
 * writes the path, edition, mode, index and hide flag to cadlauncher.ini.
 */
#include "launcher/CLauncherDlg.h"

#include "common/base/CDialogUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "host/platform/Path.h"
#include "host/ui/DataExchange.h"
#include "host/ui/ListView.h"
#include "host/ui/Resources.h"
#include "host/ui/StaticText.h"
#include "launcher/CAcadInstallations.h"
#include "launcher/CHostListDlg.h"
#include "launcher/LauncherFiles.h"
#include "launcher/LauncherMessage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

enum LauncherDlgControl {
    kHostList = 1001,
    kCheckHide = 1002,
    kStartRadio = 1003,
    kAttachRadio = 1004,
    kSettingsButton = 1005,
    kLogoFrame = 1009,
};
constexpr int kAboutItemId = 16;
constexpr int kAboutStringId = 101;
constexpr int kAboutDialogId = 100;
// Command ids of the system menu that show the About box.
constexpr int kFirstAboutCommand = 16, kLastAboutCommand = 31;

} // namespace

CLauncherDlg::CLauncherDlg(std::wstring launcherDir, cad::Registry& registry)
    : cad::Dialog(kResourceId), m_strLauncherDir(std::move(launcherDir)), m_registry(registry), m_tooltip(this),
      m_systemMenu(*this, [this](int commandId) { OnSysCommand(commandId); })
{
    bindClicked(kSettingsButton, [this] { OnSettings(); });
    bind(kHostList, cad::UiEvent::dblClick, [this](cad::Notification&) { AcceptSelection(false); });
}

CLauncherDlg::~CLauncherDlg() = default;

bool CLauncherDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (const auto about = cad::Resources::instance().string(kAboutStringId); about && !about->empty()) {
        m_systemMenu.menu().appendSeparator();
        m_systemMenu.menu().appendItem(kAboutItemId, *about);
    }
    const CIniFile ini(LauncherIniPath(m_strLauncherDir));
    // These defaults must be set before ChoiceKeys().Load, which fills the same three members from
    // the file.
    m_nCheckHide = 0;
    m_strCurrentCadPath.clear();
    m_nLastSelectedIndex = -1;
    bool enableCheckHide = false, enableSettingButton = false;
    ini.GetValueOfKey(kLauncherSection, L"CadEditions", m_strCadEditions);
    ChoiceKeys().Load(ini);
    ini.GetValueOfKey(kLauncherSection, L"SearchX64", m_bSearchX64);
    ini.GetValueOfKey(kLauncherSection, L"EnableCheckHide", enableCheckHide);
    ini.GetValueOfKey(kLauncherSection, L"EnableSettingButton", enableSettingButton);
    // The order matters: the filter needs CadEditions, the rebuild needs the filtered hosts, and
    // the fill needs the merged list and the stored index to select the last row again.
    InitAutoAcadList(m_strCadEditions);
    RebuildAcadList();
    FillAcadListCtrl();
    std::wstring title;
    if (ini.GetValueOfKey(kLauncherSection, L"Title", title) && !title.empty())
        setCaption(title);
    // Moves the loaded check state into the controls, so it has to follow the load.
    updateData(false);
    enableItem(kCheckHide, enableCheckHide);
    enableItem(kSettingsButton, enableSettingButton);
    m_tooltip.addTool(kSettingsButton, L"手动配置AutoCAD列表");
    m_tooltip.activate(true);
    CDialogUtil::UpdateLanguage(m_strLauncherDir, L"cadlauncherDlg", this);
    if (!LoadLogo())
        ShrinkWithoutLogo();
    return true;
}

void CLauncherDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.check(kCheckHide, m_nCheckHide);
    // The index counts from the start button: 0 starts a new host, and StartFromSettings attaches
    // on any other value.
    dx.radio(kStartRadio, m_nStartMode);
}

void CLauncherDlg::onOK() { AcceptSelection(true); }

void CLauncherDlg::onPaint(cad::CellCanvas&) { PaintLogo(); }

// Pieces are appended; the vector is not cleared first. With a comma, "a,,b," gives "a", "", "b"
// and "", the last one from the text after the final delimiter.
void CLauncherDlg::SplitString(const std::wstring& text, wchar_t delimiter, std::vector<std::wstring>& pieces)
{
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::wstring::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
}

// Strips by a set of characters, not by a prefix: "2012" and "AutoCAD 2012" both give "AutoCAD
// 2012". A name made up only of those characters leaves just the part put in front.
std::wstring CLauncherDlg::ListedName(const std::wstring& name)
{
    const size_t first = name.find_first_not_of(L"AutoCAD ");
    return L"AutoCAD " + (first == std::wstring::npos ? std::wstring() : name.substr(first));
}

bool CLauncherDlg::ReadAcadLocation(const std::wstring& key, std::wstring& path) const
{
    return CAcadInstallations(m_registry).ReadAcadLocation(key, path);
}

std::vector<CAcadItem> CLauncherDlg::SearchInstalledAcads() const
{
    std::vector<CAcadItem> found;
    for (const CAcadInstallations::Key& key : CAcadInstallations::Keys()) {
        std::wstring path;
        if (ReadAcadLocation(key.path, path))
            found.push_back({key.edition, key.edition, path});
    }
    // The launcher's own application folder holds a host: it counts as
    // installed before it first ran and recorded itself, and once it has, it
    // is not listed twice.
    const auto beside = CAcadInstallations::HostOfApplicationFolder(m_strLauncherDir);
    // Compares the files and not the path texts, so a link to the same program matches. Through
    // the error code, a path that does not exist gives false instead of an exception. The lambda
    // dereferences beside, so it may run only after the check that beside holds a value.
    const auto sameProgram = [&](const CAcadItem& item) {
        std::error_code ec;
        return std::filesystem::equivalent(cad::fsPath(item.m_strPath), cad::fsPath(beside->m_strPath), ec);
    };
    if (beside && std::none_of(found.begin(), found.end(), sameProgram))
        found.push_back(*beside);
    return found;
}

void CLauncherDlg::InitAutoAcadList(const std::wstring& cadEditions)
{
    m_arrAutoAcads.clear();
    for (const CAcadItem& found : SearchInstalledAcads())
        if (CHostListDlg::IsSupportedEdition(cadEditions, found.m_strEdition))
            m_arrAutoAcads.push_back(found);
}

void CLauncherDlg::RebuildAcadList()
{
    m_arrAcads = m_arrAutoAcads;
    for (CAcadItem& item : ReadUserAcadList(m_strLauncherDir))
        m_arrAcads.push_back(std::move(item));
}

void CLauncherDlg::FillAcadListCtrl()
{
    auto* list = controlAs<cad::ListView>(kHostList);
    if (!list)
        return;
    list->deleteAllItems();
    for (size_t i = 0; i < m_arrAcads.size(); ++i)
        list->insertItem(static_cast<int>(i), ListedName(m_arrAcads[i].m_strName));
    // The stored index may come from a longer list of an earlier run; out of range, it selects
    // nothing.
    if (m_nLastSelectedIndex >= 0 && m_nLastSelectedIndex < static_cast<int>(m_arrAcads.size()))
        list->setSelected(m_nLastSelectedIndex, true);
}

void CLauncherDlg::AcceptSelection(bool fromOkButton)
{
    // Brings the check box and radio state into the members that are saved below; if that fails,
    // the dialog stays open and nothing is written.
    if (!updateData(true))
        return;
    const auto* list = controlAs<cad::ListView>(kHostList);
    const int selected = list ? list->nextSelected(-1) : -1;
    if (selected < 0 || selected >= static_cast<int>(m_arrAcads.size())) {
        if (fromOkButton)
            ShowLauncherMessage(L"请选择一个选项启动程序");
        return;
    }
    // Set together with the path before ChoiceKeys().Save, which writes the members and knows
    // nothing of the selected row.
    m_nLastSelectedIndex = selected;
    const CAcadItem& chosen = m_arrAcads[selected];
    m_strCurrentCadPath = chosen.m_strPath;
    const CIniFile ini(LauncherIniPath(m_strLauncherDir));
    ChoiceKeys().Save(ini);
    ini.SetValueOfKey(kLauncherSection, L"CurrentCadEdition", chosen.m_strEdition);
    ini.SetValueOfKey(kLauncherSection, L"StartMode", m_nStartMode);
    endDialog(kOk);
}

// The choice the dialog remembers from one start to the next; the list of
// hosts, the window's options and the edition chosen are read or written
// on one side only.
CIniKeyTable CLauncherDlg::ChoiceKeys()
{
    // One table serves both Load and Save, so the two sides use the same key names. ShowStarterDlg
    // holds the hide flag: a set box makes the next run skip the dialog.
    CIniKeyTable keys(kLauncherSection);
    keys.Integer(L"ShowStarterDlg", m_nCheckHide)
        .Text(L"CurrentCadPath", m_strCurrentCadPath)
        .Integer(L"LastSelectedIndex", m_nLastSelectedIndex);
    return keys;
}

bool CLauncherDlg::LoadLogo()
{
    m_logo = cad::Image::load(cad::fsPath(m_strLauncherDir + L"/logo.bmp"));
    return m_logo.has_value();
}

void CLauncherDlg::PaintLogo()
{
    // The frame shows the whole picture stretched over it.
    if (auto* frame = controlAs<cad::StaticText>(kLogoFrame); frame && m_logo)
        frame->setImage(m_logo);
}

void CLauncherDlg::MoveControlUp(int controlId, int pixels)
{
    if (cad::Control* c = control(controlId)) {
        const cad::UiRect r = c->rect();
        c->setRect({r.left, r.top - pixels, r.right, r.bottom - pixels});
    }
}

void CLauncherDlg::ShrinkWithoutLogo()
{
    const cad::Control* frame = control(kLogoFrame);
    if (!frame)
        return;
    showItem(kLogoFrame, false);
    // The shift is the frame's height plus 4: a frame 60 high shortens the window by 64 and moves
    // the controls listed below up by 64.
    const int pixels = frame->rect().height() + 4;
    const cad::UiRect client = clientRect();
    resize(client.width(), client.height() - pixels);
    const int below[] = {kStartRadio, kSettingsButton, kHostList, kAttachRadio, kCheckHide, kOk, kCancel};
    for (const int id : below)
        MoveControlUp(id, pixels);
}

void CLauncherDlg::OnSysCommand(int commandId)
{
    // The ids 16 to 31 all give 16 once the low four bits are cleared, so a command that differs
    // from kAboutItemId only there opens the box too.
    if (commandId >= kFirstAboutCommand && commandId <= kLastAboutCommand) {
        cad::Dialog about(kAboutDialogId, this);
        about.doModal();
    }
}

void CLauncherDlg::OnSettings()
{
    CHostListDlg hostList(m_strLauncherDir, this);
    hostList.SetCadEditions(m_strCadEditions);
    std::vector<std::wstring> detectedNames;
    for (const CAcadItem& item : m_arrAutoAcads)
        detectedNames.push_back(item.m_strName);
    hostList.SetDetectedNames(detectedNames);
    if (hostList.doModal() == kOk) {
        // Reads the user's hosts again from the settings file; the detected ones stay as they were
        // found when the dialog opened.
        RebuildAcadList();
        FillAcadListCtrl();
    }
}
