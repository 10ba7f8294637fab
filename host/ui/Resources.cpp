/*
 * Loads modules' dialogs, menus, strings and image paths from JSON files and looks them up by id.
 * load gathers a module's main file and its parts, readModule fills a fresh Module from them, and
 * loadFiles adds it to modules_ only once every file has been read. Lookups walk searchOrder:
 * pushed scopes from the innermost outwards, then the other loaded modules. pop removes only a
 * scope; the module stays loaded until it is unloaded or replaced.
 */
#include "host/ui/Resources.h"

#include <dlfcn.h>

#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace cad {

using nlohmann::json;

// What one module's files hold, keyed by id. dialog and menu hand out pointers into these maps, so
// such a pointer lasts only until the module is unloaded or loaded again.
struct Resources::Module {
    std::wstring name;
    std::filesystem::path folder;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, MenuTemplate> menus;
    std::map<int, std::wstring> strings;
    std::map<int, std::filesystem::path> images;
};

namespace {

// Thrown only inside this file while one resource file is read.
struct ResourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::wstring wide(const json& j) { return fromUtf8(j.get<std::string>()); }

// A number written as 3.0 counts as a float and is refused, not converted.
int intAt(const json& j, const char* key)
{
    if (!j.contains(key) || !j.at(key).is_number_integer())
        throw ResourceError(std::string("missing integer \"") + key + "\"");
    return j.at(key).get<int>();
}

// A missing key gives an empty text, while a value that is not a string throws.
std::wstring textAt(const json& j, const char* key)
{
    return j.contains(key) ? wide(j.at(key)) : std::wstring();
}

std::vector<std::wstring> textsAt(const json& j, const char* key)
{
    std::vector<std::wstring> texts;
    if (j.contains(key))
        for (const auto& s : j.at(key))
            texts.push_back(wide(s));
    return texts;
}

// The exact count is checked here because the callers index the result directly.
std::vector<int> intsAt(const json& j, const char* key, size_t count)
{
    if (!j.contains(key) || !j.at(key).is_array() || j.at(key).size() != count)
        throw ResourceError(std::string("\"") + key + "\" needs " + std::to_string(count) + " numbers");
    return j.at(key).get<std::vector<int>>();
}

ControlTemplate readControl(const json& j)
{
    ControlTemplate c;
    const std::wstring kind = textAt(j, "kind");
    if (!parseControlKind(kind, c.kind))
        throw ResourceError("unknown control kind \"" + toUtf8(kind) + "\"");
    // An absent id becomes -1, but one that is present must be an integer.
    c.id = j.contains("id") ? intAt(j, "id") : -1;
    c.text = textAt(j, "text");
    c.windowClass = textAt(j, "class");
    c.styles = textsAt(j, "styles");
    c.items = textsAt(j, "items");
    const auto r = intsAt(j, "rect", 4);
    c.x = r[0];
    c.y = r[1];
    c.width = r[2];
    c.height = r[3];
    return c;
}

DialogTemplate readDialog(const json& j, const std::wstring& module)
{
    DialogTemplate d;
    d.id = intAt(j, "id");
    d.module = module;
    d.caption = textAt(j, "caption");
    const auto size = intsAt(j, "size", 2);
    d.width = size[0];
    d.height = size[1];
    if (j.contains("font")) {
        const auto& f = j.at("font");
        if (!f.is_array() || f.size() != 2)
            throw ResourceError("\"font\" needs a name and a size");
        d.fontName = wide(f.at(0));
        d.fontSize = f.at(1).get<int>();
    }
    d.styles = textsAt(j, "styles");
    if (j.contains("controls"))
        for (const auto& c : j.at("controls"))
            d.controls.push_back(readControl(c));
    return d;
}

// Calls itself for nested items, so submenus go as deep as the file has them. A separator returns
// early and its other keys are ignored.
MenuItemTemplate readMenuItem(const json& j)
{
    MenuItemTemplate item;
    item.separator = j.value("separator", false);
    if (item.separator)
        return item;
    item.id = j.contains("id") ? intAt(j, "id") : 0;
    item.text = textAt(j, "text");
    item.grayed = j.value("grayed", false);
    item.checked = j.value("checked", false);
    if (j.contains("items"))
        for (const auto& sub : j.at("items"))
            item.items.push_back(readMenuItem(sub));
    return item;
}

// JSON object keys are text, so string and image ids arrive as "101". stoi stops at the first
// character that is no digit, and the length check then refuses "101a". A key without digits
// throws from stoi itself, which loadFiles catches as well.
int idOfKey(const std::string& key)
{
    size_t used = 0;
    const int id = std::stoi(key, &used);
    if (used != key.size())
        throw ResourceError("\"" + key + "\" is not an id");
    return id;
}

// emplace leaves the map as it is when the id is taken, which exposes a duplicate. All files of a
// module fill the same maps, so this also covers ids repeated between parts. Each kind has its own
// map: a dialog and a menu may share an id.
template <class T>
void putUnique(std::map<int, T>& map, int id, T value, const char* what)
{
    if (!map.emplace(id, std::move(value)).second)
        throw ResourceError(std::string("duplicate ") + what + " id " + std::to_string(id));
}

void readModule(const json& root, Resources::Module& m)
{
    if (root.contains("dialogs"))
        for (const auto& d : root.at("dialogs")) {
            DialogTemplate t = readDialog(d, m.name);
            const int id = t.id;
            putUnique(m.dialogs, id, std::move(t), "dialog");
        }
    if (root.contains("menus"))
        for (const auto& jm : root.at("menus")) {
            MenuTemplate menu;
            menu.id = intAt(jm, "id");
            if (jm.contains("items"))
                for (const auto& item : jm.at("items"))
                    menu.items.push_back(readMenuItem(item));
            putUnique(m.menus, menu.id, std::move(menu), "menu");
        }
    if (root.contains("strings"))
        for (const auto& [key, value] : root.at("strings").items())
            putUnique(m.strings, idOfKey(key), wide(value), "string");
    // Paths are taken relative to the module's folder; an absolute path in the file replaces the
    // folder, as the path operator does. Only the path is stored, and the image is not opened.
    if (root.contains("images"))
        for (const auto& [key, value] : root.at("images").items())
            putUnique(m.images, idOfKey(key), m.folder / std::filesystem::path(value.get<std::string>()),
                      "image");
}

// The staged application folder keeps resources beside the release folder
// that holds the host library (app/resources next to app/Sys18); looking
// there rather than relative to the working folder keeps lookups right
// whatever folder a command has made current.
std::filesystem::path defaultResourceFolder()
{
    // An unset or empty variable falls through to the folder beside the library.
    if (const char* env = std::getenv("CADHOST_RESOURCES"); env && *env)
        return env;
    Dl_info info{};
    // dladdr names the library that holds this function. For one in app/Sys18, the first
    // parent_path gives app/Sys18 and the second app, so the result is app/resources.
    if (dladdr(reinterpret_cast<void*>(&defaultResourceFolder), &info) != 0 && info.dli_fname) {
        const std::filesystem::path beside =
            std::filesystem::path(info.dli_fname).parent_path().parent_path() / "resources";
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec))
            return beside;
    }
    // This path is relative, so it follows the working folder at the time of each load.
    return std::filesystem::path("..") / "resources";
}

} // namespace

Resources& Resources::instance()
{
    static Resources resources;
    return resources;
}

Resources::Resources() : folder_(defaultResourceFolder()) {}

Resources::~Resources() = default;

void Resources::setFolder(const std::filesystem::path& folder) { folder_ = folder; }

// A module already loaded is left alone, even after setFolder; its files are read again only after
// unload or through loadFile.
bool Resources::load(const std::wstring& module)
{
    if (isLoaded(module))
        return true;
    const std::filesystem::path name(toUtf8(module));
    const std::filesystem::path folder = folder_ / name;
    std::vector<std::filesystem::path> files{folder / (name.string() + ".rc.json")};
    for (const auto& part : partFiles(folder, files.front()))
        files.push_back(part);
    return loadFiles(module, files);
}

bool Resources::loadFile(const std::wstring& module, const std::filesystem::path& file)
{
    return loadFiles(module, {file});
}

// A large module keeps its resources in parts (<Module>.<part>.rc.json beside
// the main file), read in name order after it, so that one file does not
// gather every dialog; an id given twice among the parts is refused as
// within one file.
std::vector<std::filesystem::path> Resources::partFiles(const std::filesystem::path& folder,
                                                        const std::filesystem::path& main)
{
    std::vector<std::filesystem::path> parts;
    std::error_code ec;
    // stem is taken twice to drop both .json and .rc: Tools.rc.json gives the prefix "Tools.",
    // which Tools.print.rc.json matches and Toolset.rc.json does not.
    const std::string prefix = main.stem().stem().string() + ".";
    // With the error code, a missing folder gives an empty listing instead of throwing, and
    // loadFiles then reports the main file.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path() != main && file.starts_with(prefix) && file.ends_with(".rc.json"))
            parts.push_back(entry.path());
    }
    // Directory order is unspecified; sorting fixes the order of reading, and so which duplicate
    // is reported.
    std::sort(parts.begin(), parts.end());
    return parts;
}

bool Resources::loadFiles(const std::wstring& module, const std::vector<std::filesystem::path>& files)
{
    auto m = std::make_unique<Module>();
    m->name = module;
    // The list must not be empty: the first file's folder becomes the base of the image paths.
    m->folder = files.front().parent_path();
    for (const auto& file : files) {
        std::string text;
        if (!readInputFile(file, text, inputLimit::resources)) {
            std::cerr << "resources: cannot open " << file.string() << "\n";
            return false;
        }
        // The JSON library and stoi throw types of their own, so std::exception is caught here and
        // not just ResourceError.
        try {
            readModule(json::parse(text), *m);
        } catch (const std::exception& e) {
            std::cerr << "resources: " << file.string() << ": " << e.what() << "\n";
            return false;
        }
    }
    // The old module goes only after all files have been read, so a failed reload leaves it in
    // use. The new one joins at the end, which puts it last among modules outside the scopes.
    unload(module);
    modules_.push_back(std::move(m));
    return true;
}

bool Resources::isLoaded(const std::wstring& module) const { return find(module) != nullptr; }

void Resources::unload(const std::wstring& module)
{
    std::erase_if(modules_, [&](const auto& m) { return m->name == module; });
}

const Resources::Module* Resources::find(const std::wstring& name) const
{
    for (const auto& m : modules_)
        if (m->name == name)
            return m.get();
    return nullptr;
}

// Lists each loaded module once, at its innermost place. With A, B and C loaded in that order and
// A then B pushed, the order is B, A, C. A scope whose module is not loaded is skipped.
std::vector<const Resources::Module*> Resources::searchOrder() const
{
    std::vector<const Module*> order;
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
        if (const Module* m = find(*it); m && std::find(order.begin(), order.end(), m) == order.end())
            order.push_back(m);
    for (const auto& m : modules_)
        if (std::find(order.begin(), order.end(), m.get()) == order.end())
            order.push_back(m.get());
    return order;
}

// The first module in search order that has the id wins, so an inner scope hides the same id
// further out. The result belongs to its module; null means that no loaded module has the id.
const DialogTemplate* Resources::dialog(int id) const
{
    for (const Module* m : searchOrder())
        if (auto it = m->dialogs.find(id); it != m->dialogs.end())
            return &it->second;
    return nullptr;
}

const MenuTemplate* Resources::menu(int id) const
{
    for (const Module* m : searchOrder())
        if (auto it = m->menus.find(id); it != m->menus.end())
            return &it->second;
    return nullptr;
}

std::optional<std::wstring> Resources::string(int id) const
{
    for (const Module* m : searchOrder())
        if (auto it = m->strings.find(id); it != m->strings.end())
            return it->second;
    return std::nullopt;
}

// An unknown id gives an empty path; a known one is returned without checking that the file
// exists.
std::filesystem::path Resources::imagePath(int id) const
{
    for (const Module* m : searchOrder())
        if (auto it = m->images.find(id); it != m->images.end())
            return it->second;
    return {};
}

void Resources::push(const std::wstring& module)
{
    // The name is pushed even when loading fails, which keeps each push matched by one pop.
    load(module);
    scopes_.push_back(module);
}

void Resources::pop()
{
    if (!scopes_.empty())
        scopes_.pop_back();
}

// Names the top scope whether or not its module could be loaded.
std::wstring Resources::currentModule() const { return scopes_.empty() ? std::wstring() : scopes_.back(); }

} // namespace cad
