/*
 * Keeps what multilines are drawn from: elements with offset, color and linetype, along with
 * flags, a fill color and two end angles. addElement() and setElement() both place elements
 * through insert() by falling offset, so an index is a position in that order and can change with
 * an edit. The linetype ByLayer is held as a null id, and the DXF methods translate between the
 * two. DWG data is read purely by position, while DXF data is read by group code, with code 62
 * changing its meaning once code 71 has been seen.
 */
#include "host/database/entities/MlineStyle.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/SymbolTableRecord.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/ReadCounted.h"
#include "host/database/entities/RecordNames.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(MlineStyle, DbObject, L"MLINESTYLE", [] { return new MlineStyle(); })

namespace {


// Accepts 10 to 170 degrees, given in radians. The small margin lets the limits themselves pass
// after rounding in the conversion from degrees. NaN fails both comparisons and is refused.
bool isCapAngle(double angle) { return angle >= curvesupport::toRadians(10.0) - 1e-12 && angle <= curvesupport::toRadians(170.0) + 1e-12; }

bool isByLayerName(const std::wstring& name) { return symbolNamesEqual(name, L"ByLayer"); }

void writeColor(DwgFiler* filer, const Color& color)
{
    // All three parts are written whatever the method, so a color takes the same space each time
    // and readColor() can read it without branching.
    filer->writeUInt8(static_cast<std::uint8_t>(color.method()));
    filer->writeInt16(static_cast<std::int16_t>(color.colorIndex()));
    filer->writeUInt32(color.rgb24());
}

Color readColor(DwgFiler* filer)
{
    std::uint8_t method = 0;
    std::int16_t index = 0;
    std::uint32_t rgb = 0;
    filer->readUInt8(&method);
    filer->readInt16(&index);
    filer->readUInt32(&rgb);
    // The RGB value counts for byColor alone. Colors of other methods are rebuilt from their
    // index.
    return static_cast<Color::Method>(method) == Color::Method::byColor ? Color::fromRgb24(rgb) : Color::fromIndex(index);
}

} // namespace

MlineStyle::MlineStyle() : startAngle_(kPi / 2), endAngle_(kPi / 2)
{
    // Two elements half a unit either side of the reference line, with ends cut at 90 degrees.
    // Mline::look() falls back on these values when a multiline has no style it can open.
    elements_ = {{0.5, Color(), ObjectId()}, {-0.5, Color(), ObjectId()}};
}

Status MlineStyle::setName(const std::wstring& name)
{
    return curvesupport::setChecked(*this, !name.empty(), name_, name);
}

Status MlineStyle::setDescription(const std::wstring& description)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    description_ = description;
    return Status::ok;
}

Status MlineStyle::setFlag(int flag, bool on)
{
    return curvesupport::setFlagBits(*this, flags_, flag, on);
}

Status MlineStyle::setFillColor(const Color& color)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    fillColor_ = color;
    return Status::ok;
}

Status MlineStyle::setStartAngle(double angle)
{
    return curvesupport::setChecked(*this, isCapAngle(angle), startAngle_, angle);
}

Status MlineStyle::setEndAngle(double angle)
{
    return curvesupport::setChecked(*this, isCapAngle(angle), endAngle_, angle);
}

// Gives ByLayer a single form, the null id, so users of an element need to test for null only.
ObjectId MlineStyle::normalizedLinetype(ObjectId linetypeId)
{
    return isByLayerName(RecordNames::nameOf(linetypeId)) ? ObjectId() : linetypeId;
}

int MlineStyle::insert(const Element& element)
{
    // Finds the first element with a smaller offset and inserts before it, so equal offsets keep
    // their order of arrival. In {0.5, -0.5} a new 0 goes to index 1, and a second 0.5 also goes
    // to index 1, behind the first.
    const auto at = std::find_if(elements_.begin(), elements_.end(),
                                 [&](const Element& e) { return e.offset < element.offset; });
    const auto inserted = elements_.insert(at, element);
    return static_cast<int>(inserted - elements_.begin());
}

Status MlineStyle::addElement(int& index, double offset, const Color& color, ObjectId linetypeId)
{
    // A NaN offset would compare false with all others and break the ordering in insert(), so
    // values that are not finite are refused. index is set on success only.
    if (numElements() >= kMaxElements || !std::isfinite(offset))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    index = insert({offset, color, normalizedLinetype(linetypeId)});
    return Status::ok;
}

// The output arguments keep their values when the index is refused.
Status MlineStyle::getElementAt(int index, double& offset, Color& color, ObjectId& linetypeId) const
{
    if (index < 0 || index >= numElements())
        return Status::invalidIndex;
    const Element& e = elements_[static_cast<std::size_t>(index)];
    offset = e.offset;
    color = e.color;
    linetypeId = e.linetype;
    return Status::ok;
}

Status MlineStyle::setElement(int index, double offset, const Color& color, ObjectId linetypeId)
{
    if (index < 0 || index >= numElements())
        return Status::invalidIndex;
    if (!std::isfinite(offset))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The element is taken out and inserted again, because a new offset may belong elsewhere.
    // Changing index 0 of {0.5, -0.5} to -1 moves it to index 1, so the caller's index may then
    // name another element.
    elements_.erase(elements_.begin() + index);
    insert({offset, color, normalizedLinetype(linetypeId)});
    return Status::ok;
}

Status MlineStyle::removeElementAt(int index)
{
    if (index < 0 || index >= numElements())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The last element may go as well. Multilines of a style without elements then have no lines
    // to draw.
    elements_.erase(elements_.begin() + index);
    return Status::ok;
}

Status MlineStyle::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(name_);
    filer->writeString(description_);
    filer->writeInt32(flags_);
    writeColor(filer, fillColor_);
    filer->writeDouble(startAngle_);
    filer->writeDouble(endAngle_);
    filer->writeInt32(numElements());
    for (const Element& e : elements_) {
        filer->writeDouble(e.offset);
        writeColor(filer, e.color);
        filer->writeHardPointerId(e.linetype);
    }
    return filer->filerStatus();
}

Status MlineStyle::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    std::int32_t flags = 0;
    filer->readString(&name_);
    filer->readString(&description_);
    filer->readInt32(&flags);
    const Color fill = readColor(filer);
    filer->readDouble(&startAngle_);
    filer->readDouble(&endAngle_);
    // Elements, flags and fill color are held back until the list has been read, so a refused
    // count leaves the present ones in place.
    std::vector<Element> elements;
    const auto readElement = [&] {
        Element e{};
        filer->readDouble(&e.offset);
        e.color = readColor(filer);
        filer->readHardPointerId(&e.linetype);
        elements.push_back(e);
    };
    if (const Status s = readCounted(filer, readElement, kMaxElements); s != Status::ok)
        return s;
    flags_ = flags;
    fillColor_ = fill;
    elements_ = std::move(elements);
    return Status::ok;
}

Status MlineStyle::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = DbObject::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbMlineStyle");
    filer->writeString(2, name_);
    filer->writeInt16(70, static_cast<std::int16_t>(flags_));
    filer->writeString(3, description_);
    // The fill color must come before group 71, since element colors use code 62 too and
    // dxfInFields() tells them apart by that position.
    filer->writeInt16(62, static_cast<std::int16_t>(fillColor_.colorIndex()));
    // Angles are radians in memory and degrees in the file: kPi / 2 is written as 90.
    filer->writeDouble(51, curvesupport::toDegrees(startAngle_));
    filer->writeDouble(52, curvesupport::toDegrees(endAngle_));
    filer->writeInt16(71, static_cast<std::int16_t>(numElements()));
    for (const Element& e : elements_) {
        filer->writeDouble(49, e.offset);
        filer->writeInt16(62, static_cast<std::int16_t>(e.color.colorIndex()));
        filer->writeString(6, e.linetype.isNull() ? std::wstring(L"BYLAYER") : RecordNames::nameOf(e.linetype));
    }
    return filer->filerStatus();
}

Status MlineStyle::dxfInFields(DxfFiler* filer)
{
    if (const Status s = DbObject::dxfInFields(filer); s != Status::ok)
        return s;
    filer->atSubclassData(L"AcDbMlineStyle");
    const Database* db = RecordNames::databaseFor(filer, this);
    std::vector<Element> elements;
    bool inElements = false;
    TypedValue v;
    // The end of the object is tested before reading, so that no item of the next object is
    // consumed. A failed read ends the loop as well.
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 2: name_ = v.asText(); break;
        case 70: flags_ = v.asInt32(); break;
        case 3: description_ = v.asText(); break;
        // An angle outside the accepted range is skipped, and the style keeps the one it had.
        case 51: if (isCapAngle(curvesupport::toRadians(v.asReal()))) startAngle_ = curvesupport::toRadians(v.asReal()); break;
        case 52: if (isCapAngle(curvesupport::toRadians(v.asReal()))) endAngle_ = curvesupport::toRadians(v.asReal()); break;
        // Only the presence of the count matters: from here on code 62 colors an element. The
        // number of elements follows from the 49 groups.
        case 71: inElements = true; break;
        case 49:
            // Each offset opens a new element with default color and null linetype, which the 62
            // and 6 groups after it fill in. Offsets beyond kMaxElements are not stored.
            if (static_cast<int>(elements.size()) < kMaxElements)
                elements.push_back({v.asReal(), Color(), ObjectId()});
            break;
        case 62:
            if (!inElements)
                fillColor_ = Color::fromIndex(v.asInt32());
            else if (!elements.empty())
                elements.back().color = Color::fromIndex(v.asInt32());
            break;
        case 6:
            // ByLayer, or a missing database to look the name up in, leaves the null id in place.
            if (!elements.empty() && db && !isByLayerName(v.asText()))
                elements.back().linetype = RecordNames::find(db->linetypeTableId(), v.asText());
            break;
        default: break;
        }
    }
    // The list is replaced and not merged, so the two default elements do not survive reading.
    elements_ = std::move(elements);
    return filer->filerStatus();
}

} // namespace cad
