#include "host/ui/MessageBox.h"

#include "host/ui/Dialog.h"
#include "host/ui/UiDriver.h"
#include "host/ui/UiText.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cwctype>
#include <map>

namespace cad {

namespace {

// Letter case folded, each run of blanks and line breaks one blank, none
// at the ends: a box's text as a script line can name it.
std::wstring comparable(const std::wstring& text)
{
    std::wstring out;
    bool blank = false;
    for (wchar_t c : foldCase(text)) {
        if (std::iswspace(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += L' ';
        blank = false;
        out += c;
    }
    return out;
}

// The last line of a box's text, comparable.
std::wstring questionLine(const std::wstring& text) { return comparable(text.substr(text.find_last_of(L'\n') + 1)); }

// Kind -> the last line its questions ask, as declared.
std::map<std::wstring, std::wstring>& declaredQuestionLines()
{
    static std::map<std::wstring, std::wstring> lines;
    return lines;
}

} // namespace

int MessageBox::show(const std::wstring& text, const std::wstring& caption, unsigned type)
{
    return UiDriver::current().messageBox(text, caption, type, L"");
}

int MessageBox::ask(const std::wstring& kind, const std::wstring& text, unsigned type)
{
    return UiDriver::current().messageBox(text, L"", type, kind);
}

std::vector<int> MessageBox::buttons(unsigned type)
{
    switch (type & 0xF) {
    case okCancel: return {Dialog::kOk, Dialog::kCancel};
    case abortRetryIgnore: return {Dialog::kAbort, Dialog::kRetry, Dialog::kIgnore};
    case yesNoCancel: return {Dialog::kYes, Dialog::kNo, Dialog::kCancel};
    case yesNo: return {Dialog::kYes, Dialog::kNo};
    case retryCancel: return {Dialog::kRetry, Dialog::kCancel};
    default: return {Dialog::kOk};
    }
}

int MessageBox::defaultButton(unsigned type)
{
    const auto all = buttons(type);
    const size_t index = (type & defaultButton3) ? 2 : (type & defaultButton2) ? 1 : 0;
    return index < all.size() ? all[index] : all.front();
}

int MessageBox::cancelButton(unsigned type)
{
    const auto all = buttons(type);
    for (int b : {static_cast<int>(Dialog::kCancel), static_cast<int>(Dialog::kNo)})
        if (std::find(all.begin(), all.end(), b) != all.end())
            return b;
    return defaultButton(type);
}

bool MessageBox::asks(unsigned type) { return buttons(type).size() > 1; }

void MessageBox::declareKind(const std::wstring& kind, const std::wstring& lastLine)
{
    declaredQuestionLines()[kind] = lastLine;
}

bool MessageBox::isNamedBy(const std::wstring& key, const std::wstring& text, const std::wstring& kind)
{
    const std::wstring wanted = comparable(key);
    if (wanted.empty())
        return false;
    if (kind.empty())
        return comparable(text).find(wanted) != std::wstring::npos;
    if (wanted == comparable(kind))
        return true;
    // A question of a kind may come where a script expects another (both
    // at one opening, or one in the other's place): a piece that every
    // question holds, a name the lines above the question show, or words
    // another kind asks too would answer whichever comes.
    return wanted.size() >= kMinOwnWords && questionLine(text).find(wanted) != std::wstring::npos &&
           kindSharing(key, text, kind).empty();
}

std::wstring MessageBox::kindSharing(const std::wstring& key, const std::wstring& text, const std::wstring& kind)
{
    const std::wstring wanted = comparable(key);
    if (kind.empty() || wanted.size() < kMinOwnWords || questionLine(text).find(wanted) == std::wstring::npos)
        return L"";
    for (const auto& [other, line] : declaredQuestionLines())
        if (other != kind && comparable(line).find(wanted) != std::wstring::npos)
            return other;
    return L"";
}

std::wstring MessageBox::buttonName(int answer)
{
    switch (answer) {
    case Dialog::kOk: return L"ok";
    case Dialog::kCancel: return L"cancel";
    case Dialog::kAbort: return L"abort";
    case Dialog::kRetry: return L"retry";
    case Dialog::kIgnore: return L"ignore";
    case Dialog::kYes: return L"yes";
    case Dialog::kNo: return L"no";
    default: return L"?";
    }
}

int MessageBox::answerOf(const std::wstring& name)
{
    for (int answer = Dialog::kOk; answer <= Dialog::kNo; ++answer)
        if (UiText::equalsNoCase(name, buttonName(answer)))
            return answer;
    return 0;
}

std::wstring MessageBox::iconName(unsigned type)
{
    switch (type & 0xF0) {
    case iconError: return L"error";
    case iconQuestion: return L"question";
    case iconWarning: return L"warning";
    case iconInformation: return L"information";
    default: return L"";
    }
}

} // namespace cad
