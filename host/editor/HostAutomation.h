#pragma once

#include "host/editor/AutomationObject.h"

namespace cad {

// The host's automation objects: the application, its preferences and
// files (the support path), and the menu groups with their toolbars and
// buttons (docs/host.md, editor section, maps the dispatch ids).
class CAD_API HostAutomation : public AutomationObject {
public:
    enum class Kind { application, preferences, files, menuGroups, menuGroup, toolbars, toolbar, button };

    // Dispatch ids of the application and its objects.
    static constexpr int idVersion = 12;
    static constexpr int idPreferences = 14;
    static constexpr int idLoadModule = 19;
    static constexpr int idMenuGroups = 28;
    static constexpr int idFiles = 1610743809;
    static constexpr int idItem = 0;          // collections' item; the files' support path
    static constexpr int idCount = 1610743810;
    static constexpr int idName = 1610743813;
    static constexpr int idToolbars = 1610743814;
    static constexpr int idAddToolbar = 1610743815;
    static constexpr int idSetBitmaps = 1610743822;
    static constexpr int idAddButton = 1610743829;
    static constexpr int idAddSeparator = 1610743830;
    static constexpr int idDock = 1610743831;
    // The host's own: brings the main window to the front.
    static constexpr int idRaiseWindow = 1000;

    static std::shared_ptr<HostAutomation> application();

    HostAutomation(Kind kind, std::wstring name = {}, int index = -1);
    bool invoke(int dispId, DispatchKind kind, const std::vector<AutomationValue>& args, AutomationValue& result,
                std::wstring& error) override;
    std::wstring typeName() const override;
    // Each call makes a new instance; those of one kind, name and index
    // are the same object.
    bool sameAs(const AutomationObject& other) const override;

    // The menu groups: "ACAD" first, then the groups toolbars name.
    static std::vector<std::wstring> menuGroupNames();
    // How often the main window was raised (the host has no window of its own).
    static int raiseCount();

private:
    bool applicationMember(int dispId, DispatchKind kind, const std::vector<AutomationValue>& args,
                           AutomationValue& result, std::wstring& error);
    bool toolbarMember(int dispId, DispatchKind kind, const std::vector<AutomationValue>& args, AutomationValue& result,
                       std::wstring& error);

    Kind kind_;
    std::wstring name_; // menu group, or toolbar
    int index_;         // button
};

} // namespace cad
