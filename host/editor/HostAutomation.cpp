/*
 * Answers automation calls on the application, its preferences, menu groups, toolbars and buttons.
 * An object holds just a kind, a name and an index; invoke picks one of two handlers by the kind,
 * and the handler looks up the real toolbar, profile or linker anew on each call. Members hand out
 * further objects, so a client walks from the application to the menu groups, a group, its
 * toolbars, one toolbar and a button. A call that fails answers false with a text in error.
 */
#include "host/editor/HostAutomation.h"

#include "host/editor/DynamicLinker.h"
#include "host/editor/ProfileManager.h"
#include "host/platform/CodePage.h"
#include "host/platform/ComError.h"
#include "host/platform/ModuleInfo.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/ui/Toolbar.h"

namespace cad {

namespace {

// Shared by all instances, because application() makes a new object each time and a count kept in
// one would be lost with it.
int raised = 0;

const wchar_t* const kMainGroup = L"ACAD";

// A toolbar without a group counts as one of the main group, in line with menuGroupNames, which
// adds no entry for it. The order is that of Toolbar::all(), and it decides the index a client
// uses for a toolbar.
std::vector<Toolbar*> toolbarsOf(const std::wstring& group)
{
    std::vector<Toolbar*> out;
    for (Toolbar* t : Toolbar::all())
        if (equalsNoCase(t->group(), group) || (t->group().empty() && equalsNoCase(group, kMainGroup)))
            out.push_back(t);
    return out;
}

// Answers false so that a handler can set the error and leave in one return statement.
bool wrongCall(std::wstring& error, const wchar_t* what)
{
    error = what;
    return false;
}

// An index argument (0-based) or a name.
struct Selector {
    // -1 equals no position, so a selector made from a name can match by name only.
    int index = -1;
    std::wstring name;
};

// Text is taken as a name even when it looks like a number: the text "2" seeks an item named 2,
// while the number 2 seeks the third item.
Selector selector(const AutomationValue& v)
{
    Selector s;
    if (v.value.type() == VarType::text)
        s.name = v.value.text();
    else
        s.index = v.value.toInt32();
    return s;
}

AutomationValue object(HostAutomation::Kind kind, std::wstring name = {}, int index = -1)
{
    return AutomationValue(std::shared_ptr<AutomationObject>(std::make_shared<HostAutomation>(kind, std::move(name), index)));
}

} // namespace

std::shared_ptr<HostAutomation> HostAutomation::application() { return std::make_shared<HostAutomation>(Kind::application); }

HostAutomation::HostAutomation(Kind kind, std::wstring name, int index) : kind_(kind), name_(std::move(name)), index_(index) {}

// Names are compared with their case here, although lookups ignore it. That works because a lookup
// stores the found item's own spelling: asking for "draw" and for "DRAW" gives two objects with
// the same name_.
bool HostAutomation::sameAs(const AutomationObject& other) const
{
    const auto* o = dynamic_cast<const HostAutomation*>(&other);
    return o && o->kind_ == kind_ && o->name_ == name_ && o->index_ == index_;
}

int HostAutomation::raiseCount() { return raised; }

// Groups that differ only in case are listed once, in the spelling met first: toolbars with the
// groups "Tools", "" and "TOOLS" give "ACAD", "Tools".
std::vector<std::wstring> HostAutomation::menuGroupNames()
{
    std::vector<std::wstring> names{kMainGroup};
    for (Toolbar* t : Toolbar::all()) {
        bool known = t->group().empty();
        for (const auto& n : names)
            known = known || equalsNoCase(n, t->group());
        if (!known)
            names.push_back(t->group());
    }
    return names;
}

// The table is indexed by the value of Kind, so a kind added to the enum needs its name at the
// same position here.
std::wstring HostAutomation::typeName() const
{
    static const wchar_t* const names[] = {L"Application", L"Preferences",    L"PreferencesFiles", L"MenuGroups",
                                           L"MenuGroup",   L"Toolbars",       L"Toolbar",          L"ToolbarItem"};
    return names[static_cast<int>(kind_)];
}

// A ComError thrown by a member becomes a failed call with its text in error; other exceptions
// pass on to the caller.
bool HostAutomation::invoke(int dispId, DispatchKind kind, const std::vector<AutomationValue>& args,
                            AutomationValue& result, std::wstring& error)
{
    try {
        if (kind_ == Kind::toolbars || kind_ == Kind::toolbar || kind_ == Kind::button)
            return toolbarMember(dispId, kind, args, result, error);
        return applicationMember(dispId, kind, args, result, error);
    } catch (const ComError& e) {
        error = fromUtf8(e.what());
        return false;
    }
}

// A member must match by id and by the way it is called, and in some cases by argument count.
// Whatever does not match breaks out of the switch to the shared "unknown member" answer at the
// end.
bool HostAutomation::applicationMember(int dispId, DispatchKind kind, const std::vector<AutomationValue>& args,
                                       AutomationValue& result, std::wstring& error)
{
    const bool get = kind == DispatchKind::get, call = kind == DispatchKind::method;
    switch (kind_) {
    case Kind::application:
        if (dispId == idVersion && get) {
            result = Variant(L"18.0 (cadhost " + hostVersion() + L")");
            return true;
        }
        if (dispId == idPreferences && get) {
            result = object(Kind::preferences);
            return true;
        }
        if (dispId == idMenuGroups && get) {
            result = object(Kind::menuGroups);
            return true;
        }
        if (dispId == idLoadModule && call && args.size() == 1) {
            if (DynamicLinker::instance().loadModule(args[0].value.toText()) != Status::ok)
                return wrongCall(error, L"the module could not be loaded");
            return true;
        }
        if (dispId == idRaiseWindow && call) {
            ++raised;
            return true;
        }
        break;
    case Kind::preferences:
        if (dispId == idFiles && get) {
            result = object(Kind::files);
            return true;
        }
        break;
    case Kind::files:
        if (dispId == idItem && get) {
            result = Variant(ProfileManager::supportPath());
            return true;
        }
        if (dispId == idItem && kind == DispatchKind::put && args.size() == 1) {
            if (!ProfileManager::setSupportPath(args[0].value.toText()))
                return wrongCall(error, L"the support path could not be written");
            return true;
        }
        break;
    case Kind::menuGroups: {
        // Built again for each call, so an index refers to the groups of this moment. The object
        // handed out keeps the group's name instead of its index.
        const auto names = menuGroupNames();
        if (dispId == idCount && get) {
            result = Variant(static_cast<int32_t>(names.size()));
            return true;
        }
        if (dispId == idItem && call && args.size() == 1) {
            const Selector s = selector(args[0]);
            for (size_t i = 0; i < names.size(); ++i)
                if (static_cast<int>(i) == s.index || (!s.name.empty() && equalsNoCase(names[i], s.name))) {
                    result = object(Kind::menuGroup, names[i]);
                    return true;
                }
            return wrongCall(error, L"no such menu group");
        }
        break;
    }
    case Kind::menuGroup:
        if (dispId == idToolbars && get) {
            // The group's name travels on in name_, where toolbarMember uses it to filter the
            // toolbars.
            result = object(Kind::toolbars, name_);
            return true;
        }
        if (dispId == idName && get) {
            result = Variant(name_);
            return true;
        }
        break;
    default: break;
    }
    return wrongCall(error, L"unknown member");
}

// What name_ means depends on the kind: for the toolbars collection it is the menu group, for a
// toolbar or a button it is the toolbar. The collection is therefore dealt with first, before
// name_ is looked up as a toolbar.
bool HostAutomation::toolbarMember(int dispId, DispatchKind kind, const std::vector<AutomationValue>& args,
                                   AutomationValue& result, std::wstring& error)
{
    const bool get = kind == DispatchKind::get, call = kind == DispatchKind::method;
    if (kind_ == Kind::toolbars) {
        const auto bars = toolbarsOf(name_);
        if (dispId == idCount && get) {
            result = Variant(static_cast<int32_t>(bars.size()));
            return true;
        }
        if (dispId == idItem && call && args.size() == 1) {
            const Selector s = selector(args[0]);
            for (size_t i = 0; i < bars.size(); ++i)
                if (static_cast<int>(i) == s.index || (!s.name.empty() && equalsNoCase(bars[i]->name(), s.name))) {
                    result = object(Kind::toolbar, bars[i]->name());
                    return true;
                }
            return wrongCall(error, L"no such toolbar");
        }
        if (dispId == idAddToolbar && call && args.size() == 1) {
            Toolbar& bar = Toolbar::create(args[0].value.toText(), name_);
            result = object(Kind::toolbar, bar.name());
            return true;
        }
        return wrongCall(error, L"unknown member");
    }
    // Objects keep the toolbar's name and no pointer, so one that outlives its toolbar gets an
    // error here.
    Toolbar* bar = Toolbar::find(name_);
    if (!bar)
        return wrongCall(error, L"the toolbar is gone");
    if (kind_ == Kind::button) {
        if (dispId == idSetBitmaps && call && args.size() == 2) {
            if (!bar->setImages(index_, fsPath(args[0].value.toText()), fsPath(args[1].value.toText())))
                return wrongCall(error, L"no such button");
            return true;
        }
        // The toolbar may have changed since this object was made, so the index is checked again
        // before the button is read.
        if (dispId == idName && get && index_ >= 0 && index_ < bar->count()) {
            result = Variant(bar->button(index_).name);
            return true;
        }
        return wrongCall(error, L"unknown member");
    }
    if (dispId == idName && get) {
        result = Variant(bar->name());
        return true;
    }
    if (dispId == idCount && get) {
        result = Variant(static_cast<int32_t>(bar->count()));
        return true;
    }
    // Turns a position argument into an insertion index; an empty or out-of-range one means the
    // end. With 5 buttons, 2 stays 2, while empty, -1 and 9 all become 5.
    auto at = [&](const AutomationValue& v) {
        const int i = v.value.isEmpty() ? bar->count() : v.value.toInt32();
        return i < 0 || i > bar->count() ? bar->count() : i;
    };
    if (dispId == idItem && call && args.size() == 1) {
        // Unlike an insertion index, this one must name an existing button, so an index equal to
        // the count is refused.
        const int i = args[0].value.toInt32();
        if (i < 0 || i >= bar->count())
            return wrongCall(error, L"no such button");
        result = object(Kind::button, bar->name(), i);
        return true;
    }
    // Arguments after the fourth are ignored. The object returned remembers the position i, not
    // the button itself.
    if (dispId == idAddButton && call && args.size() >= 4) {
        const int i = at(args[0]);
        bar->addButton(i, args[1].value.toText(), args[2].value.toText(), args[3].value.toText());
        result = object(Kind::button, bar->name(), i);
        return true;
    }
    if (dispId == idAddSeparator && call && args.size() == 1) {
        const int i = at(args[0]);
        bar->addSeparator(i);
        result = object(Kind::button, bar->name(), i);
        return true;
    }
    if (dispId == idDock && call && args.size() == 1) {
        bar->dock(args[0].value.toInt32());
        return true;
    }
    return wrongCall(error, L"unknown member");
}

} // namespace cad
