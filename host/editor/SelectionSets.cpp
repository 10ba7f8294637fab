/*
 * Builds selection sets from a mode and points given by code, or from lines the user types at the
 * prompt. Either way an entity picker or the document supplies ids, and a collector puts them
 * through the optional filter into the caller's set while counting what happened. A non-empty
 * result becomes the document's previous selection, which later requests can ask for. The
 * pick-first set is kept on the document apart from that, and the functions that change it notify
 * the editor's reactors.
 */
#include "host/editor/SelectionSets.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/EntityPicker.h"
#include "host/editor/InputParser.h"
#include "host/editor/PickedEntities.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionFilter.h"
#include "host/platform/TextCase.h"
#include "host/ui/ScriptSyntax.h"

#include <optional>

namespace cad {

namespace {

// Adds picked ids to a set through the filter, counting what happened.
class Collector {
public:
    // Refers to the caller's set and filter without owning them, so both must outlive it.
    Collector(SelectionSet& ss, const SelectionFilter* filter) : ss_(ss), filter_(filter) {}

    void add(const ObjectIdArray& ids, SelectMethod method, const Point3d& pickPoint = Point3d(),
             std::intptr_t marker = 0)
    {
        for (const ObjectId& id : ids) {
            if (!passes(id)) {
                ++filtered_;
                continue;
            }
            // Counts every object that passes, including those already in the set, which are
            // counted as duplicates too.
            ++found_;
            if (!ss_.add(SelectedObject{id, method, marker, pickPoint}))
                ++duplicates_;
        }
    }
    // A pick again on the spot gives up the entity the last pick took.
    void remove(ObjectId id)
    {
        // Only ids that really were in the set are noted, so the report doesn't count a removal
        // that changed nothing.
        if (ss_.remove(id))
            removed_.push_back(id);
    }
    const ObjectIdArray& removed() const { return removed_; }
    // The total is shown only when it can't be read from the found count. With 4 objects in the
    // set, a window over 3 of which 1 is already selected prints "3 found (1 duplicate), 6 total".
    void report() const
    {
        std::wstring text = L"\n" + std::to_wstring(found_) + L" found";
        if (duplicates_)
            text += L" (" + std::to_wstring(duplicates_) + L" duplicate)";
        if (!removed_.empty())
            text += L", " + std::to_wstring(removed_.size()) + L" removed";
        if (duplicates_ || !removed_.empty())
            text += L", " + std::to_wstring(ss_.length()) + L" total";
        if (filtered_)
            text += L"\n" + std::to_wstring(filtered_) + (filtered_ == 1 ? L" was" : L" were") + L" filtered out.";
        CommandLine::instance().print(text + L"\n");
    }
    int found() const { return found_; }

private:
    bool passes(ObjectId id) const
    {
        Entity* entity = nullptr;
        // An object that can't be opened is counted as filtered out, even when there is no filter.
        if (openObject(entity, id, OpenMode::forRead) != Status::ok)
            return false;
        const bool ok = !filter_ || filter_->matches(entity);
        // Closed before returning on both outcomes, as the entity was opened here only for the
        // test.
        entity->close();
        return ok;
    }

    SelectionSet& ss_;
    const SelectionFilter* filter_;
    int found_ = 0, filtered_ = 0, duplicates_ = 0;
    ObjectIdArray removed_;
};

// Null becomes the empty mode, which asks the user; "_x" becomes "X".
std::wstring modeName(const wchar_t* mode)
{
    std::wstring m = mode ? mode : L"";
    while (!m.empty() && m.front() == L'_')
        m.erase(0, 1);
    return toUpper(std::move(m));
}

// Points come in user coordinates, while the picker's box, fence and polygon work on display
// points, so each goes through world coordinates.
std::vector<Point2d> toDisplay(const EntityPicker& picker, const std::vector<Point3d>& ucsPoints)
{
    std::vector<Point2d> out;
    for (const auto& p : ucsPoints)
        out.push_back(picker.toDisplay(ucsToWorld(p)));
    return out;
}

// Every entity of the model and paper spaces, in drawing order.
ObjectIdArray everything(Database* db)
{
    ObjectIdArray ids;
    BlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, OpenMode::forRead) != Status::ok)
        return ids;
    for (const ObjectId& blockId : table->recordIds()) {
        BlockTableRecord* block = nullptr;
        // A block that can't be opened is left out and the others are still gathered.
        if (openObject(block, blockId, OpenMode::forRead) != Status::ok)
            continue;
        if (block->isLayout()) {
            const ObjectIdArray entities = block->entityIds();
            ids.insert(ids.end(), entities.begin(), entities.end());
        }
        block->close();
    }
    table->close();
    return ids;
}

// Looks in the current space only. Without a document, or with an empty space, the id is null, and
// a selection set refuses null ids.
ObjectId lastEntityOf(Document* doc)
{
    BlockTableRecord* space = nullptr;
    if (!doc || openObject(space, doc->database()->currentSpaceId(), OpenMode::forRead) != Status::ok)
        return {};
    const ObjectIdArray ids = space->entityIds();
    space->close();
    return ids.empty() ? ObjectId() : ids.back();
}

// Reads the words from index first on as points. One word that is no point voids the whole result,
// while no words at all give an empty list. It needs a current document.
std::optional<std::vector<Point3d>> points(const std::vector<std::wstring>& words, size_t first)
{
    std::vector<Point3d> out;
    // The same last point serves for all the words; it does not move on to the point just read.
    const Point3d last = worldToUcs(DocumentManager::instance().curDocument()->lastPoint());
    for (size_t i = first; i < words.size(); ++i) {
        const auto p = InputParser::point(words[i], last);
        if (!p)
            return std::nullopt;
        out.push_back(*p);
    }
    return out;
}

// One answer line of a selection; false when it is not a selection.
bool selectLine(Document* doc, const std::wstring& text, Collector& collector)
{
    EntityPicker picker(*doc);
    const auto words = ScriptSyntax::words(text);
    if (words.empty())
        return false;
    const std::wstring verb = toLower(words[0]);
    // These words count only when alone on the line; with anything after them the line goes on to
    // the forms below.
    if (words.size() == 1 && (verb == L"all" || verb == L"l" || verb == L"last" || verb == L"p" || verb == L"previous")) {
        if (verb == L"all")
            collector.add(picker.all(), SelectMethod::none);
        else if (verb == L"l" || verb == L"last")
            collector.add({lastEntityOf(doc)}, SelectMethod::none);
        else
            collector.add(doc->previousSelection(), SelectMethod::none);
        return true;
    }
    // Empty when a later word is no point, which rules out the window, fence and polygon forms but
    // leaves the handle forms to be tried.
    const auto shape = points(words, 1);
    if (shape && (verb == L"w" || verb == L"c" || verb == L"window" || verb == L"crossing") && shape->size() == 2) {
        const auto box = toDisplay(picker, *shape);
        // Both "c" and "crossing" begin with this letter, and the window words don't.
        const bool crossing = verb[0] == L'c';
        collector.add(picker.box(box[0], box[1], crossing), crossing ? SelectMethod::crossing : SelectMethod::window);
        return true;
    }
    if (shape && (verb == L"f" || verb == L"fence") && shape->size() >= 2) {
        collector.add(picker.fence(toDisplay(picker, *shape)), SelectMethod::fence);
        return true;
    }
    if (shape && (verb == L"wp" || verb == L"cp") && shape->size() >= 3) {
        const bool crossing = verb == L"cp";
        collector.add(picker.polygon(toDisplay(picker, *shape), crossing),
                      crossing ? SelectMethod::crossing : SelectMethod::window);
        return true;
    }
    if (words.size() == 4 && toLower(words[1]) == L"instead" && toLower(words[2]) == L"of") {
        // "#NEXT instead of #LAST": the window's pick again on the spot of
        // the last one takes the next entity under it in that one's place.
        const auto next = InputParser::handle(words[0]), last = InputParser::handle(words[3]);
        // Both handles are checked before the set is touched, so a refused line changes nothing.
        if (!next || !last)
            return false;
        // A handle without an entity gives a null id, which is never in the set, so nothing is
        // removed.
        collector.remove(EntityPicker::entityOfHandle(doc->database(), *last));
        const ObjectId id = EntityPicker::entityOfHandle(doc->database(), *next);
        collector.add(id.isNull() ? ObjectIdArray() : ObjectIdArray{id}, SelectMethod::pick);
        return true;
    }
    // The first word decides that this is a list of handles; from there on one word that is no
    // handle refuses the whole line.
    if (InputParser::handle(words[0])) {
        ObjectIdArray ids;
        for (const auto& w : words) {
            const auto h = InputParser::handle(w);
            if (!h)
                return false;
            ids.push_back(EntityPicker::entityOfHandle(doc->database(), *h));
        }
        // Handles that led to no entity are dropped, so they count neither as found nor as
        // filtered out.
        std::erase(ids, ObjectId());
        collector.add(ids, SelectMethod::pick);
        return true;
    }
    if (words.size() == 1) {
        if (const auto p = InputParser::point(words[0], worldToUcs(doc->lastPoint()))) {
            const Point3d world = ucsToWorld(*p);
            const ObjectIdArray hits = picker.pick(world);
            // A point over empty space is still a proper answer: it reports 0 found and is not
            // refused as invalid.
            if (hits.empty())
                collector.add({}, SelectMethod::pick);
            else
                collector.add({hits.front()}, SelectMethod::pick, world, picker.markerAt(hits.front(), world));
            return true;
        }
    }
    return false;
}

// Asks until Enter, or with single until a line finds something. Each line adds to ss, and an
// empty set at the end gives rt::error.
int userSelection(Document* doc, bool single, const SelectionFilter* filter, SelectionSet& ss)
{
    CommandLine& line = CommandLine::instance();
    for (;;) {
        line.print(L"\nSelect objects: ");
        const auto answer = line.read(false, CommandLine::Asking::selection);
        // Anything but text abandons the selection, and what earlier lines gathered is dropped
        // with it.
        if (!answer.isText()) {
            CommandProcessor::instance().cancelPrompt();
            ss.clear();
            return rt::cancel;
        }
        if (answer.text.empty())
            break;
        // A new collector for each line keeps the reported counts to that line, while ss carries
        // on from one to the next.
        Collector collector(ss, filter);
        if (!selectLine(doc, answer.text, collector)) {
            line.refuse(L"\n*Invalid selection*\nExpects a point or Window/Crossing/Fence/WPolygon/CPolygon/ALL/Last/"
                       L"Previous or #handle\n");
            continue;
        }
        collector.report();
        // Given-up entities leave the picked ones before the whole set is added again.
        PickedEntities::instance().remove(collector.removed());
        PickedEntities::instance().add(ss.ids());
        // An object already in the set also ends a single selection; one that was filtered out
        // does not, and the prompt comes again.
        if (single && collector.found() > 0)
            break;
    }
    return ss.empty() ? rt::error : rt::normal;
}

// An empty result is an error and leaves the earlier previous selection in place.
int finish(Document* doc, SelectionSet& ss)
{
    if (ss.empty())
        return rt::error;
    doc->setPreviousSelection(ss.ids());
    return rt::normal;
}

} // namespace

int ssGet(const wchar_t* mode, const Point3d* pt1, const Point3d* pt2, const ResBuf* filterList, SelectionSet& ss)
{
    // Cleared before any check, so each early return leaves the caller an empty set.
    ss.clear();
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return rt::error;
    std::optional<SelectionFilter> filter;
    if (filterList) {
        filter.emplace(*filterList);
        // A malformed filter ends the call here, before the user is asked for anything.
        if (!filter->isValid())
            return rt::error;
    }
    // Points into the optional above, which lives until the function returns.
    const SelectionFilter* f = filter ? &*filter : nullptr;
    Collector collector(ss, f);
    const std::wstring m = modeName(mode);
    EntityPicker picker(*doc);
    if (m.empty() || m == L":S" || m == L":S:E" || m == L":E") {
        // Objects picked beforehand answer the plain mode without a prompt and are used up by it.
        // If the filter rejects them all, the result is rt::error and the user is still not asked.
        if (!doc->pickFirst().empty() && m.empty()) {
            collector.add(doc->pickFirst(), SelectMethod::none);
            PickedEntities::instance().add(ss.ids());
            clearPickFirst(doc);
            return finish(doc, ss);
        }
        // Both ":S" and ":S:E" contain ":S" and end after one successful answer; ":E" alone goes
        // on until Enter.
        const int rc = userSelection(doc, m.find(L":S") != std::wstring::npos, f, ss);
        return rc == rt::normal ? finish(doc, ss) : rc;
    }
    if (m == L"X")
        collector.add(everything(doc->database()), SelectMethod::none);
    else if (m == L"L")
        collector.add({lastEntityOf(doc)}, SelectMethod::none);
    else if (m == L"P")
        collector.add(doc->previousSelection(), SelectMethod::none);
    else if (m == L"I")
        collector.add(doc->pickFirst(), SelectMethod::none);
    else if ((m == L"W" || m == L"C") && pt1 && pt2) {
        const auto box = toDisplay(picker, {*pt1, *pt2});
        collector.add(picker.box(box[0], box[1], m == L"C"), m == L"C" ? SelectMethod::crossing : SelectMethod::window);
    } else {
        // Reached by unknown modes and by "W" or "C" without both points.
        return rt::error;
    }
    return finish(doc, ss);
}

int ssGet(const wchar_t* mode, const std::vector<Point3d>& pts, const ResBuf* filterList, SelectionSet& ss)
{
    ss.clear();
    Document* doc = DocumentManager::instance().curDocument();
    const std::wstring m = modeName(mode);
    // Only the fence and polygon modes need the whole list. Other modes go to the overload above
    // with the first two points, null where missing, and it also answers for a missing document.
    if (!doc || (m != L"F" && m != L"WP" && m != L"CP"))
        return ssGet(mode, pts.empty() ? nullptr : &pts[0], pts.size() > 1 ? &pts[1] : nullptr, filterList, ss);
    std::optional<SelectionFilter> filter;
    if (filterList) {
        filter.emplace(*filterList);
        if (!filter->isValid())
            return rt::error;
    }
    Collector collector(ss, filter ? &*filter : nullptr);
    EntityPicker picker(*doc);
    const auto shape = toDisplay(picker, pts);
    if (m == L"F")
        collector.add(picker.fence(shape), SelectMethod::fence);
    else
        collector.add(picker.polygon(shape, m == L"CP"), m == L"CP" ? SelectMethod::crossing : SelectMethod::window);
    return finish(doc, ss);
}

// Gives rt::normal even when nothing is picked, so callers must look at the set itself. The copied
// objects carry no method or pick point.
int ssGetFirst(SelectionSet& ss)
{
    ss.clear();
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return rt::error;
    for (const ObjectId& id : doc->pickFirst())
        ss.add(id);
    return rt::normal;
}

// Null empties the pick-first set. Reactors are notified on each call, even when the set is the
// same as before.
int ssSetFirst(const SelectionSet* ss)
{
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return rt::error;
    doc->setPickFirst(ss ? ss->ids() : ObjectIdArray());
    Editor::instance().notify([](EditorReactor* r) { r->pickfirstModified(); });
    return rt::normal;
}

// Works on a copy of the pick-first set, so a line that is no selection leaves the real one alone
// and notifies nobody.
bool addToPickFirst(const std::wstring& line)
{
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return false;
    SelectionSet ss;
    for (const ObjectId& id : doc->pickFirst())
        ss.add(id);
    // No filter applies here, and the counts are not printed.
    Collector collector(ss, nullptr);
    if (!selectLine(doc, line, collector))
        return false;
    ssSetFirst(&ss);
    return true;
}

void clearPickFirst(Document* doc)
{
    // Unlike setting an empty set, clearing one that is already empty notifies no reactor.
    if (!doc || doc->pickFirst().empty())
        return;
    doc->setPickFirst({});
    Editor::instance().notify([](EditorReactor* r) { r->pickfirstModified(); });
}

ObjectId entLast() { return lastEntityOf(DocumentManager::instance().curDocument()); }

} // namespace cad
