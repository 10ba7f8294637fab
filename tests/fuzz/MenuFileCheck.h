#pragma once

#include "screenmenu/CMenuItemArray.h"
#include "screenmenu/ToolbarFile.h"

#include "host/platform/Path.h"
#include "host/ui/Toolbar.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

// What the screen menu's file reader must hold for any bytes, shared by the
// fuzz target and the test that replays the inputs it found: the file reads
// into a tree whose ids are distinct and from 2024 on, whose items below
// the top level hang under an item of the tree, and in
// which, whatever groups are opened and closed, an item is shown only when
// the item above it is shown and open. Read as a toolbar file, the same
// bytes give toolbars whose separators each follow a button and whose
// macros end in one blank; the toolbars are removed again.
namespace menufuzz {

inline std::wstring parentKey(const std::wstring& key) { return key.substr(0, key.size() - 2); }

inline std::string shownUnderClosedGroup(const CMenuItemArray& menu)
{
    const CMenuItemArray::Items items = menu.GetItems();
    for (const auto& [key, item] : items) {
        if (key.size() <= 2 || key.size() % 2 != 0 || !item.m_bShown)
            continue;
        const auto parent = items.find(parentKey(key));
        if (parent == items.end() || !parent->second.m_bShown || !parent->second.m_bExpanded)
            return "an item is shown below a closed or hidden group";
    }
    return {};
}

inline std::string toolbarFileFault(const std::filesystem::path& file)
{
    const std::vector<cad::Toolbar*> before = cad::Toolbar::all();
    if (!ToolbarFile::CreateToolbarsFromFile(cad::fromFsPath(file)))
        return "a toolbar file that exists was not read";
    std::string fault;
    for (cad::Toolbar* bar : cad::Toolbar::all()) {
        if (std::find(before.begin(), before.end(), bar) != before.end())
            continue;
        for (int i = 0; i < bar->count() && fault.empty(); ++i) {
            const cad::Toolbar::Button& b = bar->button(i);
            if (b.separator && (i == 0 || bar->button(i - 1).separator))
                fault = "a separator follows no button";
            else if (!b.separator && !b.command.ends_with(L' '))
                fault = "a macro without its blank";
        }
        cad::Toolbar::remove(bar->name());
    }
    return fault;
}

inline std::string menuFileFault(std::string_view bytes)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("menu-fuzz-" + std::to_string(::getpid()) + ".mnu");
    std::ofstream(file, std::ios::binary) << bytes;
    CMenuItemArray menu;
    const bool read = menu.ReadMenuFile(cad::fromFsPath(file));
    const std::string toolbarFault = toolbarFileFault(file);
    std::filesystem::remove(file);
    if (!read)
        return "a file that exists was not read";
    if (!toolbarFault.empty())
        return toolbarFault;
    const CMenuItemArray::Items items = menu.GetItems();
    std::set<int> ids;
    for (const auto& [key, item] : items) {
        if (item.m_nId < CMenuItemArray::kFirstCommandId || !ids.insert(item.m_nId).second)
            return "an id below 2024 or given twice";
        // The 100th entry of a level takes three digits and stands apart.
        if (key.size() > 2 && key.size() % 2 == 0 && !items.count(parentKey(key)))
            return "an item hangs under no item";
    }
    for (int id : ids) {
        menu.ToggleExpand(id);
        if (std::string fault = shownUnderClosedGroup(menu); !fault.empty())
            return fault;
    }
    return {};
}

} // namespace menufuzz
