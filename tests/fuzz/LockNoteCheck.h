#pragma once

#include "host/editor/DrawingLockNote.h"
#include "host/editor/DrawingRecovery.h"

#include <algorithm>
#include <string>
#include <string_view>

// What the readers of the notes sessions leave beside drawings must hold for
// any bytes (another user writes them, or another program), shared by the
// fuzz target and the test that replays the inputs it found: read as a lock
// note, the fields shown are printable and short; read as the mark that
// opens a kept copy of a drawing, a mark read is written again as it was
// read.
namespace locknotefuzz {

inline bool isShown(const std::wstring& field)
{
    return field.size() <= 80 && std::none_of(field.begin(), field.end(), [](wchar_t c) {
               return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
           });
}

inline std::string noteFault(std::string_view bytes)
{
    const cad::DrawingLockNote::Holder holder = cad::DrawingLockNote::holderIn(bytes);
    if (!isShown(holder.user) || !isShown(holder.host) || !isShown(holder.opened))
        return "a note's field shown with a control character, or too long";
    const auto mark = cad::DrawingRecovery::markIn(bytes);
    if (!mark)
        return "";
    const std::string written = "999\n" + cad::DrawingRecovery::markOf(*mark) + "\n";
    const auto again = cad::DrawingRecovery::markIn(written);
    if (!again || again->drawing != mark->drawing || again->writer.host != mark->writer.host ||
        again->writer.pid != mark->writer.pid || again->writer.started != mark->writer.started ||
        again->writer.session != mark->writer.session || again->madeFrom != mark->madeFrom ||
        again->readOnly != mark->readOnly)
        return "a mark written again reads otherwise";
    return "";
}

} // namespace locknotefuzz
