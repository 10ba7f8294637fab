#include "host/gi/FontModel.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace cad {

namespace {

using Kind = FontModel::Kind;

// The four models. Shape fonts draw from the pen position with a fixed gap
// before the next character; TrueType faces are a little wider and have
// side bearings on both sides. Full-width characters (CJK) take a square
// cell; the CJK TrueType faces set Latin text at about half their cell.
constexpr FontModel kTxt{L"txt", Kind::shape, {0.6, 0.8, 0.8, 0.7, 0.4, 1.0, 0.6, 1.0}, 0.0, 0.2, 0.3};
constexpr FontModel kRoman{L"roman", Kind::shape, {0.55, 0.75, 0.8, 0.65, 0.3, 0.95, 0.5, 1.0}, 0.0, 0.15, 0.3};
constexpr FontModel kTrueTypeLatin{L"truetype", Kind::trueType, {0.4, 0.85, 0.9, 0.75, 0.35, 1.1, 0.5, 1.1},
                                   0.05, 0.08, 0.25};
constexpr FontModel kTrueTypeCjk{L"truetype-cjk", Kind::trueType, {0.5, 0.6, 0.65, 0.6, 0.45, 0.8, 0.55, 1.1},
                                 0.03, 0.05, 0.25};

// Shape fonts by base name; big fonts measure with the txt model (their
// CJK characters are full width in every model).
constexpr std::array<const wchar_t*, 14> kTxtShapeFonts = {
    L"txt", L"monotxt", L"gbcbig", L"fs", L"hzdx", L"hztxt", L"hztxt1", L"hzfs", L"hzst", L"hzkt",
    L"chineset", L"bigfont", L"extfont", L"tssdeng"};
constexpr std::array<const wchar_t*, 17> kRomanShapeFonts = {
    L"simplex", L"romans", L"romand", L"romant", L"romanc", L"complex", L"italic", L"italicc", L"italict",
    L"isocp", L"isoct", L"iso", L"gbenor", L"gbeitc", L"scripts", L"scriptc", L"greeks"};
// TrueType faces and their file names that set CJK text.
constexpr std::array<const wchar_t*, 26> kCjkTrueType = {
    L"宋体", L"新宋体", L"黑体", L"仿宋", L"仿宋_gb2312", L"楷体", L"楷体_gb2312", L"隶书", L"幼圆", L"微软雅黑",
    L"等线", L"simsun", L"nsimsun", L"simhei", L"fangsong", L"simfang", L"kaiti", L"simkai", L"simli",
    L"simyou", L"microsoft yahei", L"msyh", L"msyhbd", L"dengxian", L"wenquanyi micro hei", L"wqy-microhei"};
constexpr std::array<const wchar_t*, 12> kLatinTrueType = {
    L"arial", L"times new roman", L"times", L"calibri", L"tahoma", L"verdana", L"courier new", L"cour",
    L"segoe ui", L"segoeui", L"consolas", L"isocpeur"};

std::wstring lowered(std::wstring_view s)
{
    std::wstring out(s);
    for (auto& c : out)
        if (c < 0x80)
            c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

// The file name without folder, in lower case, and its extension.
void splitName(std::wstring_view fileName, std::wstring& base, std::wstring& ext)
{
    const auto slash = fileName.find_last_of(L"/\\");
    if (slash != std::wstring_view::npos)
        fileName.remove_prefix(slash + 1);
    base = lowered(fileName);
    const auto dot = base.rfind(L'.');
    ext.clear();
    if (dot != std::wstring::npos) {
        ext = base.substr(dot + 1);
        base.resize(dot);
    }
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
}

template <std::size_t N> bool listed(const std::array<const wchar_t*, N>& names, const std::wstring& base)
{
    return std::any_of(names.begin(), names.end(), [&](const wchar_t* n) { return base == n; });
}

bool isTrueTypeExtension(const std::wstring& ext) { return ext == L"ttf" || ext == L"ttc" || ext == L"otf"; }

bool hasCjk(const std::wstring& s)
{
    return std::any_of(s.begin(), s.end(),
                       [](wchar_t c) { return FontModel::classify(static_cast<char32_t>(c)) == CharClass::fullWidth; });
}

const FontModel& trueTypeModel(const std::wstring& base)
{
    if (listed(kCjkTrueType, base) || hasCjk(base))
        return kTrueTypeCjk;
    return kTrueTypeLatin;
}

bool inRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool isFullWidth(char32_t c)
{
    return inRange(c, 0x1100, 0x115F) || inRange(c, 0x2E80, 0x303E) || inRange(c, 0x3041, 0x33FF) ||
           inRange(c, 0x3400, 0x4DBF) || inRange(c, 0x4E00, 0x9FFF) || inRange(c, 0xA000, 0xA4CF) ||
           inRange(c, 0xAC00, 0xD7A3) || inRange(c, 0xF900, 0xFAFF) || inRange(c, 0xFE30, 0xFE4F) ||
           inRange(c, 0xFF00, 0xFF60) || inRange(c, 0xFFE0, 0xFFE6) || inRange(c, 0x20000, 0x2FFFD) ||
           inRange(c, 0x30000, 0x3FFFD);
}

const FontModel& modelForFonts(std::wstring_view fileName, std::wstring_view typeface)
{
    if (!typeface.empty())
        return trueTypeModel(lowered(typeface));
    std::wstring base, ext;
    splitName(fileName, base, ext);
    if (isTrueTypeExtension(ext) || listed(kCjkTrueType, base) || listed(kLatinTrueType, base))
        return trueTypeModel(base);
    if (listed(kRomanShapeFonts, base))
        return kRoman;
    return kTxt;
}

} // namespace

const FontModel& FontModel::forFonts(std::wstring_view fileName, std::wstring_view typeface)
{
    // Every text laid out asks for its style's model, and a drawing's texts
    // share a few styles: matching the names against the lists each time
    // was a sixth of drawing a text-heavy diagram.
    thread_local std::wstring lastFileName;
    thread_local std::wstring lastTypeface;
    thread_local const FontModel* last = nullptr;
    if (!last || fileName != lastFileName || typeface != lastTypeface) {
        last = &modelForFonts(fileName, typeface);
        lastFileName = fileName;
        lastTypeface = typeface;
    }
    return *last;
}

bool FontModel::isKnownShapeFont(std::wstring_view fileName)
{
    std::wstring base, ext;
    splitName(fileName, base, ext);
    return (ext.empty() || ext == L"shx") && (listed(kTxtShapeFonts, base) || listed(kRomanShapeFonts, base));
}

CharClass FontModel::classify(char32_t c)
{
    if (c < 0x20 || c == 0x7F)
        return CharClass::control;
    if (c == U' ' || c == 0xA0)
        return CharClass::space;
    if (c < 0x80) {
        if (std::wstring_view(L"il1.,':;!|`").find(static_cast<wchar_t>(c)) != std::wstring_view::npos)
            return CharClass::narrow;
        if (std::wstring_view(L"MWmw").find(static_cast<wchar_t>(c)) != std::wstring_view::npos)
            return CharClass::wide;
        if (c >= U'0' && c <= U'9')
            return CharClass::digit;
        if (c >= U'A' && c <= U'Z')
            return CharClass::upper;
        if (c >= U'a' && c <= U'z')
            return CharClass::lower;
        return CharClass::punctuation;
    }
    if (isFullWidth(c))
        return CharClass::fullWidth;
    // Latin-1, Greek and Cyrillic letters by case; other symbols as punctuation.
    if ((inRange(c, 0xC0, 0xDE) && c != 0xD7) || inRange(c, 0x391, 0x3A9) || inRange(c, 0x410, 0x42F))
        return CharClass::upper;
    if ((inRange(c, 0xDF, 0xFF) && c != 0xF7) || inRange(c, 0x3B1, 0x3C9) || inRange(c, 0x430, 0x44F))
        return CharClass::lower;
    return CharClass::punctuation;
}

double FontModel::advance(char32_t c) const
{
    switch (classify(c)) {
    case CharClass::space: return widths_.space;
    case CharClass::digit: return widths_.digit;
    case CharClass::upper: return widths_.upper;
    case CharClass::lower: return widths_.lower;
    case CharClass::narrow: return widths_.narrow;
    case CharClass::wide: return widths_.wide;
    case CharClass::punctuation: return widths_.punctuation;
    case CharClass::fullWidth: return widths_.fullWidth;
    case CharClass::control: return 0.0;
    }
    return 0.0;
}

bool FontModel::hasInk(char32_t c)
{
    const CharClass k = classify(c);
    return k != CharClass::space && k != CharClass::control && c != 0x3000;
}

double FontModel::descent(char32_t c) const
{
    return std::wstring_view(L"gjpqy").find(static_cast<wchar_t>(c)) != std::wstring_view::npos ? descender_ : 0.0;
}

} // namespace cad
