/*
 * Keeps one state for the whole process that decides whether a refusal is said, how it is worded
 * and whether it counts. Each report is judged against the script line being answered, and taking
 * the next line settles whether the previous marked one was met. An unmet line goes through the
 * same report as other refusals.
 */
#include "host/platform/Refusals.h"

#include "host/platform/CodePage.h"

#include <iostream>

namespace cad {

namespace {

struct State {
    int counted = 0;
    bool watched = false;
    // The marked line being answered (0: none) and whether anything was
    // refused since it was taken.
    int expectingLine = 0;
    bool expectationMet = false;
};

State& state()
{
    static State s;
    return s;
}

void say(const std::wstring& text, Refusals::Voice voice, bool expected)
{
    const char* prefix = voice == Refusals::Voice::host ? "cadhost: " : "ui: ";
    const char* kind = expected ? "refused as expected: " : voice == Refusals::Voice::dialogs ? "error: " : "";
    std::cerr << prefix << kind << toUtf8(text) << "\n";
}

} // namespace

bool Refusals::report(const std::wstring& text, Voice voice)
{
    State& s = state();
    const bool counts = wouldCount();
    const bool expected = s.expectingLine != 0;
    s.expectationMet = s.expectationMet || expected;
    if (!s.watched || voice == Voice::dialogs)
        say(text, voice, expected);
    s.counted += counts;
    return counts;
}

int Refusals::count() { return state().counted; }

bool Refusals::wouldCount() { return !state().watched && state().expectingLine == 0; }

void Refusals::setWatched(bool watched) { state().watched = watched; }

bool Refusals::isWatched() { return state().watched; }

void Refusals::lineTaken(int number, bool expectsRefusal)
{
    State& s = state();
    const int unmet = s.expectationMet ? 0 : s.expectingLine;
    s.expectingLine = 0;
    if (unmet != 0)
        report(L"line " + std::to_wstring(unmet) + L" is marked [refused], and nothing refused it");
    s.expectingLine = expectsRefusal ? number : 0;
    s.expectationMet = false;
}

void Refusals::reset() { state() = State{}; }

} // namespace cad
