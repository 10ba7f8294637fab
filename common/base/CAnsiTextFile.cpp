/*
 * Reads and writes whole text files, converting between bytes and wide text. Read reports whether
 * the bytes began with a UTF-8 mark, and passing that flag back to Write keeps the encoding. Write
 * leaves the conversion to Encode and adds the mark itself.
 */
#include "common/base/CAnsiTextFile.h"

#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"

bool CAnsiTextFile::ReadBytes(const std::wstring& path, std::string& bytes, std::uint64_t maxBytes)
{
    return cad::readInputFile(cad::fsPath(path), bytes, maxBytes);
}

bool CAnsiTextFile::WriteBytes(const std::wstring& path, const std::string& bytes)
{
    return cad::writeFileAtomically(path, bytes);
}

bool CAnsiTextFile::Read(const std::wstring& path, std::wstring& text, bool& utf8, std::uint64_t maxBytes)
{
    std::string bytes;
    if (!ReadBytes(path, bytes, maxBytes))
        return false;
    utf8 = cad::hasUtf8Bom(bytes);
    text = cad::decodeText(bytes);
    return true;
}

bool CAnsiTextFile::Write(const std::wstring& path, const std::wstring& text, bool utf8)
{
    // Encode may turn utf8 true, so it must run before the flag decides on the mark.
    const std::string body = Encode(text, utf8);
    return WriteBytes(path, utf8 ? Utf8Bom() + body : body);
}

std::string CAnsiTextFile::Encode(const std::wstring& text, bool& utf8)
{
    if (!utf8) {
        bool lossy = false;
        std::string ansi = cad::toAnsi(text, &lossy);
        if (!lossy)
            return ansi;
        // Tells the caller that the bytes are no longer in the code page.
        utf8 = true;
    }
    return cad::toUtf8(text);
}

const std::string& CAnsiTextFile::Utf8Bom()
{
    static const std::string bom = "\xEF\xBB\xBF";
    return bom;
}
