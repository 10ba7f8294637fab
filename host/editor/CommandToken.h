#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {

// One token of a host command call (CommandProcessor::command): a text, a
// number or a point (user coordinates), given to the command's prompts as
// if typed. The pause token hands that prompt to the user.
class CAD_API CommandToken {
public:
    CommandToken(const wchar_t* text) : text_(text ? text : L"") {}
    CommandToken(std::wstring text) : text_(std::move(text)) {}
    CommandToken(const Point3d& point);
    CommandToken(const Point2d& point);
    CommandToken(double value);
    CommandToken(int value);

    static CommandToken pause() { return CommandToken(L"\\"); }
    bool isPause() const { return text_ == L"\\"; }
    // The token as typed (numbers with 17 significant digits).
    const std::wstring& text() const { return text_; }

private:
    std::wstring text_;
};

} // namespace cad
