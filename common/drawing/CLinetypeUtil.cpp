/*
 * Turns linetype records into one-line text definitions and back, draws a definition as a row of
 * characters, and lists the linetypes of the working database and of a library file. A line holds
 * the name, comments, S or A, the pattern length and then one field per dash, separated by
 * semicolons. LinetypeToString writes this order, StringToLineType reads it into a new record, and
 * GetPreviewString reads the same fields without making one, so a change to the format concerns
 * all three.
 */
#include "common/drawing/CLinetypeUtil.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/base/CTextFileUtil.h"
#include "common/base/BaseSupport.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/DrawingSupport.h"
#include "host/database/Database.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/graphics/LoadLineTypeFile.h"
#include "host/platform/TextCase.h"
#include "host/ui/ComboBox.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A picture element is a few characters; a damaged line must not ask for
// more than this.
constexpr double kMaxElementCharacters = 256.0;
// Nor may a whole preview, whatever the number of elements: a picture of a
// line is read at a glance, and a damaged line of thousands of elements
// would otherwise fill a grid cell with megabytes.
constexpr std::size_t kMaxPreviewCharacters = 4096;
// Length, text, style, scale, rotation, x and y. Readers compare the number of parts with this
// before they index them by position.
constexpr std::size_t kTextElementParts = 7;

using base_support::Trim;

std::wstring LinetypeNumber(double value) { return CConvertUtil::ToString(value, 3, false); }

// The fields of a definition line, each trimmed of blanks.
std::vector<std::wstring> SplitFields(const std::wstring& line)
{
    std::vector<std::wstring> fields;
    CStringUtil::Split(line, L";", fields, true);
    for (std::wstring& field : fields)
        field = Trim(field);
    return fields;
}

bool IsTextElement(const std::wstring& field) { return !field.empty() && field.front() == L'['; }

// The parts of a text element "[length,"text",style,scale,rotation,x,y]",
// each trimmed of blanks.
std::vector<std::wstring> TextElementParts(const std::wstring& field)
{
    // For "[]" first is 1 and last is 0, and for "[" first is npos, where substr would throw; both
    // cases give an empty inner text instead.
    const std::size_t first = field.find_first_not_of(L'[');
    const std::size_t last = field.find_last_not_of(L']');
    const std::wstring inner =
        first == std::wstring::npos || last < first ? std::wstring() : field.substr(first, last - first + 1);
    std::vector<std::wstring> parts;
    CStringUtil::Split(inner, L",", parts, true);
    for (std::wstring& part : parts)
        part = Trim(part);
    return parts;
}

// Every double quote at either end goes, matched or not.
std::wstring Unquoted(const std::wstring& text) { return Trim(text, L"\""); }

std::wstring TextStyleName(cad::ObjectId styleId)
{
    std::wstring name;
    // A style whose name cannot be read is written as Standard, so the style part of the field is
    // still filled.
    return CTextStyleUtil::GetName(styleId, name) ? name : std::wstring(L"Standard");
}

cad::ObjectId TextStyleOrStandard(const std::wstring& name)
{
    cad::Database* db = cad::workingDatabase();
    const cad::ObjectId id = CTextStyleUtil::GetAt(name, db);
    // A definition may name a style this drawing lacks; Standard then takes its place, and the id
    // is null only when that is missing too.
    return id.isNull() ? CTextStyleUtil::GetAt(L"Standard", db) : id;
}

std::wstring DashField(const cad::LinetypeTableRecord& linetype, int i)
{
    const std::wstring text = linetype.textAt(i);
    // The text alone decides the form: without it the field is a bare number, with it the seven
    // bracketed parts in the order ReadDash expects.
    if (text.empty())
        return LinetypeNumber(linetype.dashLengthAt(i));
    const cad::Vector2d offset = linetype.shapeOffsetAt(i);
    return L"[" + LinetypeNumber(linetype.dashLengthAt(i)) + L",\"" + text + L"\"," +
           TextStyleName(linetype.shapeStyleAt(i)) + L"," + LinetypeNumber(linetype.shapeScaleAt(i)) + L"," +
           LinetypeNumber(linetype.shapeRotationAt(i)) + L"," + LinetypeNumber(offset.x) + L"," + LinetypeNumber(offset.y) + L"]";
}

void ReadDash(cad::LinetypeTableRecord& linetype, int i, const std::wstring& field)
{
    if (!IsTextElement(field)) {
        linetype.setDashLengthAt(i, CConvertUtil::ToDouble(field));
        return;
    }
    const std::vector<std::wstring> parts = TextElementParts(field);
    if (parts.size() != kTextElementParts) {
        // A text element with the wrong number of parts becomes a gap of 0.25 (negative lengths
        // are pen-up), so the dashes after it keep their index.
        linetype.setDashLengthAt(i, -0.25);
        return;
    }
    linetype.setDashLengthAt(i, CConvertUtil::ToDouble(parts[0]));
    linetype.setTextAt(i, Unquoted(parts[1]));
    linetype.setShapeStyleAt(i, TextStyleOrStandard(parts[2]));
    linetype.setShapeScaleAt(i, CConvertUtil::ToDouble(parts[3]));
    linetype.setShapeRotationAt(i, CConvertUtil::ToDouble(parts[4]));
    linetype.setShapeOffsetAt(i, cad::Vector2d(CConvertUtil::ToDouble(parts[5]), CConvertUtil::ToDouble(parts[6])));
}

// These two table entries stand for the linetype of the layer or block and have no pattern of
// their own.
bool IsByLayerOrByBlock(const std::wstring& name)
{
    return cad::equalsNoCase(name, L"ByLayer") || cad::equalsNoCase(name, L"ByBlock");
}

// Calls fn with every linetype record of the working database but ByLayer
// and ByBlock, in table order.
template <class Fn> void ForEachListedLinetype(Fn&& fn)
{
    const cad::Database* db = cad::workingDatabase();
    if (!db)
        return;
    drawing_support::ForEachRecord<cad::LinetypeTableRecord>(db->linetypeTableId(),
                                                             [&](const cad::LinetypeTableRecord& linetype) {
                                                                 if (!IsByLayerOrByBlock(linetype.getName()))
                                                                     fn(linetype);
                                                             });
}

} // namespace

CLinetypeUtil::~CLinetypeUtil() = default;

std::wstring CLinetypeUtil::GetLibFilePath()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/LinetypeLib.ltb";
}

bool CLinetypeUtil::LoadSystemLinetype(const std::wstring& strName, cad::Database* pDb)
{
    // A null database is turned away before the host is called, and every status but ok counts as
    // failure.
    return pDb && cad::loadLineTypeFile(strName, L"acadiso.lin", pDb) == cad::Status::ok;
}

cad::ObjectId CLinetypeUtil::GetLinetype(const std::wstring& strName, cad::Database* pDb)
{
    if (!pDb)
        return cad::ObjectId();
    cad::ObjectGuard<cad::LinetypeTable> table(pDb->linetypeTableId(), cad::OpenMode::forRead);
    return table ? table->getAt(strName) : cad::ObjectId();
}

std::wstring CLinetypeUtil::GetLineTypeName(cad::ObjectId linetypeId)
{
    cad::ObjectGuard<cad::LinetypeTableRecord> linetype(linetypeId, cad::OpenMode::forRead);
    return linetype ? linetype->getName() : std::wstring();
}

std::wstring CLinetypeUtil::LinetypeToString(const cad::LinetypeTableRecord* pLinetype)
{
    if (!pLinetype)
        return std::wstring();
    std::wstring line = pLinetype->getName() + L";" + pLinetype->comments() + L";" +
                        (pLinetype->isScaledToFit() ? L"S" : L"A") + L";" + LinetypeNumber(pLinetype->patternLength()) + L";";
    for (int i = 0; i < pLinetype->numDashes(); ++i)
        line += DashField(*pLinetype, i) + L";";
    // Drops the separator after the last field. A linetype without dashes thus ends at its pattern
    // length.
    const std::size_t last = line.find_last_not_of(L';');
    line.erase(last == std::wstring::npos ? 0 : last + 1);
    return line;
}

cad::LinetypeTableRecord* CLinetypeUtil::StringToLineType(const std::wstring& strLine)
{
    const std::vector<std::wstring> fields = SplitFields(strLine);
    // Four leading fields and at least one dash are required, so the line of a linetype without
    // dashes gives null.
    if (fields.size() < 5)
        return nullptr;
    // The pointer frees the record if the name is refused; release() at the end hands it to the
    // caller, who then owns it.
    auto linetype = std::make_unique<cad::LinetypeTableRecord>();
    if (linetype->setName(fields[0]) != cad::Status::ok)
        return nullptr;
    linetype->setComments(fields[1]);
    linetype->setIsScaledToFit(cad::equalsNoCase(fields[2], L"S"));
    // Seven fields give three dashes, read from fields 4 to 6. The count is set before the loop so
    // that those indices exist when ReadDash writes to them.
    const int dashCount = static_cast<int>(fields.size()) - 4;
    linetype->setNumDashes(dashCount);
    for (int i = 0; i < dashCount; ++i)
        ReadDash(*linetype, i, fields[4 + i]);
    // The length comes from the line as written and is not summed from the dashes.
    linetype->setPatternLength(CConvertUtil::ToDouble(fields[3]));
    return linetype.release();
}

std::wstring CLinetypeUtil::GetPreviewString(const std::wstring& strLine)
{
    const std::vector<std::wstring> fields = SplitFields(strLine);
    // Tested before the pattern length, because a continuous line has no dashes to scale and would
    // otherwise get no picture.
    if (!fields.empty() && cad::equalsNoCase(fields[0], L"Continuous"))
        return std::wstring(12, L'_');
    // Element sizes are relative to the pattern length; without one there is
    // no picture.
    const double length = fields.size() > 3 ? CConvertUtil::ToDouble(fields[3]) : 0.0;
    if (length == 0.0)
        return std::wstring();
    std::wstring picture;
    // The picture is doubled on return, so one copy may take only half the limit, 2048 characters.
    for (std::size_t i = 4; i < fields.size() && picture.size() < kMaxPreviewCharacters / 2; ++i) {
        if (!IsTextElement(fields[i])) {
            // Scaled so that one whole pattern measures 2, about 8 characters. With length 20, a
            // dash of 10 gives 1.0 and four underscores, and a gap of -5 gives -0.5 and two
            // blanks.
            picture += ItemToString(2.0 * CConvertUtil::ToDouble(fields[i]) / length);
            continue;
        }
        const std::vector<std::wstring> parts = TextElementParts(fields[i]);
        // Here a malformed text element is left out, whereas ReadDash turns it into a gap.
        if (parts.size() != kTextElementParts)
            continue;
        const double dash = CConvertUtil::ToDouble(parts[0]);
        const double offset = CConvertUtil::ToDouble(parts[5]);
        // The x offset splits the element around its text. With length 20, dash -10 and offset -4,
        // the part before is -0.6, two blanks, and the part after is -0.4, one blank.
        picture += ItemToString(2.0 * (dash - offset) / length) + Unquoted(parts[1]) +
                   ItemToString(2.0 * offset / length);
    }
    // The loop tests the size only before an element, so the last one can overshoot and is cut
    // here. The min keeps resize from padding a shorter picture with null characters.
    picture.resize(std::min(picture.size(), kMaxPreviewCharacters / 2));
    return picture + picture;
}

void CLinetypeUtil::GetLinetypesInDwg(std::vector<CLinetypeItem>& items, cad::Database*)
{
    items.clear();
    ForEachListedLinetype([&](const cad::LinetypeTableRecord& linetype) {
        items.emplace_back(linetype.getName(), LinetypeToString(&linetype));
    });
}

void CLinetypeUtil::GetLinetypesInDwg(std::vector<std::wstring>& names, cad::Database*)
{
    names.clear();
    ForEachListedLinetype([&](const cad::LinetypeTableRecord& linetype) { names.push_back(linetype.getName()); });
}

void CLinetypeUtil::GetLinetypesInLib(std::vector<CLinetypeItem>& items)
{
    items.clear();
    std::vector<std::wstring> lines;
    CTextFileUtil::Load(GetLibFilePath(), lines);
    for (const std::wstring& line : lines) {
        const std::size_t separator = line.find(L';');
        // A line without a semicolon, or with nothing before the first one, has no name and is
        // passed over.
        if (separator == std::wstring::npos || separator == 0)
            continue;
        // The whole line, name included, is kept unparsed as the definition, so its other fields
        // are not checked here.
        items.emplace_back(CStringUtil::TrimRight(line.substr(0, separator)), line);
    }
}

void CLinetypeUtil::FillLinetypes(cad::ComboBox& comboBox, cad::Database* pDb)
{
    std::vector<std::wstring> names;
    GetLinetypesInDwg(names, pDb);
    comboBox.resetContent();
    for (const std::wstring& name : names)
        comboBox.addString(name);
}

std::wstring CLinetypeUtil::ItemToString(double v)
{
    // A value that is no number (an infinite length over an infinite
    // element) draws as a dot, as a tiny one does.
    if (!(std::fabs(v) >= 0.001))
        return L".";
    // Four characters per unit, rounded down: 0.5 draws two, while 0.2 draws none at all. The cap
    // comes before the cast, because converting a double too large for size_t is undefined; an
    // infinite value ends up as 256.
    const double count = std::min(std::trunc(std::fabs(v) * 4.0), kMaxElementCharacters);
    return std::wstring(static_cast<std::size_t>(count), v > 0.0 ? L'_' : L' ');
}
