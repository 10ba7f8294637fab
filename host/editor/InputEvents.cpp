/*
 * Turns event lines and the dialog model's hooks into window messages, offers these to the message
 * filters and then carries out the default action. isEvent decides which lines belong here, and
 * handle splits them between the UiDriver and the editor's own verbs. Points arrive in user
 * coordinates; they are converted to pixels for the messages, to world coordinates for picking and
 * to display coordinates for zooming. For most events a consumed message ends the matter, but pan
 * moves the view whatever the filters answer.
 */
#include "host/editor/InputEvents.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DoubleClickEdit.h"
#include "host/editor/EntityPicker.h"
#include "host/editor/HostErrors.h"
#include "host/editor/InputParser.h"
#include "host/editor/Jig.h"
#include "host/editor/JigPreview.h"
#include "host/editor/OrthoMode.h"
#include "host/editor/PickedEntities.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/WindowMessage.h"
#include "host/editor/commands/HelpCommand.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/TextCase.h"
#include "host/ui/Keys.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/UiDriver.h"
#include "host/ui/UiHooks.h"

#include <cmath>

namespace cad {

namespace {

constexpr wchar_t kEscapeChar = 0x1B;
// F8 turns ORTHOMODE over, as in CAD programs.
constexpr int kF8 = Keys::kF1 + 7;
// Bit 29 of a key message's parameter: the key went with Alt held.
constexpr std::int64_t kAltContextBit = std::int64_t{1} << 29;

// The drawing window's pixel of a point in user coordinates.
void toPixels(const Point3d& ucsPoint, WindowMessage& message)
{
    // Without a document there is no view to measure in, and the message keeps the coordinates it
    // has.
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return;
    const ViewState& view = doc->view();
    const Point3d p = view.worldToDisplay() * ucsToWorld(ucsPoint);
    // The view's upper left corner, since pixels count down from the top while display Y grows
    // upwards. With the centre at 0,0, a width of 200 and a height of 100, the corner is -100,50,
    // and the point 0,50 lands halfway across on pixel row 0.
    const double left = view.center.x - view.width / 2, top = view.center.y + view.height / 2;
    message.x = static_cast<int>(std::lround((p.x - left) / view.width * ActiveViewport::kScreenWidth));
    message.y = static_cast<int>(std::lround((top - p.y) / view.height * ActiveViewport::kScreenHeight));
    // Y goes into the upper 16 bits and X into the lower. The masks keep a negative X from
    // overwriting Y: X -1 and Y 2 give 0x0002FFFF.
    message.lParam = (static_cast<std::int64_t>(message.y & 0xFFFF) << 16) | (message.x & 0xFFFF);
}

// Answers true when a filter consumed the message. Given a point and a current document, the pixel
// position replaces lParam, so a caller passes one or the other.
bool offer(unsigned kind, std::uint64_t wParam, const Point3d* point = nullptr, std::int64_t lParam = 0)
{
    WindowMessage message;
    message.message = kind;
    message.wParam = wParam;
    message.lParam = lParam;
    if (point)
        toPixels(*point, message);
    return filterWinMsg(message);
}

// The character a key types (0 for none, and for any key with Alt held).
wchar_t characterOf(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<wchar_t>(virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9')
        return static_cast<wchar_t>(virtualKey);
    switch (virtualKey) {
    case Keys::kReturn: return L'\r';
    case Keys::kEscape: return kEscapeChar;
    case Keys::kSpace: return L' ';
    case Keys::kBack: return L'\b';
    case Keys::kTab: return L'\t';
    default: return 0;
    }
}

// Gives nothing for a missing word, for text that is no point and for a relative point alike.
// Callers that allow the point to be left out must also look at the number of words.
std::optional<Point3d> optionalPoint(const std::vector<std::wstring>& words, size_t index)
{
    if (index >= words.size())
        return std::nullopt;
    bool relative = false;
    Point3d p;
    if (!ScriptSyntax::parsePoint(words[index], p, relative) || relative)
        return std::nullopt;
    return p;
}

// Checks the whole shape of a line and not just its verb, because handle later dereferences the
// parsed number and points without testing them. A verb added here needs its branch in handle, or
// it ends up in the wheel branch.
bool isEditorEvent(const ScriptLine& line)
{
    if (line.literal || line.isBracketed())
        return false;
    const auto words = ScriptSyntax::words(line.text);
    if (words.empty())
        return false;
    const std::wstring verb = toLower(words[0]);
    if (verb == L"rclick")
        return words.size() == 1 || (words.size() == 2 && optionalPoint(words, 1));
    if (verb == L"wheel")
        return (words.size() == 2 || (words.size() == 3 && optionalPoint(words, 2))) &&
               InputParser::integer(words[1]).has_value();
    if (verb == L"grip")
        return words.size() == 4 && words[1].size() > 1 && words[1][0] == L'#' &&
               InputParser::integer(words[2]).has_value() && optionalPoint(words, 3);
    if (verb == L"transparent")
        return words.size() == 2;
    if (verb == L"pickfirst")
        return words.size() >= 2;
    if (verb == L"pan")
        return (words.size() == 2 || (words.size() == 3 && optionalPoint(words, 2))) && optionalPoint(words, 1);
    return false;
}

} // namespace

std::optional<std::wstring> InputEvents::transparentLine(std::wstring_view typed)
{
    const auto name = CommandProcessor::transparentCall(typed);
    if (!name)
        return std::nullopt;
    return L"transparent " + *name;
}

bool InputEvents::isEvent(const ScriptLine& line) { return ScriptSyntax::isUiEvent(line) || isEditorEvent(line); }

// A literal line is text to type, so "key" in it presses nothing.
bool InputEvents::isEscapeKey(const ScriptLine& line)
{
    if (line.literal)
        return false;
    const auto words = ScriptSyntax::words(line.text);
    return words.size() == 2 && toLower(words[0]) == L"key" && Keys::code(words[1]) == Keys::kEscape;
}

// Expects a line that isEvent accepted; whatever is not an editor event is passed to the UiDriver
// unchecked.
void InputEvents::handle(const ScriptLine& line)
{
    if (!isEditorEvent(line)) {
        UiDriver::current().handleEvent(line);
        return;
    }
    const auto words = ScriptSyntax::words(line.text);
    const std::wstring verb = toLower(words[0]);
    if (verb == L"grip") {
        // A grip dragged by the offset is the GRIP command on that grip,
        // so that it changes the drawing as a command (locked, undoable).
        DocumentManager::instance().sendStringToExecute(
            nullptr, L"_GRIP " + words[1] + L" " + words[2] + L" " + words[3] + L" ", false, true, true);
        return;
    }
    if (verb == L"transparent") {
        CommandProcessor::instance().runTransparent(words[1]);
        return;
    }
    if (verb == L"pickfirst") {
        // The selection line as written after the verb ("w 0,0 5,5").
        pickFirst(line.text.substr(line.text.find_first_not_of(L" \t", line.text.find_first_of(L" \t"))));
        return;
    }
    // The optional point follows the required words: it is word 1 for rclick, but word 2 for wheel
    // and pan, whose word 1 is the amount.
    const auto point = optionalPoint(words, verb == L"rclick" ? 1 : 2);
    if (verb == L"rclick")
        rightClick(point ? &*point : nullptr);
    else if (verb == L"pan")
        pan(Vector3d(optionalPoint(words, 1)->x, optionalPoint(words, 1)->y, 0), point ? &*point : nullptr);
    else
        wheel(*InputParser::integer(words[1]), point ? &*point : nullptr);
}

void InputEvents::pickFirst(const std::wstring& selection)
{
    if (equalsNoCase(selection, L"clear"))
        clearPickFirst(DocumentManager::instance().curDocument());
    else if (!addToPickFirst(selection))
        UiDriver::current().fail(L"pickfirst " + selection + L": not a selection");
}

void InputEvents::key(int virtualKey)
{
    if (!offerKey(virtualKey))
        keyToCommandLine(virtualKey);
}

// The character is offered only if the key types one and the key-down was not consumed. The key-up
// is sent in every case and its answer is ignored, so filters see each press end.
bool InputEvents::offerKey(int virtualKey)
{
    const wchar_t c = characterOf(virtualKey);
    // Alt arrives as a flag within the key code. The message carries it in lParam instead, so the
    // flag is taken off the code here.
    const auto key = static_cast<std::uint64_t>(virtualKey & ~Keys::kAlt);
    const std::int64_t context = (virtualKey & Keys::kAlt) ? kAltContextBit : 0;
    bool consumed = offer(WindowMessage::keyDown, key, nullptr, context);
    if (!consumed && c)
        consumed = offer(WindowMessage::character, static_cast<std::uint64_t>(c));
    offer(WindowMessage::keyUp, key, nullptr, context);
    return consumed;
}

// F1 and F8 type no character and would be dropped by the case for 0, so they are handled before
// the switch.
void InputEvents::keyToCommandLine(int virtualKey)
{
    if (virtualKey == Keys::kF1) {
        HelpCommand::key();
        return;
    }
    if (virtualKey == kF8) {
        OrthoMode::toggle();
        return;
    }
    const wchar_t c = characterOf(virtualKey);
    CommandLine& line = CommandLine::instance();
    switch (c) {
    case 0: return;
    case L'\b': line.eraseTypedCharacter(); return;
    case kEscapeChar:
        // A waiting prompt gets Escape as a typed character and can answer it itself. When nothing
        // is reading input, a break is requested instead.
        if (line.isWaitingForInput())
            line.type(std::wstring(1, kEscapeChar), true);
        else
            line.requestBreak();
        return;
    case L' ':
    case L'\t':
    case L'\r': line.type(L"\n", true); return;
    default: line.type(std::wstring(1, c), true);
    }
}

// The filters come first, then a dragging jig, then the point monitors; each stage that takes the
// move keeps it from the later ones.
void InputEvents::hover(const Point3d& point)
{
    if (offer(WindowMessage::mouseMove, 0, &point))
        return;
    if (Jig* jig = Jig::dragging()) {
        jig->motion(point);
        return;
    }
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return;
    InputPoint input;
    input.document = doc;
    input.pointComputed = true;
    // No snapping is done here, so the raw and the computed point are the same, in world
    // coordinates.
    input.rawPoint = input.computedPoint = ucsToWorld(point);
    input.lastPoint = doc->lastPoint();
    input.pickedEntities = EntityPicker(*doc).pick(input.computedPoint);
    const std::wstring tooltip = doc->inputPointManager().monitor(input);
    if (!tooltip.empty())
        UiDriver::current().log(L"tooltip: " + tooltip);
}

// The entity is open for read from openObject on, so each way out after that has to close it or
// find it closed already.
void InputEvents::doubleClick(const std::wstring& handle)
{
    // What the editor it starts picks is highlighted until it is done.
    const PickedEntities::Scope picks;
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return;
    ObjectId id;
    if (doc->database()->getObjectId(id, false, Handle(handle)) != Status::ok || id.isErased()) {
        UiDriver::current().fail(L"dblclick #" + handle + L": no such entity");
        return;
    }
    Entity* entity = nullptr;
    if (openObject(entity, id, OpenMode::forRead) != Status::ok) {
        UiDriver::current().fail(L"dblclick #" + handle + L": the entity cannot be opened");
        return;
    }
    const Point3d pick = EntityPicker::pickPointOf(entity);
    // The filters' message is built from user coordinates, while the handler below gets the world
    // point.
    const Point3d ucsPick = worldToUcs(pick);
    if (offer(WindowMessage::leftButtonDoubleClick, 0, &ucsPick)) {
        entity->close();
        return;
    }
    auto* handler = static_cast<DoubleClickEdit*>(entity->queryX(DoubleClickEdit::desc()));
    if (!handler) {
        UiDriver::current().log(L"dblclick #" + handle + L": no double-click handler for " + entity->isA()->name());
        entity->close();
        return;
    }
    // Two separate guards, so that finishEdit still runs after startEdit has thrown.
    guarded(L"double-click handler", [&] { handler->startEdit(entity, pick); });
    guarded(L"double-click handler", [&] { handler->finishEdit(); });
    // The handler may have closed the entity itself, so it is closed only if it is still open for
    // read.
    if (entity->isReadEnabled())
        entity->close();
}

// Both messages are offered even if the first is consumed. Enter is typed only when neither was.
void InputEvents::rightClick(const Point3d* point)
{
    const bool down = offer(WindowMessage::rightButtonDown, 0, point);
    const bool up = offer(WindowMessage::rightButtonUp, 0, point);
    if (!down && !up)
        CommandLine::instance().type(L"\n", true);
}

void InputEvents::wheel(int delta, const Point3d* point)
{
    // The rotation sits in the upper 16 bits. Going through 16 bits first keeps the sign of a
    // negative one from filling the higher bits: -120 becomes 0xFF88, then 0xFF880000.
    const auto wParam = static_cast<std::uint64_t>(static_cast<std::uint16_t>(delta)) << 16;
    if (offer(WindowMessage::mouseWheel, wParam, point))
        return;
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return;
    ViewState view = doc->view();
    // One step of 120 scales the view by 1 / 1.25 = 0.8, which shows less of the drawing and so
    // zooms in; -120 scales it by 1.25.
    const double factor = std::pow(1.25, -delta / 120.0);
    const Point3d at = point ? view.worldToDisplay() * ucsToWorld(*point) : Point3d(view.center.x, view.center.y, 0);
    // Keeps the point under the cursor in place by scaling its distance to the centre like the
    // view itself. With the centre at 100, the cursor at 0 and a factor of 0.8 the centre moves to
    // 80. Without a point the centre stays where it is.
    view.center = Point2d(at.x + (view.center.x - at.x) * factor, at.y + (view.center.y - at.y) * factor);
    view.height *= factor;
    view.width *= factor;
    ActiveViewport::setView(*doc, view);
    // The drawing window shows what a jig drags again in the new view.
    if (Jig* jig = Jig::dragging())
        JigPreview::show(jig->entity());
    // Offered after the view is set, so a filter that reacts to the paint finds the new view.
    offer(WindowMessage::paint, 0);
}

void InputEvents::pan(const Vector3d& delta, const Point3d* point)
{
    // The answer is not used: the view moves even if a filter consumes the mouse move.
    offer(WindowMessage::mouseMove, WindowMessage::middleButtonHeld, point);
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return;
    // The drawing follows the cursor: the view's centre moves the other way.
    ViewState view = doc->view();
    // A drag of 3 to the right takes a centre at X 10 to 7.
    view.center = Point2d(view.center.x - delta.x, view.center.y - delta.y);
    ActiveViewport::setView(*doc, view);
    if (Jig* jig = Jig::dragging())
        JigPreview::show(jig->entity());
    offer(WindowMessage::paint, 0);
}

// Replaces whatever these four hooks held before. Keys from the dialog model then take the same
// path through key, filters first.
void InputEvents::installHooks()
{
    UiHooks& hooks = UiHooks::instance();
    hooks.onKey = [](int k) { key(k); };
    hooks.onHover = [](const Point3d& p) { hover(p); };
    hooks.onDoubleClickEntity = [](const std::wstring& h) { doubleClick(h); };
    hooks.onSendCommand = [](const std::wstring& text) {
        DocumentManager::instance().sendStringToExecute(nullptr, text, false, true, true);
    };
}

} // namespace cad
