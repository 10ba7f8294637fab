#pragma once

#include "host/database/Database.h"
#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"

#include <string>
#include <string_view>

// What reading any bytes as a drawing file must hold, shared by the fuzz
// target and the test that replays the inputs it found.
namespace dxffuzz {

inline std::string narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The line where two texts first differ, for the message.
inline std::size_t firstDifferingLine(std::string_view a, std::string_view b)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        line += a[i] == '\n';
    return line;
}

inline bool save(cad::Database& db, std::string& text, std::string& fault)
{
    cad::DxfFileWriter writer(db);
    if (writer.write(text) == cad::Status::ok)
        return true;
    fault = "the drawing read cannot be saved: " + narrow(writer.errorMessage());
    return false;
}

// "" when the bytes hold: a file that is refused says where and why; a
// drawing that opens saves, and the saved file opens again and saves to the
// same text.
inline std::string roundTripFault(std::string_view bytes)
{
    cad::Database first(false, true);
    cad::DxfFileReader reader(first);
    if (reader.read(bytes) != cad::Status::ok) {
        const std::wstring& message = reader.errorMessage();
        const bool placed = message.starts_with(L"line ") || message.starts_with(L"byte ");
        return placed ? std::string() : "a refusal that does not say where: " + narrow(message);
    }
    std::string fault, saved, savedAgain;
    if (!save(first, saved, fault))
        return fault;
    cad::Database second(false, true);
    cad::DxfFileReader again(second);
    if (again.read(saved) != cad::Status::ok)
        return "the saved drawing does not open: " + narrow(again.errorMessage());
    if (!save(second, savedAgain, fault))
        return fault;
    if (savedAgain != saved)
        return "saving the drawing read back changes line " + std::to_string(firstDifferingLine(saved, savedAgain));
    return std::string();
}

} // namespace dxffuzz
