#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// A toolbar of the application built at run time, in a menu group: buttons
// that send a command text (a macro) when pressed, with icons and help.
class CAD_API Toolbar {
public:
    struct Button {
        std::wstring name;
        std::wstring help;
        std::wstring command;
        std::filesystem::path smallIcon;
        std::filesystem::path largeIcon;
        bool separator = false;
    };

    // The toolbar of that name (ignoring case), created when missing.
    static Toolbar& create(const std::wstring& name, const std::wstring& group = L"");
    static Toolbar* find(std::wstring_view name);
    static std::vector<Toolbar*> all();
    static bool remove(std::wstring_view name);

    std::wstring name() const { return name_; }
    std::wstring group() const { return group_; }
    int count() const { return static_cast<int>(buttons_.size()); }
    const Button& button(int index) const { return buttons_.at(index); }
    // At an index (-1 or past the end: appended).
    Button& addButton(int index, const std::wstring& name, const std::wstring& help, const std::wstring& command);
    void addSeparator(int index);
    bool setImages(int index, const std::filesystem::path& small, const std::filesystem::path& large);
    void dock(int side) { dockSide_ = side; }
    int dockSide() const { return dockSide_; }
    void show(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Presses the button with that name (ignoring case): its command text is
    // sent to the command line.
    bool press(std::wstring_view buttonName, std::wstring& reason) const;

private:
    Toolbar(const std::wstring& name, const std::wstring& group) : name_(name), group_(group) {}
    std::wstring name_, group_;
    std::vector<Button> buttons_;
    int dockSide_ = 0;
    bool visible_ = true;
};

} // namespace cad
