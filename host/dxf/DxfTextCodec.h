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
    // system's (ANSI_936) when the file names none or an unknown one.
    DxfTextCodec(std::string_view acadVersion, std::string_view codePageName);
    bool isUtf8() const { return utf8_; }
    const std::string& iconvName() const { return iconvName_; }

    std::wstring decode(std::string_view bytes) const;
    // The same into out, whose room is used again.
    void decodeTo(std::string_view bytes, std::wstring& out) const;

    // The text as the file holds it: in its code page, with "\U+XXXX" for
    // what the code page lacks (surrogate pairs above the basic plane) and
    // for a backslash or caret that would begin an escape, also when it is
    // the trail byte of a double-byte character; control characters in
    // caret notation.
    std::string encode(std::wstring_view text) const;
    void encodeTo(std::wstring_view text, std::string& out) const;

    // The iconv name of a $DWGCODEPAGE value ("" when unknown).
    static std::string iconvNameOf(std::string_view codePageName);

private:
    // The character in the code page, "" when it is to be escaped.
    std::string bytesOf(wchar_t c) const;

    bool utf8_ = false;
    std::string iconvName_;
    bool euroByteUnread_ = false;
};

} // namespace cad
