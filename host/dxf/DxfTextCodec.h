#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// How the texts of a drawing file are stored. Files before AC1021 hold
// their texts in the code page named by $DWGCODEPAGE (ANSI_1252, ANSI_936
// ...), later ones in UTF-8. In both, "\U+XXXX" stands for a Unicode
// character, "\M+nXXXX" for a double-byte character of an East Asian code
// page, and "^" followed by "@" to "_" for a control character.
class CAD_API DxfTextCodec {
public:
    // UTF-8 for AC1021 and later; the code page of older files, the
    // system's (ANSI_936) when the file names none.
    DxfTextCodec(std::string_view acadVersion, std::string_view codePageName);
    bool isUtf8() const { return utf8_; }
    const std::string& iconvName() const { return iconvName_; }

    std::wstring decode(std::string_view bytes) const;

    // The host's form: pure ASCII, non-ASCII characters as "\U+XXXX"
    // (surrogate pairs above the basic plane), control characters in caret
    // notation, and a backslash that would start an escape as "\U+005C".
    static std::string encode(std::wstring_view text);
    static void encodeTo(std::wstring_view text, std::string& out);

    // The iconv name of a $DWGCODEPAGE value ("" when unknown).
    static std::string iconvNameOf(std::string_view codePageName);

private:
    std::wstring decodeBytes(std::string_view bytes) const;

    bool utf8_ = false;
    std::string iconvName_;
};

} // namespace cad
