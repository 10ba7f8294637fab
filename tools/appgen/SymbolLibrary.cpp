/*
 * Builds the symbol list once, in the constructor, and afterwards serves it by type code. Each
 * type from the device-type table is looked up in the content source, its outline and fitted label
 * are turned into figure items, and the source's own pictogram items follow them. Before an entry
 * is stored it is compared with the earlier ones of its sub-system through a text signature. A
 * missing or repeated symbol throws, so a constructed library covers the whole table.
 */
#include "tools/appgen/SymbolLibrary.h"

#include "appcommon/CDeviceType.h"
#include "appcommon/CDeviceTypeUtil.h"
#include "host/gi/FontModel.h"
#include "host/platform/CodePage.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/ContentSource.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Sizes are full extents in drawing units. The labelHeight is an upper limit that a long label
// reduces.
struct OutlineShape {
    const wchar_t* name;
    double width;
    double height;
    double labelHeight;
};

constexpr OutlineShape kOutlineShapes[] = {
    {L"rect", 600.0, 400.0, 180.0}, {L"square", 450.0, 450.0, 160.0}, {L"circle", 500.0, 500.0, 150.0}};

const OutlineShape& outlineShapeOf(const std::wstring& name)
{
    for (const auto& shape : kOutlineShapes)
        if (name == shape.name)
            return shape;
    throw std::runtime_error("no outline " + cad::toUtf8(name));
}

// The label's height: its default, or less so that it takes at most 70 % of
// the outline's width, as the text style measures it.
double labelHeightFor(const std::wstring& label, const OutlineShape& shape)
{
    // The advances add up to the label's width at text height 1, so dividing the permitted width
    // by them gives a height. For "rect" the permitted width is 0.7 * 600 = 420: a sum of 2.8
    // gives 150, while a sum of 2.0 would give 210 and is held at 180. A sum of zero takes the
    // default and avoids the division.
    const cad::FontModel& font = cad::FontModel::forFonts(L"txt.shx");
    double advance = 0.0;
    for (wchar_t c : label)
        advance += font.advance(static_cast<char32_t>(c)) * ContentDrawing::kWidthFactor;
    return advance <= 0.0 ? shape.labelHeight : std::min(shape.labelHeight, 0.7 * shape.width / advance);
}

// Without an outline the result is empty even if the symbol has a label, since the label is sized
// from the outline.
std::vector<FigureItem> outlineItems(const ContentSource::Symbol& symbol)
{
    std::vector<FigureItem> items;
    if (symbol.outline.empty())
        return items;
    const OutlineShape& shape = outlineShapeOf(symbol.outline);
    FigureItem outline;
    if (symbol.outline == L"circle") {
        outline.kind = FigureItem::Kind::circle;
        outline.points = {cad::Point2d(0.0, 0.0)};
        outline.radius = shape.width / 2;
    } else {
        // Half extents centre the outline on the base point: "rect" runs from -300 to 300 and from
        // -200 to 200.
        const double w = shape.width / 2, h = shape.height / 2;
        outline.kind = FigureItem::Kind::polyline;
        outline.points = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        outline.closed = true;
    }
    items.push_back(outline);
    if (!symbol.label.empty()) {
        FigureItem label;
        label.kind = FigureItem::Kind::text;
        label.text = symbol.label;
        label.points = {cad::Point2d(0.0, 0.0)};
        label.height = labelHeightFor(symbol.label, shape);
        label.align = L"mc";
        items.push_back(label);
    }
    return items;
}

// What a symbol looks like, as text: two symbols with the same signature
// cannot be told apart on a plan.
std::wstring symbolSignature(const std::vector<FigureItem>& items)
{
    // Label height, alignment and the closed flag are left out, so symbols that differ in nothing
    // else count as the same. The order of items matters, and numbers are compared with six
    // decimals, as std::to_wstring writes them.
    std::wstring out;
    for (const FigureItem& item : items) {
        out += std::to_wstring(static_cast<int>(item.kind)) + L":" + item.text + item.name + L"@";
        for (const auto& p : item.points)
            out += std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L";";
        out += std::to_wstring(item.radius) + L"/" + std::to_wstring(item.scale) + L"|";
    }
    return out;
}

} // namespace

SymbolLibrary::SymbolLibrary(const ContentSource& source)
{
    std::vector<CDeviceType> types;
    CDeviceTypeUtil::GetAllDeviceTypes(types);
    for (const CDeviceType& type : types) {
        const auto found = source.symbols().find(type.m_nCode);
        if (found == source.symbols().end())
            throw std::runtime_error("no symbol for the device type " + std::to_string(type.m_nCode));
        Entry entry;
        entry.typeCode = type.m_nCode;
        entry.typeName = type.m_strName;
        // Codes are grouped in blocks of 500 starting at 1: 500 gives (499 / 500) + 1 = 1, and 501
        // gives 2.
        entry.subSystem = (type.m_nCode - 1) / 500 + 1;
        entry.items = outlineItems(found->second);
        entry.items.insert(entry.items.end(), found->second.items.begin(), found->second.items.end());
        for (const Entry& other : entries_)
            if (other.subSystem == entry.subSystem && symbolSignature(other.items) == symbolSignature(entry.items))
                throw std::runtime_error("the device types " + std::to_string(other.typeCode) + " and " +
                                         std::to_string(entry.typeCode) + " share a symbol in one sub-system");
        // Taken before the push_back, the size is the position the entry is about to get.
        // Positions stay valid when the vector grows, where pointers would not.
        index_[entry.typeCode] = entries_.size();
        entries_.push_back(std::move(entry));
    }
}

const SymbolLibrary::Entry* SymbolLibrary::find(int typeCode) const
{
    const auto it = index_.find(typeCode);
    return it == index_.end() ? nullptr : &entries_[it->second];
}
