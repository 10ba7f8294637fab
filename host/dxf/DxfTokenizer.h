#pragma once

#include "host/CadApi.h"
#include "host/base/Handle.h"
#include "host/dxf/DxfBinaryTokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cad {

// Reads the groups of a drawing file one after another, ASCII or binary
// (told apart by the binary sentinel), without keeping them. In ASCII files
// lines end in LF or CR LF, codes may carry blanks and comments (999) are
// dropped. Whatever follows "0 EOF" is ignored: mail gateways and old tools
// append bytes to files. A code that is not a number or a code without its
// value is an error naming the line (the byte offset in a binary file).
class CAD_API DxfTokenizer {
public:
    // Where a group begins, to come back to.
    struct Mark {
        std::size_t offset = 0;
        std::uint32_t line = 0;
    };

    // The text stays with the caller and must outlive the tokenizer.
    explicit DxfTokenizer(std::string_view text);

    // The next group; false after "0 EOF", at the end of the text and at a
    // fault (failed()). Values point into the text, but for the numbers of
    // a binary file, which stay valid until releaseValues().
    bool next(DxfRawGroup& group);
    void releaseValues() { binaryTokenizer_.releaseValues(); }
    Mark mark() const { return Mark{pos_, line_}; }
    void seek(const Mark& mark);

    bool failed() const { return failed_; }
    const std::wstring& errorMessage() const { return message_; }
    std::uint32_t errorPosition() const { return errorPosition_; }
    // Positions are byte offsets in binary files and lines in ASCII ones.
    bool isBinary() const { return binary_; }
    // "line 12" or "byte 345", as a message names a position.
    std::wstring where(std::uint32_t position) const;

private:
    bool nextText(DxfRawGroup& group);
    bool nextBinary(DxfRawGroup& group);
    bool nextLine(std::string_view& line);
    // The offset of the first line feed from `from` on, the text's size when
    // there is none.
    std::size_t lineFeedFrom(std::size_t from);
    bool fail(std::uint32_t position, const std::wstring& message);

    std::string_view text_;
    DxfBinaryTokenizer binaryTokenizer_;
    bool binary_ = false;
    std::size_t pos_ = 0;
    std::uint32_t line_ = 0;
    // The line feeds of the 64 bytes from blockStart_ on, a bit each: most
    // lines are short, and one look at a block finds several of their ends.
    std::size_t blockStart_ = SIZE_MAX;
    std::uint64_t lineFeeds_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    std::wstring message_;
    std::uint32_t errorPosition_ = 0;
};

// The value of a group trimmed of blanks (numbers, structure names).
CAD_API std::string_view dxfTrimmed(std::string_view value);
// A section or table name in upper case (ASCII letters only), as they are
// looked up whatever case a file writes them in.
CAD_API std::string dxfUpperName(std::string_view value);
// The handle a group's value gives: up to 16 hexadecimal digits, blanks
// around them; anything else gives the null handle.
CAD_API Handle dxfHandle(std::string_view value);

} // namespace cad
