#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <exception>
#include <string>

namespace cad {

// Failure codes (HRESULT values) that the data and workbook stand-ins raise.
namespace comcode {
inline constexpr int32_t notImplemented = static_cast<int32_t>(0x80004001);
inline constexpr int32_t pointer = static_cast<int32_t>(0x80004003);
inline constexpr int32_t fail = static_cast<int32_t>(0x80004005);
inline constexpr int32_t invalidArg = static_cast<int32_t>(0x80070057);
inline constexpr int32_t fileNotFound = static_cast<int32_t>(0x80070002);
inline constexpr int32_t typeMismatch = static_cast<int32_t>(0x80020005);
inline constexpr int32_t overflow = static_cast<int32_t>(0x8002000A);
inline constexpr int32_t badIndex = static_cast<int32_t>(0x8002000B);
inline constexpr int32_t errorsInCommand = static_cast<int32_t>(0x80040E14);
inline constexpr int32_t integrityViolation = static_cast<int32_t>(0x80040E2F);
inline constexpr int32_t noTransaction = static_cast<int32_t>(0x8004D00E);
inline constexpr int32_t transactionExists = static_cast<int32_t>(0x8004D013);
inline constexpr int32_t noCurrentRecord = static_cast<int32_t>(0x800A0BCD);
inline constexpr int32_t itemNotFound = static_cast<int32_t>(0x800A0CC1);
inline constexpr int32_t objectClosed = static_cast<int32_t>(0x800A0E78);
inline constexpr int32_t objectOpen = static_cast<int32_t>(0x800A0E79);
inline constexpr int32_t providerNotFound = static_cast<int32_t>(0x800A0E7A);
inline constexpr int32_t invalidConnection = static_cast<int32_t>(0x800A0E7D);
inline constexpr int32_t workbookError = static_cast<int32_t>(0x800A03EC);
} // namespace comcode

// The COM error exception: a failure code plus the description that the
// failing object gave (empty when it gave none). Exported with its type
// information, so that a module catches what the host library throws.
class CAD_API ComError : public std::exception {
public:
    ComError(int32_t code, std::wstring description = {});
    ~ComError() override;

    int32_t code() const noexcept { return code_; }
    const std::wstring& description() const noexcept { return description_; }
    // The system's message text for the code (see messageFor).
    std::wstring errorMessage() const { return messageFor(code_); }
    // The description, or the message when there is none, as UTF-8.
    const char* what() const noexcept override;

    // The system's text for a failure code without a trailing line break;
    // "IDispatch error #n" (n = code - 0x80040200) for codes 0x80040201 to
    // 0x8004FDFF that have none, else "Unknown error 0x%0lX".
    static std::wstring messageFor(int32_t code);

private:
    int32_t code_;
    std::wstring description_;
    std::string what_;
};

} // namespace cad
