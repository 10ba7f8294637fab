#pragma once

#include "host/CadApi.h"

#include <string_view>

namespace cad {

// What the .xls library (libfreexl 1.0.6) takes on trust, checked in the
// bytes it is then given (never in a file it reads again): it copies and converts texts with the lengths the file
// gives, whether or not the text lies inside its directory entry or record,
// and so reads past its buffers; it takes room for whatever sizes the file
// claims, keeps it when it then fails, and lays out every sheet's cells in
// full (XlsCellLayout). A file whose texts do not fit where they stand, or
// whose sheets claim far more cells than its bytes could hold, is no
// workbook.
class CAD_API XlsRecordCheck {
public:
    enum class Verdict {
        // The library may open the file (or refuses it by itself, safely).
        readable,
        // The library would read a text past where it stands (a name of the
        // first directory sector longer than its field, up to the first
        // workbook entry that has a stream, a text of a cell
        // (LABEL) or number format (FORMAT) longer than its record, a shared
        // string continued past its record), read a small workbook stream
        // longer than the stream that holds it or a stream shorter than its
        // size, read fields past a sheet, DIMENSION or cell record, lay out a
        // sheet's cells anew over those it holds (never freeing them), or
        // follow a chain without end.
        unsafe,
        // The sheets' DIMENSION records (or furthest cells) would have the
        // library lay out more than 4,194,304 cells and more than 8 a byte of
        // the file.
        tooManyCells,
    };

    static Verdict check(std::string_view file);
};

} // namespace cad
