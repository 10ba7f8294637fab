#pragma once

#include "host/CadApi.h"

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

    static std::vector<int> buttons(unsigned type);
    static int defaultButton(unsigned type);
    // "ok", "cancel", "yes", "no", "abort", "retry", "ignore".
    static std::wstring buttonName(int answer);
    // 0 for an unknown name.
    static int answerOf(const std::wstring& name);
    static std::wstring iconName(unsigned type);
};

} // namespace cad
