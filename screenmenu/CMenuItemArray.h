#pragma once

#include "screenmenu/CMenuItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The screen menu's tree, read from the menu file VrelMenu.mnu: items keyed
// by two digits per level ("01", "0102", ...), so the keys' text order is the
// tree's depth-first order. Command ids count from 2024 in file order.
class CMenuItemArray {
public:
    using Items = std::map<std::wstring, CMenuItem>;

    static constexpr int kFirstCommandId = 2024;
    static constexpr int kLevelColourCount = 49;

    CMenuItemArray();
    virtual ~CMenuItemArray();

    // Reads the application folder's VrelMenu.mnu; false, with a message on
    // the command line, when it is missing or cannot be read.
    bool LoadMenuFile();
    // Reads a menu file; its icons are looked up in the folder "MenuIcon"
    // beside it.
    bool ReadMenuFile(const std::wstring& path);

    std::wstring AddItem(const std::wstring& label, const std::wstring& command, const std::wstring& help,
                         const std::wstring& iconName, int id);
    std::wstring GetLastChildKey(const std::wstring& key) const;
    static std::wstring IncrementKey(const std::wstring& key);
    void SetCurrentParent(const std::wstring& key) { m_strCurrentParent = key; }
    void LeaveSubmenu();
    void ResetCurrentParent() { m_strCurrentParent.clear(); }
    std::vector<std::wstring> GetChildKeys(const std::wstring& key) const;
    void UpdateChildVisibility(const std::wstring& key);
    void ToggleExpand(int id);
    Items::const_iterator FindById(int id) const;
    Items::const_iterator End() const { return m_items.end(); }
    const Items& GetItems() const { return m_items; }
    std::vector<cad::ColorRef> GetLevelColours() const { return m_levelColours; }

private:
    // One line of the file, its comment already cut off.
    void ReadLine(const std::wstring& line, int& nextId);

    Items m_items;
    std::wstring m_strCurrentParent;
    std::wstring m_strIconFolder;
    std::vector<cad::ColorRef> m_levelColours;
    std::shared_ptr<const cad::Image> m_openGroupIcon;
    std::shared_ptr<const cad::Image> m_closedGroupIcon;
};
