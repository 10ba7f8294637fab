#include "host/ui/Toolbar.h"

#include "host/ui/UiHooks.h"
#include "host/ui/UiText.h"

#include <algorithm>
#include <memory>

namespace cad {

namespace {

std::vector<std::unique_ptr<Toolbar>>& toolbars()
{
    static std::vector<std::unique_ptr<Toolbar>> all;
    return all;
}

} // namespace

Toolbar& Toolbar::create(const std::wstring& name, const std::wstring& group)
{
    if (Toolbar* existing = find(name))
        return *existing;
    toolbars().push_back(std::unique_ptr<Toolbar>(new Toolbar(name, group)));
    return *toolbars().back();
}

Toolbar* Toolbar::find(std::wstring_view name)
{
    for (const auto& t : toolbars())
        if (UiText::equalsNoCase(t->name_, name))
            return t.get();
    return nullptr;
}

std::vector<Toolbar*> Toolbar::all()
{
    std::vector<Toolbar*> out;
    for (const auto& t : toolbars())
        out.push_back(t.get());
    return out;
}

bool Toolbar::remove(std::wstring_view name)
{
    return std::erase_if(toolbars(), [&](const auto& t) { return UiText::equalsNoCase(t->name_, name); }) > 0;
}

Toolbar::Button& Toolbar::addButton(int index, const std::wstring& name, const std::wstring& help,
                                    const std::wstring& command)
{
    const int at = index < 0 || index > count() ? count() : index;
    Button b;
    b.name = name;
    b.help = help;
    b.command = command;
    return *buttons_.insert(buttons_.begin() + at, std::move(b));
}

void Toolbar::addSeparator(int index)
{
    const int at = index < 0 || index > count() ? count() : index;
    Button b;
    b.separator = true;
    buttons_.insert(buttons_.begin() + at, std::move(b));
}

bool Toolbar::setImages(int index, const std::filesystem::path& small, const std::filesystem::path& large)
{
    if (index < 0 || index >= count())
        return false;
    buttons_[index].smallIcon = small;
    buttons_[index].largeIcon = large;
    return true;
}

bool Toolbar::press(std::wstring_view buttonName, std::wstring& reason) const
{
    for (const auto& b : buttons_)
        if (!b.separator && UiText::equalsNoCase(b.name, buttonName)) {
            UiHooks::instance().sendCommandText(b.command);
            return true;
        }
    reason = L"no button " + std::wstring(buttonName) + L" on toolbar " + name_;
    return false;
}

} // namespace cad
