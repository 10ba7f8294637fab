/*
 * Turns typed answers into points, distances, angles, numbers, strings and keywords. A prompt
 * takes the rules left by initGet once, at its start; apart from getString, which reads a single
 * answer, the prompts then loop in ask(), which offers each text to the keywords and to the
 * prompt's own interpreter until one accepts it. An interpreter writes the caller's result only on
 * acceptance, so a refused answer leaves it as it was. Accepted points also become the document's
 * last point, from which later relative input counts.
 */
#include "host/editor/UserInput.h"

#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/InitGet.h"
#include "host/editor/InputParser.h"
#include "host/editor/KeywordList.h"
#include "host/editor/PromptRules.h"
#include "host/editor/ResultCode.h"
#include "host/ui/UiDriver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace cad {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// What a prompt makes of one answer: a result code, or nothing to ask again
// (a message was printed) ...
using Verdict = std::optional<int>;
// Must differ from the rt codes the interpreters return, since ask() would take an equal code for
// a refused answer and prompt again.
constexpr int kRetry = 0;

// The answer is refused, saying why.
void refuse(const std::wstring& text) { CommandLine::instance().refuse(L"\n" + text + L"\n"); }

Point3d lastPointUcs()
{
    const Document* doc = DocumentManager::instance().curDocument();
    return doc ? worldToUcs(doc->lastPoint()) : Point3d();
}

// Kept in world coordinates, so changing the user coordinate system between two prompts does not
// move the point; lastPointUcs() converts it back.
void rememberPoint(const Point3d& ucsPoint)
{
    if (Document* doc = DocumentManager::instance().curDocument())
        doc->setLastPoint(ucsToWorld(ucsPoint));
}

// Asks until an answer fits: a keyword of the rules, else what interpret
// makes of it (a verdict, or nothing when the text is no value).
int ask(const wchar_t* prompt, bool spaceEnds, const PromptRules& rules, const std::wstring& invalid,
        const std::function<std::optional<int>(const std::wstring&)>& interpret,
        CommandLine::Asking asking = CommandLine::Asking::other,
        const std::optional<CommandLine::RubberBand>& band = std::nullopt)
{
    CommandLine& line = CommandLine::instance();
    for (;;) {
        if (prompt)
            line.print(prompt);
        const auto answer = line.read(spaceEnds, asking, band);
        // An answer that is not text ends the prompt at once, and the command processor is told
        // before the caller sees rt::cancel.
        if (!answer.isText()) {
            CommandProcessor::instance().cancelPrompt();
            return rt::cancel;
        }
        // Enter never reaches the keywords or the interpreter: it ends the prompt with rt::none,
        // or is refused when noNull is set.
        if (answer.text.empty()) {
            if (!(rules.flags & initget::noNull))
                return rt::none;
            refuse(invalid);
            continue;
        }
        // Listed keywords come before interpret, so a text accepted here is not parsed as a value
        // even if it could be.
        if (rules.takeListedKeyword(answer.text))
            return rt::keyword;
        // An empty verdict means the text is no value and may still be a keyword. kRetry means the
        // interpreter has already printed its refusal, so the loop prompts again without a second
        // message.
        if (const auto verdict = interpret(answer.text)) {
            if (*verdict != kRetry)
                return *verdict;
            continue;
        }
        if (rules.takeKeyword(answer.text))
            return rt::keyword;
        refuse(invalid);
    }
}

// The number rules of initGet; false (with the message) when refused.
bool numberAllowed(double value, int flags)
{
    const bool noZero = flags & initget::noZero, noNegative = flags & initget::noNegative;
    // With noNegative alone 0 passes, and with noZero alone -3 passes; the message names just the
    // rules that are set.
    if ((noZero && value == 0) || (noNegative && value < 0)) {
        refuse(noZero && noNegative ? L"Value must be positive and nonzero."
                : noZero             ? L"Value must be nonzero."
                                     : L"Value must be positive.");
        return false;
    }
    return true;
}

// A typed number, read by parse and held to the number rules of initGet.
template <class T>
int numberPrompt(const wchar_t* prompt, const wchar_t* invalid, std::optional<T> (*parse)(std::wstring_view), T& result)
{
    // Taken before the loop, so the same rules hold for each repeated question of this prompt.
    PromptRules rules = PromptRules::take();
    return ask(prompt, true, rules, invalid, [&](const std::wstring& text) {
        const auto value = parse(text);
        if (!value)
            return std::optional<int>();
        if (!numberAllowed(*value, rules.flags))
            return std::optional<int>(kRetry);
        result = *value;
        return std::optional<int>(rt::normal);
    });
}

std::wstring pointMessage(const PromptRules& rules)
{
    return rules.keywords.empty() ? L"Invalid point." : L"Point or option keyword required.";
}

// A point prompt with a base point shows a band from it to the cursor.
std::optional<CommandLine::RubberBand> rubberBandFrom(const Point3d* ucsBase, bool rectangle = false)
{
    if (!ucsBase)
        return std::nullopt;
    return CommandLine::RubberBand{ucsToWorld(*ucsBase), rectangle};
}

// Relative points count from the prompt's base point, else the last point.
std::optional<Point3d> parsePoint(const std::wstring& text, const PromptRules& rules, const Point3d* base = nullptr)
{
    auto p = InputParser::point(text, base ? *base : lastPointUcs());
    // Without accept3d, an absolute point typed with fewer than two commas lies in the plane:
    // "3,4" has one comma and gets z 0, while "1,2,3" has two and keeps its z. A text with '@'
    // keeps the z the parser gave it.
    if (p && !(rules.flags & initget::accept3d) && text.find(L'@') == std::wstring::npos &&
        std::count(text.begin(), text.end(), L',') < 2)
        p->z = 0;
    return p;
}

// A second point for distances and angles typed as two points.
int secondPoint(const Point3d& first, Point3d& second)
{
    // Starts from default rules, so the flags and keywords of the prompt that asked for the first
    // point do not apply to the second.
    PromptRules rules;
    const int rc = ask(L"\nSpecify second point: ", true, rules, L"Invalid point.", [&](const std::wstring& text) {
        const auto p = parsePoint(text, rules, &first);
        if (!p)
            return std::optional<int>();
        second = *p;
        rememberPoint(second);
        return std::optional<int>(rt::normal);
    }, CommandLine::Asking::point, rubberBandFrom(&first));
    return rc;
}

double planeAngle(const Point3d& from, const Point3d& to)
{
    // atan2 gives negative angles below the X axis, which are moved up by a full turn: from (0,0)
    // to (0,-1) gives -pi/2, returned as 3*pi/2. Z plays no part.
    double a = std::atan2(to.y - from.y, to.x - from.x);
    if (a < 0)
        a += 2 * std::numbers::pi;
    return a;
}

// The corner flag changes only the rubber band, which is marked as a rectangle; the answer is
// parsed and remembered in the same way.
int pointPrompt(const Point3d* base, const wchar_t* prompt, Point3d& result, bool corner = false)
{
    PromptRules rules = PromptRules::take();
    return ask(prompt, true, rules, pointMessage(rules), [&](const std::wstring& text) {
        const auto p = parsePoint(text, rules, base);
        if (!p)
            return std::optional<int>();
        result = *p;
        rememberPoint(result);
        return std::optional<int>(rt::normal);
    }, CommandLine::Asking::point, rubberBandFrom(base, corner));
}

// Distances and angles: a number, a point from the base, or two points.
int measuredPrompt(const Point3d* base, const wchar_t* prompt, double& result, const std::wstring& invalid,
                   const std::function<bool(double typed, double& value)>& fromNumber,
                   const std::function<double(const Point3d&, const Point3d&, int flags)>& fromPoints)
{
    PromptRules rules = PromptRules::take();
    return ask(prompt, true, rules, invalid, [&](const std::wstring& text) {
        // A plain number is tried before a point, and fromNumber converts it to the unit of the
        // result before the number rules are applied.
        if (const auto number = InputParser::real(text)) {
            double value = 0;
            if (!fromNumber(*number, value) || !numberAllowed(value, rules.flags))
                return std::optional<int>(kRetry);
            result = value;
            return std::optional<int>(rt::normal);
        }
        const auto p = parsePoint(text, rules, base);
        if (!p)
            return std::optional<int>();
        rememberPoint(*p);
        // With a base, this one point completes the measure. Without one it becomes the start, and
        // a second point is asked for: (0,0) and then (3,4) make a distance of 5.
        Point3d from = base ? *base : *p, to = *p;
        if (!base) {
            const int rc = secondPoint(from, to);
            // Enter at the second point gives rt::none, which becomes kRetry so that the first
            // question is asked again; passing it on would look like Enter at the outer prompt. A
            // cancel goes through and ends both.
            if (rc != rt::normal)
                return std::optional<int>(rc == rt::none ? kRetry : rc);
        }
        const double value = fromPoints(from, to, rules.flags);
        // Measured values obey the same rules as typed ones, so picking the same point twice is
        // refused under noZero.
        if (!numberAllowed(value, rules.flags))
            return std::optional<int>(kRetry);
        result = value;
        return std::optional<int>(rt::normal);
    }, CommandLine::Asking::point, rubberBandFrom(base));
}

} // namespace

int initGet(int flags, const wchar_t* keywords)
{
    PromptRules::set(flags, keywords ? keywords : L"");
    return rt::normal;
}

int getPoint(const Point3d* base, const wchar_t* prompt, Point3d& result) { return pointPrompt(base, prompt, result); }

int getCorner(const Point3d& base, const wchar_t* prompt, Point3d& result)
{
    return pointPrompt(&base, prompt, result, true);
}

int getDist(const Point3d* base, const wchar_t* prompt, double& result)
{
    return measuredPrompt(
        base, prompt, result, L"Requires numeric distance or two points.",
        [](double typed, double& value) {
            value = typed;
            return true;
        },
        [](const Point3d& a, const Point3d& b, int flags) {
            // From (0,0,0) to (3,4,12) the distance is 5 with twoD and 13 without it.
            return flags & initget::twoD ? std::hypot(b.x - a.x, b.y - a.y) : a.distanceTo(b);
        });
}

int getAngle(const Point3d* base, const wchar_t* prompt, double& result)
{
    return measuredPrompt(
        base, prompt, result, L"Requires valid numeric angle or second point.",
        [](double typed, double& value) {
            // fmod keeps the sign, so a negative remainder is lifted by a full turn: 450 degrees
            // becomes pi/2 and -90 becomes 3*pi/2. The number rules are applied to this folded
            // value, not to the typed one.
            value = std::fmod(typed * kDegree, 2 * std::numbers::pi);
            if (value < 0)
                value += 2 * std::numbers::pi;
            return true;
        },
        [](const Point3d& a, const Point3d& b, int) { return planeAngle(a, b); });
}

int getOrient(const Point3d* base, const wchar_t* prompt, double& result) { return getAngle(base, prompt, result); }

int getInt(const wchar_t* prompt, int& result)
{
    return numberPrompt(prompt, L"Requires an integer value.", InputParser::integer, result);
}

int getReal(const wchar_t* prompt, double& result)
{
    return numberPrompt(prompt, L"Requires numeric value.", InputParser::real, result);
}

int getString(bool allowSpaces, const wchar_t* prompt, std::wstring& result)
{
    // The rules are not used here but are still taken, so that those set for this prompt do not
    // pass to the next one.
    PromptRules::take();
    CommandLine& line = CommandLine::instance();
    if (prompt)
        line.print(prompt);
    const auto answer = line.read(!allowSpaces);
    if (!answer.isText()) {
        CommandProcessor::instance().cancelPrompt();
        return rt::cancel;
    }
    result = answer.text;
    if (!allowSpaces) {
        // A script line is one answer: what follows a blank is dropped.
        const size_t blank = result.find(L' ');
        // "WALL 2" keeps "WALL" and logs "2"; a leading blank leaves an empty result.
        if (blank != std::wstring::npos) {
            UiDriver::current().log(L"blanks end this answer; dropped: " + result.substr(blank + 1));
            result.erase(blank);
        }
    }
    return rt::normal;
}

int getKword(const wchar_t* prompt, std::wstring& result)
{
    PromptRules rules = PromptRules::take();
    // With no keywords and no arbitraryInput there is nothing a text could match, so the call
    // fails before it prints the prompt.
    if (rules.keywords.empty() && !(rules.flags & initget::arbitraryInput))
        return rt::error;
    // This interpreter recognises no value, so a text that is not a listed keyword goes on to
    // takeKeyword and is refused if that fails too.
    const int rc = ask(prompt, true, rules, L"Invalid option keyword.",
                       [](const std::wstring&) { return std::optional<int>(); });
    if (rc == rt::keyword) {
        // The word is handed over directly, so rt::keyword turns into rt::normal; none and cancel
        // are returned unchanged.
        result = PromptRules::lastKeyword();
        return rt::normal;
    }
    return rc;
}

int getInput(std::wstring& result)
{
    result = PromptRules::lastKeyword();
    return rt::normal;
}

} // namespace cad
