#pragma once

#include <filesystem>

namespace cad {

// What the .xls library (libfreexl 1.0.6) takes on trust, checked before it
// opens a file: it copies and converts texts with the lengths the file
// gives, whether or not the text lies inside its directory entry or record,
// and so reads past its buffers. A file whose texts do not fit where they
// stand is no workbook.
class XlsRecordCheck {
public:
    // False when the library would read a text past where it stands: a
    // name of the first directory sector longer than its field, a text of a
    // cell (LABEL) or number format (FORMAT) longer than its record, a
    // shared string continued past its record, or a small workbook stream
    // longer than the stream that holds it.
    static bool textsFit(const std::filesystem::path& file);
};

} // namespace cad
