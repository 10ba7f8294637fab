/*
 * Copies files into the application folder and converts those with a listed text extension from
 * UTF-8 to GBK on the way. A file is read whole, converted in memory if needed and then written
 * whole, so a text that fails conversion leaves its target untouched. Failures are thrown as
 * std::runtime_error or as filesystem errors.
 */
#include "tools/appgen/TextFileStager.h"

#include "host/platform/CodePage.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string readWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::filesystem::path& file, const std::string& bytes)
{
    // Creates the missing folders above the target; existing ones are no error.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

bool TextFileStager::isEightBitText(const std::filesystem::path& file)
{
    // The comparison is case-sensitive: "a.ini" is converted, "a.INI" is copied byte for byte.
    const std::string ext = file.extension().string();
    return ext == ".ini" || ext == ".dat" || ext == ".mnu" || ext == ".ltb" || ext == ".txt";
}

std::string TextFileStager::toGbkLines(const std::string& utf8, const std::string& fileName)
{
    std::wstring text;
    // Dropping every CR and adding one before each LF gives the same result for both line ends:
    // "a\r\nb\n" becomes "a\r\nb\r\n". A CR without an LF disappears.
    for (wchar_t c : cad::fromUtf8(utf8)) {
        if (c == L'\r')
            continue;
        if (c == L'\n')
            text += L'\r';
        text += c;
    }
    bool lost = false;
    std::string gbk = cad::toAnsi(text, &lost);
    // U+FFFD is the replacement character for undecodable input, so finding it means the source
    // was not UTF-8. A file that really contains that character is refused as well.
    if (lost || text.find(L'\uFFFD') != std::wstring::npos)
        throw std::runtime_error(fileName + ": a character that GBK cannot hold, or no UTF-8");
    return gbk;
}

void TextFileStager::writeGbkText(const std::filesystem::path& target, const std::wstring& text)
{
    // The detour through UTF-8 lets generated text share the line-end and character checks of
    // staged files.
    writeWholeFile(target, toGbkLines(cad::toUtf8(text), target.string()));
}

void TextFileStager::stageFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    const std::string bytes = readWholeFile(source);
    writeWholeFile(target, isEightBitText(source) ? toGbkLines(bytes, source.string()) : bytes);
}

void TextFileStager::stageFolder(const std::filesystem::path& source, const std::filesystem::path& target)
{
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.is_regular_file())
            stageFile(entry.path(), target / entry.path().filename());
}
