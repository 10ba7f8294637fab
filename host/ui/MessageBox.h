#pragma once

#include "host/CadApi.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cad {

// Message boxes, answered by the UiDriver (a script line, a person, or the
// default button). Type flags and answers keep the platform's values.
class CAD_API MessageBox {
public:
    static constexpr unsigned ok = 0x0;
    static constexpr unsigned okCancel = 0x1;
    static constexpr unsigned abortRetryIgnore = 0x2;
    static constexpr unsigned yesNoCancel = 0x3;
    static constexpr unsigned yesNo = 0x4;
    static constexpr unsigned retryCancel = 0x5;
    static constexpr unsigned iconError = 0x10;
    static constexpr unsigned iconQuestion = 0x20;
    static constexpr unsigned iconWarning = 0x30;
    static constexpr unsigned iconInformation = 0x40;
    static constexpr unsigned defaultButton2 = 0x100;
    static constexpr unsigned defaultButton3 = 0x200;

    // Returns the answer: Dialog::kOk, kCancel, kAbort, kRetry, kIgnore,
    // kYes or kNo.
    static int show(const std::wstring& text, const std::wstring& caption = L"", unsigned type = ok);
    // A question the host asks on its own, from what it finds outside the
    // run (another session's lock note, work an ended session kept), which
    // a script cannot see coming. KIND names it ("in-use", "kept-work"): a
    // script answers it only with a line that names it (isNamedBy), never
    // with a plain answer written for some other box. TEXT asks on its last
    // line in its own words; the names it shows (drawings, files, sessions)
    // go on the lines above. An empty KIND asks as show does.
    static int ask(const std::wstring& kind, const std::wstring& text, unsigned type);

    static std::vector<int> buttons(unsigned type);
    static int defaultButton(unsigned type);
    // What a box answers when it is cancelled, or when nobody answers it (a
    // signal, the end of the person's input, a script that does not answer
    // it): 取消, else 否, else its default (a box of 确定 alone).
    static int cancelButton(unsigned type);
    // Whether the box asks a question: it has more than one button. A box
    // of 确定 alone only tells.
    static bool asks(unsigned type);
    // Where the questions of a kind are defined: the last line they ask
    // (their own words, the same whatever drawing or session they name).
    // Any question of a kind may come where a script expects another, so
    // words that two kinds' last lines hold name neither.
    static void declareKind(const std::wstring& kind, const std::wstring& lastLine);
    // Whether the key of a "[message KEY]" line names the box (letter case
    // ignored, any run of blanks and line breaks as one blank): for a box
    // of no kind, a piece of its text; for a question of a kind, its kind
    // or a piece of its own words: at least kMinOwnWords characters of its
    // last line that no other declared kind's last line holds, so never a
    // word every question has ("是否", "确认", "要") nor a name it shows.
    static bool isNamedBy(const std::wstring& key, const std::wstring& text, const std::wstring& kind);
    static constexpr std::size_t kMinOwnWords = 4;
    // For a question of a kind whose last line holds the key, at least
    // kMinOwnWords characters of it: another declared kind whose last line
    // holds it too, which is why the key names neither. Empty when there is
    // none.
    static std::wstring kindSharing(const std::wstring& key, const std::wstring& text, const std::wstring& kind);
    // "ok", "cancel", "yes", "no", "abort", "retry", "ignore".
    static std::wstring buttonName(int answer);
    // 0 for an unknown name.
    static int answerOf(const std::wstring& name);
    static std::wstring iconName(unsigned type);
};

} // namespace cad
