/*
 * Runs the layer prompt as a loop: each pass shows the current layer, takes an option, asks for
 * names and applies the change, until a prompt is left without an answer. Layers are handled by
 * id, and a null id stands for a layer that was not found or could not be made. Changes to
 * existing layers go through one helper that takes a comma-separated list of wildcard patterns and
 * a function to apply to each match. Tables are read into an id array and closed before the
 * records themselves are opened, so no table stays open while layers change.
 */
#include "host/editor/commands/LayerCommand.h"

#include "host/database/Database.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/SymbolNameOf.h"
#include "host/editor/CommandLine.h"
#include "host/editor/InitGet.h"
#include "host/editor/InputParser.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionFilter.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/platform/TextCase.h"

#include <functional>

namespace cad {

namespace {

// The position gives the colour index less one, so the order matters: red is 1 and white is 7.
const wchar_t* const kColorNames[] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};

// Cuts a list at its commas, trims spaces from both ends of a name and drops empty ones: "A, B
// 1,,C" gives "A", "B 1" and "C". Spaces inside a name stay. An empty list gives no names at all.
std::vector<std::wstring> splitNames(const std::wstring& list)
{
    std::vector<std::wstring> names;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(L',', start);
        // At the last name comma is npos; the count is then still larger than what is left, and
        // substr stops at the end of the text.
        std::wstring name = list.substr(start, comma - start);
        while (!name.empty() && name.front() == L' ')
            name.erase(0, 1);
        while (!name.empty() && name.back() == L' ')
            name.pop_back();
        if (!name.empty())
            names.push_back(name);
        if (comma == std::wstring::npos)
            return names;
        start = comma + 1;
    }
}

// Callers get no status: they test the id for null, which also covers a table that could not be
// opened.
ObjectId findLayer(Database* db, const std::wstring& name)
{
    LayerTable* table = nullptr;
    if (db->getLayerTable(table, OpenMode::forRead) != Status::ok)
        return {};
    ObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
}

// Gives back the existing layer when the name is taken, so Make on such a name just makes it
// current and New passes over it silently. A null id means that nothing was added.
ObjectId makeLayer(Database* db, const std::wstring& name)
{
    if (const ObjectId id = findLayer(db, name); !id.isNull())
        return id;
    LayerTable* table = nullptr;
    if (db->getLayerTable(table, OpenMode::forWrite) != Status::ok)
        return {};
    auto* layer = new LayerTableRecord();
    ObjectId id;
    const bool named = layer->setName(name) == Status::ok;
    if (!named || table->add(id, layer) != Status::ok) {
        // The record belongs to this function until add succeeds, so it is deleted here. Once
        // added it is only closed.
        delete layer;
        table->close();
        CommandLine::instance().refuse(L"\nInvalid layer name \"" + name + L"\".\n");
        return {};
    }
    layer->close();
    table->close();
    return id;
}

// Applies a change to every layer whose name matches one of the list's
// patterns; reports names that match nothing.
void forLayers(Database* db, const std::wstring& list, const std::function<void(LayerTableRecord&)>& change)
{
    LayerTable* table = nullptr;
    if (db->getLayerTable(table, OpenMode::forRead) != Status::ok)
        return;
    // The ids are collected first so that the table can be closed before its records are opened
    // for write.
    const ObjectIdArray ids = table->recordIds();
    table->close();
    // Patterns are taken one by one, so the message about no match comes once for each pattern
    // that fails, and a layer that fits two patterns gets the change twice. The change must
    // therefore give the same result when repeated. An empty list has no patterns: nothing changes
    // and nothing is printed.
    for (const auto& pattern : splitNames(list)) {
        bool any = false;
        for (const ObjectId& id : ids) {
            LayerTableRecord* layer = nullptr;
            // A layer that cannot be opened for write is skipped and does not count as a match.
            if (openObject(layer, id, OpenMode::forWrite) != Status::ok)
                continue;
            if (SelectionFilter::wildcardMatch(layer->name(), pattern)) {
                change(*layer);
                any = true;
            }
            layer->close();
        }
        if (!any)
            CommandSupport::print(L"\nNo matching layer names found.\n");
    }
}

bool askText(const std::wstring& prompt, std::wstring& text)
{
    return getString(true, prompt.c_str(), text) == rt::normal;
}

// Takes a number from 1 to 255 or one of the seven names in any case: "3" and "Green" both give 3,
// the name by position 2 plus 1. A number such as 0 or 256 falls through to the names, matches
// none and gives nothing.
std::optional<int> colorIndex(const std::wstring& text)
{
    if (const auto n = InputParser::integer(text); n && *n >= 1 && *n <= 255)
        return *n;
    for (int i = 0; i < 7; ++i)
        if (equalsNoCase(text, kColorNames[i]))
            return i + 1;
    return std::nullopt;
}

// Hands the whole pattern text to the matcher without splitting it, and takes empty text as "*".
// The rows are gathered in one string and printed together at the end.
void listLayers(Database* db, const std::wstring& patterns)
{
    LayerTable* table = nullptr;
    if (db->getLayerTable(table, OpenMode::forRead) != Status::ok)
        return;
    const ObjectIdArray ids = table->recordIds();
    table->close();
    std::wstring text = L"\nLayer name                       State      Color   Linetype";
    for (const ObjectId& id : ids) {
        LayerTableRecord* layer = nullptr;
        if (openObject(layer, id, OpenMode::forRead) != Status::ok)
            continue;
        if (SelectionFilter::wildcardMatch(layer->name(), patterns.empty() ? L"*" : patterns)) {
            std::wstring line = L"\n" + layer->name();
            // Pads to 34 characters including the leading line break, which leaves 33 for the name
            // column. The size plus one keeps a blank after a longer name: a name of 40 characters
            // makes a line of 41, widened to 42.
            line.resize(std::max<size_t>(line.size() + 1, 34), L' ');
            std::wstring state = std::wstring(layer->isOff() ? L"Off" : L"On") + (layer->isFrozen() ? L" F" : L"") +
                                 (layer->isLocked() ? L" L" : L"");
            // The longest state, "Off F L", has 7 characters, so this pads and does not cut.
            state.resize(11, L' ');
            std::wstring color = std::to_wstring(layer->colorIndex());
            color.resize(8, L' ');
            line += state + color + symbolNameOf(layer->linetypeObjectId(), L"Continuous");
            text += line;
        }
        layer->close();
    }
    CommandSupport::print(text + L"\n");
}

} // namespace

void LayerCommand::run()
{
    Database* db = CommandSupport::database();
    for (;;) {
        CommandSupport::print(L"\nCurrent layer:  \"" + symbolNameOf(db->clayer()) + L"\"\n");
        // The capitals mark the shortest form accepted: LOck needs two letters because L alone is
        // Ltype. The keyword comes back spelled as in this list, so the comparisons below must use
        // the same capitals.
        initGet(0, L"? Make Set New ON OFF Color Ltype Freeze Thaw LOck Unlock");
        std::wstring option;
        if (getKword(L"\nEnter an option [?/Make/Set/New/ON/OFF/Color/Ltype/Freeze/Thaw/LOck/Unlock]: ", option) !=
            rt::normal)
            return;
        std::wstring names;
        if (option == L"?") {
            if (!askText(L"\nEnter layer name(s) to list <*>: ", names))
                return;
            listLayers(db, names);
        } else if (option == L"Make" || option == L"Set") {
            const wchar_t* prompt = option == L"Make" ? L"\nEnter name for new layer (becomes the current layer): "
                                                      : L"\nEnter layer name to make current: ";
            if (!askText(prompt, names))
                return;
            // An empty name returns to the option prompt, while a prompt that is cancelled ends
            // the command.
            if (names.empty())
                continue;
            const ObjectId id = option == L"Make" ? makeLayer(db, names) : findLayer(db, names);
            if (id.isNull())
                CommandSupport::print(L"\nCannot find layer \"" + names + L"\".\n");
            else if (db->setClayer(id) != Status::ok)
                CommandSupport::print(L"\nCannot set layer \"" + names + L"\" current.\n");
        } else if (option == L"New") {
            if (!askText(L"\nEnter name list for new layer(s): ", names))
                return;
            for (const auto& name : splitNames(names))
                makeLayer(db, name);
        } else if (option == L"Color") {
            std::wstring colorText;
            std::optional<int> color;
            // An invalid colour is asked for again; leaving the prompt is the other way out and
            // ends the command.
            while (!color) {
                if (!askText(L"\nEnter color name or number (1-255): ", colorText))
                    return;
                color = colorIndex(colorText);
                if (!color)
                    CommandLine::instance().refuse(L"\nInvalid color.\n");
            }
            if (!askText(L"\nEnter name list of layer(s) for color " + std::to_wstring(*color) + L" <" +
                             symbolNameOf(db->clayer()) + L">: ",
                         names))
                return;
            // Enter at the name prompt means the current layer, whose name then goes through the
            // same pattern matching as a typed list.
            forLayers(db, names.empty() ? symbolNameOf(db->clayer()) : names,
                      [&](LayerTableRecord& l) { l.setColorIndex(*color); });
        } else if (option == L"Ltype") {
            std::wstring ltype;
            if (!askText(L"\nEnter a loaded linetype name <Continuous>: ", ltype))
                return;
            if (ltype.empty())
                ltype = L"Continuous";
            LinetypeTable* table = nullptr;
            ObjectId ltId;
            if (db->getLinetypeTable(table, OpenMode::forRead) == Status::ok) {
                table->getAt(ltype, ltId);
                table->close();
            }
            // A null id covers both an unknown linetype and a table that could not be opened. The
            // layers are left alone and the option prompt returns.
            if (ltId.isNull()) {
                CommandSupport::print(L"\nLinetype " + ltype + L" not found.\n");
                continue;
            }
            if (!askText(L"\nEnter name list of layer(s) for linetype \"" + ltype + L"\" <" +
                             symbolNameOf(db->clayer()) + L">: ",
                         names))
                return;
            forLayers(db, names.empty() ? symbolNameOf(db->clayer()) : names,
                      [&](LayerTableRecord& l) { l.setLinetypeObjectId(ltId); });
        } else {
            if (!askText(L"\nEnter name list of layer(s): ", names))
                return;
            // Read once before the pass so that each layer can be compared with it. These options
            // have no default: an empty list changes nothing. With Freeze and "*", the current
            // layer gets the message, still counts as a match, and the others are frozen; Thaw
            // reaches the last branch for the current layer too.
            const ObjectId current = db->clayer();
            forLayers(db, names, [&](LayerTableRecord& l) {
                if (option == L"ON" || option == L"OFF")
                    l.setIsOff(option == L"OFF");
                else if (option == L"LOck" || option == L"Unlock")
                    l.setIsLocked(option == L"LOck");
                else if (option == L"Freeze" && l.objectId() == current)
                    CommandSupport::print(L"\nCannot freeze layer \"" + l.name() + L"\".  It is the CURRENT layer.\n");
                else
                    l.setIsFrozen(option == L"Freeze");
            });
        }
    }
}

} // namespace cad
