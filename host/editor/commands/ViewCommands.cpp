/*
 * View commands for the active document: they ask for points, names or options and pass the result
 * to Views, or edit a copy of the document's ViewState and set it through ActiveViewport. Zooming
 * by typed option is shared through zoomOption, and named views are found and stored by viewRecord
 * and saveView. Option texts are compared exactly, so each keyword must be spelled as in the
 * initGet list of its prompt. Objects opened from the database are closed again on every path that
 * opened them.
 */
#include "host/editor/commands/ViewCommands.h"

#include "host/database/Database.h"
#include "host/database/ViewTable.h"
#include "host/database/ViewTableRecord.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Display.h"
#include "host/editor/Document.h"
#include "host/editor/InitGet.h"
#include "host/editor/InputParser.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/Views.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

namespace cad {

namespace {

// Pairs an option of the view command with the direction from the target towards the eye.
struct Direction {
    const wchar_t* keyword;
    Vector3d toEye;
};

// The vectors are not unit length: the isometric ones, such as (-1,-1,1) for SWiso, give equal
// weight to the three axes. A new entry also needs its keyword in the initGet list and the prompt
// of view().
const Direction kDirections[] = {
    {L"Top", {0, 0, 1}},     {L"Bottom", {0, 0, -1}},  {L"Front", {0, -1, 0}},    {L"BAck", {0, 1, 0}},
    {L"Left", {-1, 0, 0}},   {L"Right", {1, 0, 0}},    {L"SWiso", {-1, -1, 1}},   {L"SEiso", {1, -1, 1}},
    {L"NEiso", {1, 1, 1}},   {L"NWiso", {-1, 1, 1}},
};

// Runs one option by its full keyword and asks for whatever else it needs. A cancel in these
// prompts leaves the view as it is, and an unknown keyword does nothing.
void zoomOption(const std::wstring& kw)
{
    // All and Extents do the same here.
    if (kw == L"All" || kw == L"Extents") {
        if (!Views::zoomExtents())
            CommandSupport::print(L"\nThe drawing is empty.\n");
    } else if (kw == L"Previous") {
        if (!Views::zoomPrevious())
            CommandSupport::print(L"\nNo previous view saved.\n");
    } else if (kw == L"Center") {
        Point3d center;
        if (getPoint(nullptr, L"\nSpecify center point: ", center) != rt::normal)
            return;
        // The current view height is offered as the default; zero and negative answers are refused
        // by the flags.
        double height = CommandSupport::document()->view().height;
        if (!CommandSupport::askReal(L"\nEnter magnification or height <" + CommandSupport::number(height) + L">: ",
                                     height, initget::noZero | initget::noNegative))
            return;
        Views::zoomCenter(center, height);
    } else if (kw == L"Scale") {
        std::wstring text;
        if (getString(false, L"\nEnter a scale factor (nX): ", text) == rt::normal && !text.empty()) {
            // The X is optional and may be in either case: \"2x\" and \"2\" both scale by 2. The
            // text is known not to be empty here, which back() requires.
            if (std::towupper(text.back()) == L'X')
                text.pop_back();
            if (const auto f = InputParser::real(text); f && *f > 0)
                Views::zoomScale(*f);
            else
                CommandLine::instance().refuse(L"\nRequires a positive number followed by X.\n");
        }
    } else if (kw == L"Window") {
        Point3d a, b;
        if (getPoint(nullptr, L"\nSpecify first corner: ", a) == rt::normal &&
            getCorner(a, L"\nSpecify opposite corner: ", b) == rt::normal)
            Views::zoomWindow(a, b);
    }
}

// Gives a null id when the table cannot be opened or holds no such name, so saveView can tell a
// new name from one in use.
ObjectId viewRecord(Database* db, const std::wstring& name)
{
    ViewTable* table = nullptr;
    if (db->getViewTable(table, OpenMode::forRead) != Status::ok)
        return {};
    ObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
}

void saveView(Database* db, const std::wstring& name)
{
    ViewTableRecord* record = nullptr;
    const ObjectId existing = viewRecord(db, name);
    // A name in use is overwritten in place: the record keeps its id and takes over the current
    // view.
    if (!existing.isNull()) {
        if (openObject(record, existing, OpenMode::forWrite) != Status::ok)
            return;
        Views::getCurrentView(*record);
        record->close();
        return;
    }
    ViewTable* table = nullptr;
    if (db->getViewTable(table, OpenMode::forWrite) != Status::ok)
        return;
    record = new ViewTableRecord();
    record->setName(name);
    Views::getCurrentView(*record);
    // Until add succeeds the record belongs to this function and must be deleted here; afterwards
    // it is in the table and is closed instead.
    if (table->add(record) != Status::ok) {
        delete record;
        CommandLine::instance().refuse(L"\nInvalid view name.\n");
    } else {
        record->close();
    }
    table->close();
}

} // namespace

void ViewCommands::zoom()
{
    const wchar_t* const keywords[] = {L"All", L"Center", L"Extents", L"Previous", L"Scale", L"Window"};
    for (;;) {
        // With arbitraryInput, typed text that is neither a point nor an option also comes back as
        // rt::keyword, which is how a scale such as \"2x\" gets through a point prompt.
        initGet(initget::arbitraryInput, L"All Center Extents Previous Scale Window");
        Point3d corner;
        const int rc = getPoint(nullptr,
                                L"\nSpecify corner of window, enter a scale factor (nX), or\n"
                                L"[All/Center/Extents/Previous/Scale/Window] <Extents>: ",
                                corner);
        if (rc == rt::none) {
            zoomOption(L"Extents");
        } else if (rc == rt::normal) {
            Point3d other;
            if (getCorner(corner, L"\nSpecify opposite corner: ", other) == rt::normal)
                Views::zoomWindow(corner, other);
        } else if (rc == rt::keyword) {
            std::wstring text;
            getInput(text);
            // Options are sorted out first; any other text is tried as a scale factor. \"0.5x\"
            // loses its X and zooms by 0.5, while \"abc\" is refused and the prompt is shown
            // again.
            if (std::find(std::begin(keywords), std::end(keywords), text) != std::end(keywords)) {
                zoomOption(text);
                return;
            }
            if (!text.empty() && std::towupper(text.back()) == L'X')
                text.pop_back();
            if (const auto factor = InputParser::real(text); factor && *factor > 0) {
                Views::zoomScale(*factor);
                return;
            }
            CommandLine::instance().refuse(L"\nPoint or option keyword required.\n");
            continue;
        }
        // Only refused text repeats the loop; a finished zoom, Enter and a cancel all leave here.
        return;
    }
}

void ViewCommands::pan()
{
    Point3d from, to;
    if (getPoint(nullptr, L"\nSpecify base point or displacement: ", from) != rt::normal)
        return;
    const int rc = getPoint(&from, L"\nSpecify second point: ", to);
    if (rc == rt::none) {
        // Enter: the first answer was the displacement.
        to = from;
        // This has to follow the copy into the second point, or the displacement would be lost. An
        // answer of (5,0) then Enter becomes a move from (0,0) to (5,0).
        from = Point3d();
    } else if (rc != rt::normal) {
        return;
    }
    Document* doc = CommandSupport::document();
    ViewState view = doc->view();
    // Both points are taken to display coordinates, because the view centre is moved in that
    // plane.
    const Point3d a = view.worldToDisplay() * ucsToWorld(from), b = view.worldToDisplay() * ucsToWorld(to);
    // The centre moves against the pan so that the drawing follows it: with the centre at (10,10)
    // and a move of (5,0), the new centre is (5,10) and the contents appear 5 further right.
    view.center = Point2d(view.center.x - (b.x - a.x), view.center.y - (b.y - a.y));
    ActiveViewport::setView(*doc, view);
}

void ViewCommands::redrawView() { redraw(); }

void ViewCommands::regen()
{
    CommandSupport::print(L"\nRegenerating model.\n");
    redraw();
    Views::regen();
}

void ViewCommands::view()
{
    Database* db = CommandSupport::database();
    initGet(0, L"? Delete Restore Save Window Top Bottom Front BAck Left Right SWiso SEiso NEiso NWiso");
    std::wstring kw;
    if (getKword(L"\nEnter an option [?/Delete/Restore/Save/Window/Top/Bottom/Front/BAck/Left/Right/SWiso/SEiso/"
                 L"NEiso/NWiso]: ",
                 kw) != rt::normal)
        return;
    // Directions need neither a name nor the database, so they are handled before the name prompt.
    for (const auto& d : kDirections)
        if (kw == d.keyword) {
            Views::setViewDirection(d.toEye);
            return;
        }
    if (kw == L"?") {
        ViewTable* table = nullptr;
        if (db->getViewTable(table, OpenMode::forRead) != Status::ok)
            return;
        std::wstring text = L"\nSaved views:";
        // The table stays open for reading while its records are visited; a record that cannot be
        // opened is left out of the list.
        for (const ObjectId& id : table->recordIds()) {
            ViewTableRecord* record = nullptr;
            if (openObject(record, id, OpenMode::forRead) == Status::ok) {
                text += L"\n  " + record->name();
                record->close();
            }
        }
        table->close();
        CommandSupport::print(text + L"\n");
        return;
    }
    // The remaining options all need a name. Window prompts with \"save\" too, since it ends in
    // saveView, and an empty name ends the command.
    std::wstring name;
    if (getString(true, (L"\nEnter view name to " + std::wstring(kw == L"Delete" ? L"delete" : kw == L"Restore" ? L"restore" : L"save") + L": ").c_str(), name) != rt::normal || name.empty())
        return;
    if (kw == L"Save") {
        saveView(db, name);
    } else if (kw == L"Window") {
        Point3d a, b;
        if (getPoint(nullptr, L"\nSpecify first corner: ", a) != rt::normal ||
            getCorner(a, L"\nSpecify opposite corner: ", b) != rt::normal)
            return;
        // The zoom comes first because saveView stores whatever view is current at that moment.
        Views::zoomWindow(a, b);
        saveView(db, name);
    } else {
        ViewTableRecord* record = nullptr;
        const ObjectId id = viewRecord(db, name);
        // Delete erases the record and so needs it open for writing; Restore only reads it.
        if (openObject(record, id, kw == L"Delete" ? OpenMode::forWrite : OpenMode::forRead) != Status::ok) {
            CommandSupport::print(L"\nCannot find view \"" + name + L"\".\n");
            return;
        }
        if (kw == L"Delete")
            record->erase();
        else
            Views::setCurrentView(*record);
        record->close();
    }
}

void ViewCommands::plan()
{
    initGet(0, L"Current Ucs World");
    // Preset so that Enter, which returns rt::none, means Current. Current and Ucs take the same
    // path below.
    std::wstring kw = L"Current";
    const int rc = getKword(L"\nEnter an option [Current ucs/Ucs/World] <Current>: ", kw);
    if (rc != rt::normal && rc != rt::none)
        return;
    Vector3d up(0, 0, 1);
    if (kw != L"World") {
        Point3d z;
        // The user system's Z axis is converted as a displacement, so that its origin does not
        // shift the result; only the direction matters.
        trans(Point3d(0, 0, 1), coordsys::user, coordsys::world, true, z);
        up = Vector3d(z.x, z.y, z.z);
    }
    // The plan view looks down this axis: the vector is the direction to the eye, as in
    // kDirections.
    Views::setViewDirection(up);
}

void ViewCommands::shadeMode()
{
    // The keyword is what initGet returns and the name is what is shown for the current mode. The
    // capitals mark the shortcut, so fLat+edges and gOuraud+edges stay distinct from Flat and
    // Gouraud.
    static const struct {
        const wchar_t* keyword;
        const wchar_t* name;
        RenderMode mode;
    } kModes[] = {
        {L"2D", L"2D wireframe", RenderMode::optimized2D},
        {L"3D", L"3D wireframe", RenderMode::wireframe},
        {L"Hidden", L"Hidden", RenderMode::hiddenLine},
        {L"Flat", L"Flat", RenderMode::flatShaded},
        {L"Gouraud", L"Gouraud", RenderMode::gouraudShaded},
        {L"fLat+edges", L"Flat+edges", RenderMode::flatShadedWithWireframe},
        {L"gOuraud+edges", L"Gouraud+edges", RenderMode::gouraudShadedWithWireframe},
    };
    Document* doc = CommandSupport::document();
    // A mode that is not in the table prints nothing.
    for (const auto& m : kModes)
        if (m.mode == doc->view().renderMode)
            CommandSupport::print(L"\nCurrent mode: " + std::wstring(m.name) + L"\n");
    initGet(0, L"2D 3D Hidden Flat Gouraud fLat+edges gOuraud+edges");
    std::wstring kw = L"2D";
    const int rc = getKword(
        L"\nEnter option [2D wireframe/3D wireframe/Hidden/Flat/Gouraud/fLat+edges/gOuraud+edges] <2D wireframe>: ", kw);
    if (rc != rt::normal && rc != rt::none)
        return;
    for (const auto& m : kModes)
        if (kw == m.keyword) {
            // The whole state is copied and set again with only the render mode changed, so
            // centre, height and direction are kept.
            ViewState view = doc->view();
            view.renderMode = m.mode;
            ActiveViewport::setView(*doc, view);
        }
}

} // namespace cad
