/*
 * Carries a failure code as an exception whose UTF-8 text is built once in the constructor, from
 * the description or else from the code's message, so that what() only hands out stored bytes.
 */
#include "host/platform/ComError.h"

#include "host/platform/CodePage.h"
#include "host/platform/Format.h"

namespace cad {

namespace {

struct KnownMessage {
    uint32_t code;
    const wchar_t* text;
};

// The texts the original system gives for the codes the host raises.
constexpr KnownMessage kKnownMessages[] = {
    {0x80004001, L"Not implemented"},
    {0x80004003, L"Invalid pointer"},
    {0x80004005, L"Unspecified error"},
    {0x8007000E, L"Not enough storage is available to complete this operation."},
    {0x80070002, L"The system cannot find the file specified."},
    {0x80070003, L"The system cannot find the path specified."},
    {0x80070005, L"Access is denied."},
    {0x80070057, L"The parameter is incorrect."},
    {0x80020005, L"Type mismatch."},
    {0x8002000A, L"Out of present range."},
    {0x8002000B, L"Invalid index."},
};

} // namespace

ComError::ComError(int32_t code, std::wstring description)
    : code_(code), description_(std::move(description)),
      what_(toUtf8(description_.empty() ? messageFor(code_) : description_))
{
}

ComError::~ComError() = default;

const char* ComError::what() const noexcept
{
    return what_.c_str();
}

std::wstring ComError::messageFor(int32_t code)
{
    // Failure codes are negative as int32_t, so they are compared unsigned, as the table holds
    // them.
    const auto value = static_cast<uint32_t>(code);
    for (const KnownMessage& known : kKnownMessages)
        if (known.code == value)
            return known.text;
    // 0x80040E14 has no entry and lies in this range: less 0x80040200 it is 0xC14, so the text is
    // "IDispatch error #3092".
    if (value >= 0x80040201u && value <= 0x8004FDFFu)
        return format(L"IDispatch error #%d", static_cast<int>(value - 0x80040200u));
    return format(L"Unknown error 0x%0lX", value);
}

} // namespace cad
