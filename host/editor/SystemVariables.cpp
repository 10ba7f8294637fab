/*
 * Reads and sets named variables through one table that maps an upper-case name to a value kind, a
 * getter and, unless the variable is read-only, a setter. getVar and setVar find the entry, check
 * that there is a current document where one is needed, and call the function. Some values come
 * from the document, its database or host-wide services; others sit in a session map that all
 * documents share. setVar tells the editor reactors before and after the setter runs, with the
 * outcome in the second call.
 */
#include "host/editor/SystemVariables.h"

#include "host/database/Database.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/SymbolNameOf.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/UndoHistory.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/Autosave.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/ProfileManager.h"
#include "host/editor/ResultCode.h"
#include "host/platform/TextCase.h"

#include <functional>
#include <map>
#include <optional>

namespace cad {

namespace {

using Getter = std::function<TypedValue(Document*)>;
// Answers false when the value is refused.
using Setter = std::function<bool(Document*, const TypedValue&)>;

struct Variable {
    int kind;
    Getter get;
    Setter set; // empty: read-only
    // When false, getVar and setVar pass on the current document even if it is null, so these
    // getters and setters must not use the pointer.
    bool needsDocument = true;
};

// Variables the host keeps for the session, by name, with their defaults.
std::map<std::wstring, TypedValue>& sessionValues()
{
    // One map for the whole process, whichever document is current. The type code of each default
    // also fixes the variable's kind, and the keys must be upper case because find looks names up
    // that way.
    static std::map<std::wstring, TypedValue> values{
        {L"OSMODE", TypedValue(rtype::int16, 4133)},      {L"BACKGROUNDPLOT", TypedValue(rtype::int16, 2)},
        {L"MODEMACRO", TypedValue(rtype::text, L"")},     {L"CMDECHO", TypedValue(rtype::int16, 1)},
        {L"PICKFIRST", TypedValue(rtype::int16, 1)},      {L"PICKBOX", TypedValue(rtype::int16, 3)},
        {L"FILEDIA", TypedValue(rtype::int16, 1)},        {L"ORTHOMODE", TypedValue(rtype::int16, 0)},
        {L"USERI1", TypedValue(rtype::int16, 0)},         {L"USERR1", TypedValue(rtype::real, 0.0)},
        {L"USERS1", TypedValue(rtype::text, L"")},
    };
    return values;
}

// Takes z as 0 because the view centre has only two coordinates. The false marks the input as a
// position, not a direction.
Point3d displayToUcs(const Document* doc, const Point2d& p)
{
    Point3d out;
    trans(Point3d(p.x, p.y, 0), coordsys::display, coordsys::user, false, out);
    (void)doc;
    return out;
}

// Gives a null id when the table cannot be opened. The table is closed before the id goes back, so
// the caller changes the database with no table left open here.
template <class Table> ObjectId recordId(ObjectId tableId, const std::wstring& name)
{
    Table* table = nullptr;
    if (openObject(table, tableId, OpenMode::forRead) != Status::ok)
        return {};
    ObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
}

// Real and angle kinds also take integers: LTSCALE accepts the integer 2, and its setter turns it
// into 2.0, while the text "2" is refused. Both integer kinds share one test, so limits on the
// number are left to the setters. The default branch serves the 2D and 3D point kinds alike.
bool isKind(const TypedValue& v, int kind)
{
    switch (kind) {
    case rtype::real:
    case rtype::angle: return v.isReal() || v.isInteger();
    case rtype::int16:
    case rtype::int32: return v.isInteger();
    case rtype::text: return v.isText();
    default: return v.isPoint();
    }
}

// Adds up bits. A perspective view with front clipping on at distance 5 gives 1 + 2 + 16 = 19; at
// distance 0 the 16 drops out and the result is 3.
int viewMode(const ViewState& v)
{
    return (v.perspective ? 1 : 0) | (v.frontClipOn ? 2 : 0) | (v.backClipOn ? 4 : 0) |
           (v.frontClipOn && v.frontClip != 0 ? 16 : 0);
}

const std::map<std::wstring, Variable>& variables()
{
    // Built once, on first use, and not changed afterwards, so the pointers that find hands out
    // stay valid.
    static const std::map<std::wstring, Variable> table = [] {
        std::map<std::wstring, Variable> t;
        // The empty setter is what marks a variable as read-only: setVar refuses it and
        // isReadOnlyVar reports it.
        auto readOnly = [&](const wchar_t* name, int kind, Getter get, bool needsDocument = true) {
            t[name] = Variable{kind, std::move(get), {}, needsDocument};
        };
        readOnly(L"ACADVER", rtype::text, [](Document*) { return TypedValue(rtype::text, L"18.0"); }, false);
        readOnly(L"CPROFILE", rtype::text,
                 [](Document*) { return TypedValue(rtype::text, ProfileManager::currentProfileName()); }, false);
        readOnly(L"SCREENSIZE", rtype::point2d, [](Document*) {
            return TypedValue(rtype::point2d, Point3d(ActiveViewport::kScreenWidth, ActiveViewport::kScreenHeight, 0));
        }, false);
        // Joins the active command names with an apostrophe, so LINE followed by ZOOM reads
        // LINE'ZOOM; the text is empty when no command is active.
        readOnly(L"CMDNAMES", rtype::text, [](Document*) {
            std::wstring names;
            for (const auto& n : CommandProcessor::instance().activeCommands())
                names += (names.empty() ? L"" : L"'") + n;
            return TypedValue(rtype::text, names);
        }, false);
        readOnly(L"VIEWMODE", rtype::int16, [](Document* d) { return TypedValue(rtype::int16, viewMode(d->view())); });
        readOnly(L"VIEWCTR", rtype::point3d,
                 [](Document* d) { return TypedValue(rtype::point3d, displayToUcs(d, d->view().center)); });
        // The true makes trans treat the value as a direction, so the origin of the user system
        // does not shift it. TARGET below is a position and goes through worldToUcs instead.
        readOnly(L"VIEWDIR", rtype::point3d, [](Document* d) {
            Point3d dir;
            const Vector3d v = d->view().direction;
            trans(Point3d(v.x, v.y, v.z), coordsys::world, coordsys::user, true, dir);
            return TypedValue(rtype::point3d, dir);
        });
        readOnly(L"TARGET", rtype::point3d,
                 [](Document* d) { return TypedValue(rtype::point3d, worldToUcs(d->view().target)); });
        readOnly(L"VIEWSIZE", rtype::real, [](Document* d) { return TypedValue(rtype::real, d->view().height); });
        readOnly(L"VIEWTWIST", rtype::angle, [](Document* d) { return TypedValue(rtype::angle, d->view().twist); });
        readOnly(L"LENSLENGTH", rtype::real, [](Document* d) { return TypedValue(rtype::real, d->view().lensLength); });
        readOnly(L"FRONTZ", rtype::real, [](Document* d) { return TypedValue(rtype::real, d->view().frontClip); });
        readOnly(L"BACKZ", rtype::real, [](Document* d) { return TypedValue(rtype::real, d->view().backClip); });
        readOnly(L"DWGNAME", rtype::text, [](Document* d) { return TypedValue(rtype::text, d->docTitle()); });
        // Keeps the final separator: "/work/plan.dwg" gives "/work/". A name without a slash or
        // backslash gives empty text.
        readOnly(L"DWGPREFIX", rtype::text, [](Document* d) {
            const std::wstring& f = d->fileName();
            const size_t slash = f.find_last_of(L"/\\");
            return TypedValue(rtype::text, slash == std::wstring::npos ? std::wstring() : f.substr(0, slash + 1));
        });
        // getCoordSystem fills the origin and the three axes together; only the origin is used.
        readOnly(L"UCSORG", rtype::point3d, [](Document* d) {
            Point3d o;
            Vector3d x, y, z;
            d->ucs().getCoordSystem(o, x, y, z);
            return TypedValue(rtype::point3d, o);
        });
        readOnly(L"DBMOD", rtype::int16, [](Document* d) { return TypedValue(rtype::int16, d->modifiedFlags()); });
        t[L"SAVETIME"] = Variable{rtype::int16,
                                  [](Document*) { return TypedValue(rtype::int16, Autosave::instance().minutes()); },
                                  [](Document*, const TypedValue& v) {
                                      // A number that reads differently through asInt and asInt32
                                      // is refused before it reaches Autosave, which can still
                                      // turn down the minutes itself.
                                      return v.asInt() == v.asInt32() && Autosave::instance().setMinutes(v.asInt32());
                                  },
                                  false};
        readOnly(L"EXTMIN", rtype::point3d, [](Document* d) { return TypedValue(rtype::point3d, d->database()->extmin()); });
        readOnly(L"EXTMAX", rtype::point3d, [](Document* d) { return TypedValue(rtype::point3d, d->database()->extmax()); });
        // Only 0 and 1 are taken, and the set still fails when the database does not answer ok.
        t[L"TILEMODE"] = Variable{rtype::int16,
                                  [](Document* d) { return TypedValue(rtype::int16, d->database()->tilemode() ? 1 : 0); },
                                  [](Document* d, const TypedValue& v) {
                                      return (v.asInt() == 0 || v.asInt() == 1) &&
                                             d->database()->setTilemode(v.asInt() == 1) == Status::ok;
                                  }};
        // The number follows TILEMODE: 2 when it is on, 1 when it is off. Setting changes nothing;
        // it succeeds only for the number that already applies, so with TILEMODE on 2 is accepted
        // and 3 is refused.
        t[L"CVPORT"] = Variable{rtype::int16,
                                [](Document* d) { return TypedValue(rtype::int16, d->database()->tilemode() ? 2 : 1); },
                                [](Document* d, const TypedValue& v) {
                                    return v.asInt() == (d->database()->tilemode() ? 2 : 1);
                                }};
        // Read and set by name, while the database holds an id. A name that yields no id is
        // refused; no layer is created for it.
        t[L"CLAYER"] = Variable{rtype::text,
                                [](Document* d) {
                                    Database* db = d->database();
                                    return TypedValue(rtype::text, symbolNameOf(db->clayer()));
                                },
                                [](Document* d, const TypedValue& v) {
                                    Database* db = d->database();
                                    const ObjectId id = recordId<LayerTable>(db->layerTableId(), v.asText());
                                    return !id.isNull() && db->setClayer(id) == Status::ok;
                                }};
        // Works as CLAYER does, with the text style table.
        t[L"TEXTSTYLE"] = Variable{rtype::text,
                                   [](Document* d) {
                                       Database* db = d->database();
                                       return TypedValue(rtype::text, symbolNameOf(db->textstyle()));
                                   },
                                   [](Document* d, const TypedValue& v) {
                                       Database* db = d->database();
                                       const ObjectId id = recordId<TextStyleTable>(db->textStyleTableId(), v.asText());
                                       return !id.isNull() && db->setTextstyle(id) == Status::ok;
                                   }};
        // The document keeps the point in world coordinates. Converting on both sides means that a
        // change of user system between a set and a get changes the numbers read, not the place.
        t[L"LASTPOINT"] = Variable{rtype::point3d,
                                   [](Document* d) { return TypedValue(rtype::point3d, worldToUcs(d->lastPoint())); },
                                   [](Document* d, const TypedValue& v) {
                                       d->setLastPoint(ucsToWorld(v.asPoint()));
                                       return true;
                                   }};
        t[L"TEXTSIZE"] = Variable{rtype::real,
                                  [](Document* d) { return TypedValue(rtype::real, d->database()->textsize()); },
                                  [](Document* d, const TypedValue& v) {
                                      // isKind lets integers through for a real variable, so they
                                      // are converted here. Zero and negative sizes are refused
                                      // before the database is touched.
                                      const double size = v.isReal() ? v.asReal() : double(v.asInt());
                                      return size > 0 && d->database()->setTextsize(size) == Status::ok;
                                  }};
        t[L"LTSCALE"] = Variable{rtype::real,
                                 [](Document* d) { return TypedValue(rtype::real, d->database()->ltscale()); },
                                 [](Document* d, const TypedValue& v) {
                                     // Same conversion and limit as TEXTSIZE: the integer 2
                                     // becomes 2.0, and 0 or -1 is refused.
                                     const double s = v.isReal() ? v.asReal() : double(v.asInt());
                                     return s > 0 && d->database()->setLtscale(s) == Status::ok;
                                 }};
        // Accepts 0 to 10000, both ends included. The limit belongs to UndoHistory as a whole, so
        // no document is needed.
        t[L"UNDOLIMIT"] = Variable{rtype::int16,
                                   [](Document*) { return TypedValue(rtype::int16, UndoHistory::groupLimit()); },
                                   [](Document*, const TypedValue& v) {
                                       if (v.asInt() < 0 || v.asInt() > 10000)
                                           return false;
                                       UndoHistory::setGroupLimit(v.asInt());
                                       return true;
                                   },
                                   false};
        t[L"PROXYGRAPHICS"] = Variable{rtype::int16,
                                       [](Document* d) { return TypedValue(rtype::int16, d->database()->proxygraphics()); },
                                       [](Document* d, const TypedValue& v) {
                                           return (v.asInt() == 0 || v.asInt() == 1) &&
                                                  d->database()->setProxygraphics(static_cast<int>(v.asInt())) == Status::ok;
                                       }};
        t[L"ELEVATION"] = Variable{rtype::real, [](Document*) { return TypedValue(rtype::real, 0.0); },
                                   [](Document*, const TypedValue& v) { return (v.isReal() ? v.asReal() : 0) == 0; }};
        // Adds the session variables to the same table. Each lambda holds its own copy of the name
        // and looks the slot up at every call, so a get sees the latest value and not the default
        // from when the table was built.
        for (const auto& [name, value] : sessionValues()) {
            const std::wstring key = name;
            t[key] = Variable{value.code(),
                              [key](Document*) { return sessionValues()[key]; },
                              [key](Document*, const TypedValue& v) {
                                  TypedValue& slot = sessionValues()[key];
                                  // The slot keeps its own type code and the new value is
                                  // converted to suit it: the integer 3 put into USERR1 is stored
                                  // as 3.0. setVar has already checked the kind, so text does not
                                  // reach a numeric slot.
                                  slot = slot.isText() ? TypedValue(slot.code(), v.asText())
                                         : slot.isReal() ? TypedValue(slot.code(), v.isReal() ? v.asReal() : double(v.asInt()))
                                                         : TypedValue(slot.code(), v.asInt());
                                  return true;
                              },
                              false};
        }
        return t;
    }();
    return table;
}

// Also hands back the upper-case name, which setVar passes to the reactors. A null name gives null
// and leaves key as it was.
const Variable* find(const wchar_t* name, std::wstring& key)
{
    if (!name)
        return nullptr;
    key = toUpper(name);
    const auto it = variables().find(key);
    return it == variables().end() ? nullptr : &it->second;
}

} // namespace

int getVar(const wchar_t* name, TypedValue& value)
{
    std::wstring key;
    const Variable* var = find(name, key);
    Document* doc = DocumentManager::instance().curDocument();
    if (!var || (var->needsDocument && !doc))
        return rt::error;
    // Reached only after the checks, so on an error the caller's value is left as it was. The
    // table's kind is then written over the code the getter chose, which keeps the two in step.
    value = var->get(doc);
    value.setCode(var->kind);
    return rt::normal;
}

int setVar(const wchar_t* name, const TypedValue& value)
{
    std::wstring key;
    const Variable* var = find(name, key);
    Document* doc = DocumentManager::instance().curDocument();
    // These refusals come before any notification, so reactors hear nothing of an unknown or
    // read-only name, a missing document or a wrong kind. The test for a null var must stay first,
    // as the others read through it.
    if (!var || !var->set || (var->needsDocument && !doc) || !isKind(value, var->kind))
        return rt::error;
    // From here on the two calls form a pair: a value the setter refuses still brings
    // sysVarChanged, with ok false, so a reactor can finish what it began in sysVarWillChange.
    Editor::instance().notify([&](EditorReactor* r) { r->sysVarWillChange(key); });
    const bool ok = var->set(doc, value);
    Editor::instance().notify([&](EditorReactor* r) { r->sysVarChanged(key, ok); });
    return ok ? rt::normal : rt::error;
}

// False also for an unknown name, so false alone does not mean that the variable can be set.
bool isReadOnlyVar(const wchar_t* name)
{
    std::wstring key;
    const Variable* var = find(name, key);
    return var && !var->set;
}

std::vector<std::wstring> systemVariableNames()
{
    std::vector<std::wstring> names;
    // The map is sorted by its upper-case keys, which gives the alphabetical order without a
    // separate sort.
    for (const auto& entry : variables())
        names.push_back(entry.first);
    return names;
}

} // namespace cad
