#pragma once

#include "host/ui/DockPanel.h"

#include <memory>

class CLeftBarSheet;

// The side panel "系统关系" at the left edge of the main window. It is
// created once, kept in the module's side-panel slot and shown again; the
// user's close deletes it and empties the slot. Its content (the sheet with
// the system relation tree) is kept 4 pixels inside the panel.
class CLeftDockControlBar : public cad::DockPanel {
public:
    static constexpr const wchar_t* kToolId = L"{1834DB6A-911B-4937-9D54-B2C400B703BA}";
    // Items of the panel's own context menu the panel takes away.
    static constexpr int kMenuItemsRemoved[] = {4098, 4097};

    // The panel in the module's side-panel slot (CUserInterfaceUtil::
    // ShowLeftDockControlBar makes it); null when there is none.
    static CLeftDockControlBar* Shown();

    CLeftDockControlBar();
    ~CLeftDockControlBar() override;

    bool create(const std::wstring& title) override;
    // Makes the sheet; a panel whose sheet cannot be made stays empty.
    int onCreate() override;
    // The focus stays where the user put it.
    bool canFrameworkTakeFocus() override;
    void sizeChanged(const cad::UiRect& rect, bool floating, int flags) override;
    bool addCustomMenuItems(cad::Menu& menu) override;
    void onClosing() override;

    // Commands that change device loops or links update the rows of the
    // system relation tree through the panel, and only while one is shown.
    static void RefreshShownSystemRelation();
    // The module's reactors: the drawing's devices changed (in a command,
    // its undo or redo), and a command is over, when the rows follow.
    static void MarkShownSystemRelationStale();
    static void UpdateStaleShownSystemRelation();
    // The tree built again when next used (a drawing created or activated).
    void RefreshSystemRelation();
    void ClearSystemRelation();

    CLeftBarSheet* Sheet() const { return m_pSheet.get(); }

private:
    std::unique_ptr<CLeftBarSheet> m_pSheet;
};
