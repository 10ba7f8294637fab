/*
 * Builds the menu tree from the lines of a menu file and keeps track of which entries are shown.
 * ReadMenuFile sets the icon folder, then hands the lines in file order to ReadLine, which uses
 * the markers in a line to move the current parent and to call AddItem. The current parent is
 * shared state: AddItem files an entry as that parent's next child, so the order of the lines
 * decides the tree. Afterwards ToggleExpand flips a group and UpdateChildVisibility carries the
 * result down the branch.
 */
#include "screenmenu/CMenuItemArray.h"

#include "screenmenu/MenuFileLines.h"
#include "screenmenu/ScreenMenuGlobals.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"
#include "host/platform/TextCase.h"
#include "host/ui/Image.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <algorithm>

namespace {

constexpr int kOpenGroupIcon = 201;
constexpr int kClosedGroupIcon = 202;
constexpr int kGroupIconSize = 32;
constexpr std::size_t kKeyDigitsPerLevel = 2;

// Gives null when the file cannot be loaded; the entry is then kept without a picture.
std::shared_ptr<const cad::Image> LoadMenuImage(const std::filesystem::path& file, int preferredSize)
{
    std::optional<cad::Image> image = cad::Image::load(file, preferredSize);
    return image ? std::make_shared<const cad::Image>(std::move(*image)) : nullptr;
}

std::wstring StripLeading(const std::wstring& text, const wchar_t* characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

} // namespace

CMenuItemArray::CMenuItemArray()
{
    for (int level = 0; level < kLevelColourCount; ++level) {
        // Rows get lighter with depth: 190 at level 0, 230 at level 1, then 270 capped to 255, so
        // deeper levels are white.
        const int grey = std::min(190 + 40 * level, 255);
        m_levelColours.push_back(cad::rgb(grey, grey, grey));
    }
    cad::ResourceScope resources(cad::thisModuleResources());
    m_openGroupIcon = LoadMenuImage(cad::Resources::instance().imagePath(kOpenGroupIcon), kGroupIconSize);
    m_closedGroupIcon = LoadMenuImage(cad::Resources::instance().imagePath(kClosedGroupIcon), kGroupIconSize);
}

CMenuItemArray::~CMenuItemArray() = default;

bool CMenuItemArray::LoadMenuFile() { return ReadMenuFile(ScreenMenuApplicationFolder() + L"/VrelMenu.mnu"); }

bool CMenuItemArray::ReadMenuFile(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    // A failed read returns before the tree or the icon folder is touched.
    if (!MenuFileLines::Read(path, lines)) {
        const std::wstring said = L"打开菜单文件\"" + path + L"\"失败! ";
        cad::printToCommandLine(L"\n" + said);
        cad::Refusals::report(L"VrelScreenMenu: " + said);
        return false;
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    // Must be set before the lines are read, because AddItem builds the icon paths from it.
    m_strIconFolder = (separator == std::wstring::npos ? std::wstring() : path.substr(0, separator)) + L"/MenuIcon/";
    int nextId = kFirstCommandId;
    for (const std::wstring& line : lines)
        ReadLine(line, nextId);
    return true;
}

void CMenuItemArray::ReadLine(const std::wstring& rawLine, int& nextId)
{
    std::wstring line = rawLine;
    std::vector<std::wstring> fields;
    // Lines dropped here or by the field count below use up no id, so the ids stay consecutive.
    if (MenuFileLines::IsSkippedLine(line) || !MenuFileLines::Fields(line, fields))
        return;
    // Tested before the field count, so a separator line does not need four fields.
    if (line.find(L"[--]") != std::wstring::npos) {
        AddItem(L"Separator", L"", L"", L"", nextId++);
        return;
    }
    if (fields.size() != 4)
        return;
    // Two leading asterisks start a top-level entry, whatever submenus were still open, and make
    // it the parent of the lines that follow.
    if (line.starts_with(L"**")) {
        ResetCurrentParent();
        SetCurrentParent(AddItem(fields[0], fields[1], fields[2], fields[3], nextId++));
    } else if (line.find(L"[->") != std::wstring::npos) {
        // The entry is added under the present parent and only then becomes the parent itself. It
        // turns into a group head when its first child arrives.
        SetCurrentParent(AddItem(StripLeading(fields[0], L"->"), fields[1], fields[2], fields[3], nextId++));
    } else if (line.find(L"[<-") != std::wstring::npos) {
        // Added before LeaveSubmenu, so the closing entry still belongs to the submenu it ends.
        const std::wstring key = AddItem(StripLeading(fields[0], L"<-"), fields[1], fields[2], fields[3], nextId++);
        if (auto item = m_items.find(key); item != m_items.end())
            item->second.m_nType = CMenuItem::submenuLast;
        LeaveSubmenu();
    } else {
        AddItem(fields[0], fields[1], fields[2], fields[3], nextId++);
    }
}

std::wstring CMenuItemArray::AddItem(const std::wstring& label, const std::wstring& command, const std::wstring& help,
                                     const std::wstring& iconName, int id)
{
    // Under 01 with last child 0102 the new key is 0103; with no children yet, 0100 is stepped to
    // 0101.
    const std::wstring key = IncrementKey(GetLastChildKey(m_strCurrentParent));
    const std::size_t level = m_strCurrentParent.size() / kKeyDigitsPerLevel;
    CMenuItem item;
    // Levels beyond the table are white, as the deepest listed ones.
    item.m_crBack = level < m_levelColours.size() ? m_levelColours[level] : cad::rgb(255, 255, 255);
    item.m_strLabel = label;
    item.m_strCommand = command;
    item.m_strHelp = help;
    if (cad::equalsNoCase(label, L"SEPARATOR")) {
        item.m_strLabel.clear();
        item.m_strCommand.clear();
        item.m_nType = CMenuItem::separator;
    }
    item.m_nId = id;
    item.m_bExpanded = 1;
    // The extension is what follows the first dot, so a name like a.b.ico gets no image.
    if (const std::size_t dot = iconName.find(L'.'); dot != std::wstring::npos) {
        const std::wstring extension = iconName.substr(dot + 1);
        const std::filesystem::path file = cad::fsPath(cad::resolvePath(m_strIconFolder + iconName));
        if (cad::equalsNoCase(extension, L"ico")) {
            item.m_hIcon = LoadMenuImage(file, 0);
            item.m_nImageType = CMenuItem::iconImage;
        } else if (cad::equalsNoCase(extension, L"bmp")) {
            item.m_hBitmap = LoadMenuImage(file, 0);
            item.m_nImageType = CMenuItem::bitmapImage;
        }
        item.m_ptIconX = 5;
        item.m_ptIconY = 5;
    }
    // The first child turns a plain parent into a closed group head, whose own picture gives way
    // to the closed-group icon. Later children find the type already changed and skip this.
    if (!m_strCurrentParent.empty())
        if (auto parent = m_items.find(m_strCurrentParent);
            parent != m_items.end() && parent->second.m_nType == CMenuItem::command) {
            parent->second.m_nType = CMenuItem::submenuHead;
            parent->second.m_bExpanded = 0;
            parent->second.m_nImageType = CMenuItem::iconImage;
            parent->second.m_hIcon = m_closedGroupIcon;
        }
    // Groups start closed, so only top-level entries are shown until one is opened.
    item.m_bShown = level == 0 ? 1 : 0;
    m_items.emplace(key, std::move(item));
    return key;
}

std::wstring CMenuItemArray::GetLastChildKey(const std::wstring& key) const
{
    const std::vector<std::wstring> children = GetChildKeys(key);
    return children.empty() ? key + L"00" : children.back();
}

// Steps the last two digits and keeps the prefix, so 0109 becomes 0110. Two digits a level leave
// room for 99 children under one parent.
std::wstring CMenuItemArray::IncrementKey(const std::wstring& key)
{
    if (key.size() < kKeyDigitsPerLevel)
        return key;
    const std::wstring prefix = key.substr(0, key.size() - kKeyDigitsPerLevel);
    const int next = std::stoi(key.substr(key.size() - kKeyDigitsPerLevel)) + 1;
    return prefix + (next < 10 ? L"0" : L"") + std::to_wstring(next);
}

// Cuts one level off the parent key: 0102 becomes 01, and 01 becomes empty, which stands for the
// top level.
void CMenuItemArray::LeaveSubmenu()
{
    if (!m_strCurrentParent.empty())
        m_strCurrentParent.erase(m_strCurrentParent.size() - std::min(m_strCurrentParent.size(), kKeyDigitsPerLevel));
}

// The map is sorted by key, so a parent's descendants follow it directly and the scan can stop at
// the first other prefix. The length test keeps direct children only: for 01 it takes 0102 but not
// 010201.
std::vector<std::wstring> CMenuItemArray::GetChildKeys(const std::wstring& key) const
{
    std::vector<std::wstring> children;
    for (auto item = m_items.upper_bound(key); item != m_items.end() && item->first.starts_with(key); ++item)
        if (item->first.size() == key.size() + kKeyDigitsPerLevel)
            children.push_back(item->first);
    return children;
}

// A child is shown only while its parent is both shown and open. The recursion enters closed
// branches too, so closing a group hides everything below it, while nested groups keep their own
// open flag and come back as they were left.
void CMenuItemArray::UpdateChildVisibility(const std::wstring& key)
{
    const auto head = m_items.find(key);
    const bool open = head != m_items.end() && head->second.m_bShown == 1 && head->second.m_bExpanded == 1;
    for (const std::wstring& child : GetChildKeys(key)) {
        m_items[child].m_bShown = open ? 1 : 0;
        UpdateChildVisibility(child);
    }
}

void CMenuItemArray::ToggleExpand(int id)
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [id](const auto& entry) { return entry.second.m_nId == id; });
    if (found == m_items.end())
        return;
    CMenuItem& item = found->second;
    if (item.m_nType == CMenuItem::submenuHead) {
        item.m_bExpanded = item.m_bExpanded ? 0 : 1;
        // Swapping the icon is enough, because AddItem set the image type to icon when the entry
        // became a head.
        item.m_hIcon = item.m_bExpanded ? m_openGroupIcon : m_closedGroupIcon;
    }
    UpdateChildVisibility(found->first);
}

CMenuItemArray::Items::const_iterator CMenuItemArray::FindById(int id) const
{
    return std::find_if(m_items.begin(), m_items.end(), [id](const auto& entry) { return entry.second.m_nId == id; });
}
