/*
 * Reads a DXF drawing into a Database, first by a quick way that relies on the header's handle
 * seed and the ENDSEC lines, then, if that does not hold, by a pass over every group into a fresh
 * database. Both ways share readSections, finish and applyHeader: sections come in a fixed order,
 * records are parsed into a Record, and makeObject turns one into an object of its class or a
 * proxy. The steps share cursor_, record_, tables_ and openBlocks_. Faults in the drawing travel
 * as Failure exceptions and end as a Status and message.
 */
#include "host/dxf/DxfFileReader.h"

#include "host/base/DrawingNumber.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Dictionary.h"
#include "host/database/DimStyleTable.h"
#include "host/database/DxfHostData.h"
#include "host/database/Entity.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/LinetypeTable.h"
#include "host/database/ProxyEntity.h"
#include "host/database/ProxyObject.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/TextStyleTable.h"
#include "host/database/UcsTable.h"
#include "host/database/ViewTable.h"
#include "host/database/ViewportTable.h"
#include "host/dxf/DxfFieldGroups.h"
#include "host/dxf/DxfFileBuffer.h"
#include "host/dxf/DxfHeaderVariables.h"
#include "host/dxf/DxfRecordCursor.h"
#include "host/dxf/DxfSectionIndex.h"
#include "host/dxf/DxfSectionScan.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/filer/MemoryFiler.h"
#include "host/filer/TypedValueFiling.h"
#include "host/platform/SessionSignals.h"

#include <algorithm>
#include <iterator>
#include <charconv>
#include <cmath>

namespace cad {

struct DxfFileReader::ClassInfo {
    std::wstring className;
    std::wstring appName;
    int proxyFlags = 0;
};

// One record after parseRecord has sorted its groups: identity, owner, links and extended data are
// taken out, and groups keeps the rest in file order. Making the object moves groups into a filer,
// so what is needed from them, such as the layer name, must be read before makeObject.
struct DxfFileReader::Record {
    std::string type;
    std::uint32_t position = 0;
    Handle handle;
    ObjectId owner;
    ObjectIdArray reactors;
    ObjectId xdict;
    ResBuf groups;
    // Kept apart from fields, since a record may carry the marker with no items after it, and
    // dwgInFields must still run for it.
    bool hasFields = false;
    FilerItems fields;
    ResBuf xdata;
};

// Thrown from deep in the read. readAfterScan turns it into the message and position, while
// readByEndLines takes it as the sign to read the file the other way.
class DxfFileReader::Failure {
public:
    std::uint32_t position;
    std::wstring message;
};

namespace {

// Bytes as characters of the same number: for messages and the ASCII names
// of structure; texts kept in the drawing go through the codec.
std::wstring widen(std::string_view s)
{
    // The step through unsigned char keeps bytes above 127 from turning negative where char is
    // signed: E9 becomes U+00E9.
    std::wstring out(s.size(), L'\0');
    std::transform(s.begin(), s.end(), out.begin(), [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    return out;
}

// The whole numbers a group takes: the signed and the unsigned range of its
// width, as some programs write unsigned values.
std::pair<std::int64_t, std::int64_t> wholeNumberRange(int code)
{
    // So a group of the int16 kind takes -32768 to 65535, and 65535 stays 65535 instead of
    // becoming -1.
    switch (dxfValueType(code)) {
    case DxfValueType::boolean: return {INT8_MIN, UINT8_MAX};
    case DxfValueType::int16: return {INT16_MIN, UINT16_MAX};
    case DxfValueType::int32: return {INT32_MIN, UINT32_MAX};
    default: return {INT64_MIN, INT64_MAX};
    }
}

bool isSubRecord(std::string_view type) { return type == "VERTEX" || type == "ATTRIB" || type == "SEQEND"; }

// The host class of a subclass marker: "AcDb" and the class name, but for
// the few whose drawing-file names differ.
std::wstring classOfSubclass(const std::wstring& marker)
{
    static const std::pair<const wchar_t*, const wchar_t*> kClasses[] = {
        {L"AcDb2dPolyline", L"Polyline2d"},       {L"AcDb3dPolyline", L"Polyline3d"},
        {L"AcDb2dVertex", L"Vertex2d"},           {L"AcDb3dPolylineVertex", L"Vertex3d"},
        {L"AcDb2LineAngularDimension", L"TwoLineAngularDimension"},
    };
    for (const auto& [m, cls] : kClasses)
        if (marker == m)
            return cls;
    return marker.starts_with(L"AcDb") ? marker.substr(4) : std::wstring();
}

// The same for files without subclass markers (before AC1012), by flags.
const wchar_t* classOfFlags(std::string_view type, std::int64_t flags)
{
    if (type == "POLYLINE")
        return (flags & 64) ? nullptr : (flags & 16) ? L"PolygonMesh" : (flags & 8) ? L"Polyline3d" : L"Polyline2d";
    return (flags & 128) ? nullptr : (flags & 64) ? L"PolygonMeshVertex" : (flags & 32) ? L"Vertex3d" : L"Vertex2d";
}

// Subclass markers of the entities of files before AC1012, which have none:
// the first marker follows the common groups, the second (when there is
// one) takes the listed groups, or every other one when the list is empty.
struct OldEntityForm {
    std::string_view type;
    const wchar_t* first;
    const wchar_t* second;
    std::initializer_list<int> secondCodes;
};

const OldEntityForm kOldEntityForms[] = {
    {"LINE", L"AcDbLine", nullptr, {}},          {"POINT", L"AcDbPoint", nullptr, {}},
    {"CIRCLE", L"AcDbCircle", nullptr, {}},      {"ARC", L"AcDbCircle", L"AcDbArc", {50, 51}},
    {"TEXT", L"AcDbText", L"AcDbText", {73}},    {"SOLID", L"AcDbTrace", nullptr, {}},
    {"TRACE", L"AcDbTrace", nullptr, {}},        {"3DFACE", L"AcDbFace", nullptr, {}},
    {"INSERT", L"AcDbBlockReference", nullptr, {}}, {"SHAPE", L"AcDbShape", nullptr, {}},
    {"VIEWPORT", L"AcDbViewport", nullptr, {}},
    {"ATTDEF", L"AcDbText", L"AcDbAttributeDefinition", {3, 2, 70, 73, 74, 280}},
    {"ATTRIB", L"AcDbText", L"AcDbAttribute", {2, 70, 73, 74, 280}},
};

bool isCommonEntityCode(int code)
{
    switch (code) {
    case 8: case 6: case 62: case 67: case 48: case 60: case 370: case 420: return true;
    default: return false;
    }
}

// Gives the groups of an entity of an old file the structure of AC1015.
void addSubclassMarkers(const std::string& type, ResBuf& groups)
{
    // Splits the groups three ways and joins them again: AcDbEntity with the common groups, the
    // first marker with its own groups, the second with the rest. An ARC with groups 8, 10, 40, 50
    // and 51 becomes AcDbEntity, 8, AcDbCircle, 10, 40, AcDbArc, 50, 51. Order inside each part is
    // kept. A type that is not listed gets the entity marker alone.
    const wchar_t* first = nullptr;
    const wchar_t* second = nullptr;
    std::initializer_list<int> secondCodes;
    std::int64_t flags = 0;
    if (const TypedValue* f = groups.find(70))
        flags = f->asInt();
    if (type == "POLYLINE") {
        first = (flags & 16) ? L"AcDbPolygonMesh" : (flags & 8) ? L"AcDb3dPolyline" : L"AcDb2dPolyline";
    } else if (type == "VERTEX") {
        first = L"AcDbVertex";
        second = (flags & 64) ? L"AcDbPolygonMeshVertex" : (flags & 32) ? L"AcDb3dPolylineVertex" : L"AcDb2dVertex";
    } else {
        for (const OldEntityForm& form : kOldEntityForms)
            if (form.type == type) {
                first = form.first;
                second = form.second;
                secondCodes = form.secondCodes;
            }
    }
    ResBuf common, own, later;
    for (const TypedValue& g : groups) {
        // An empty code list sends each group that is not common to the second marker. For a
        // VERTEX the two markers therefore stand side by side, with the position and flags after
        // the second.
        const bool toSecond = second && (secondCodes.size() == 0 ||
                                         std::find(secondCodes.begin(), secondCodes.end(), g.code()) != secondCodes.end());
        (isCommonEntityCode(g.code()) ? common : toSecond ? later : own).append(g);
    }
    ResBuf out{TypedValue(100, L"AcDbEntity")};
    out.append(common);
    if (first)
        out.append(TypedValue(100, first));
    out.append(own);
    if (second)
        out.append(TypedValue(100, second));
    out.append(later);
    groups = std::move(out);
}

struct TableKind {
    std::string_view name;
    const wchar_t* className;
};

// The index of a table here is its index in tables_, and other methods count on it: 0 for blocks,
// 1 for layers, 2 for linetypes, and the order in which setRootIds takes its arguments. A change
// of order here has to be made in those places as well.
constexpr TableKind kTables[] = {
    {"BLOCK_RECORD", L"BlockTable"}, {"LAYER", L"LayerTable"},     {"LTYPE", L"LinetypeTable"},
    {"STYLE", L"TextStyleTable"},    {"DIMSTYLE", L"DimStyleTable"}, {"VIEW", L"ViewTable"},
    {"VPORT", L"ViewportTable"},     {"APPID", L"RegAppTable"},     {"UCS", L"UcsTable"},
};

} // namespace

DxfFileReader::DxfFileReader(Database& db, SectionSearch search) : db_(db), search_(search) {}

DxfFileReader::~DxfFileReader() = default;

// Never returns, so callers such as integer need no value after it.
void DxfFileReader::fail(const DxfRawGroup& g, const std::wstring& message) const { throw Failure{g.position, message}; }

Status DxfFileReader::read(std::string_view text) { return readText(text); }

Status DxfFileReader::read(DxfFileBuffer& file)
{
    file_ = &file;
    const Status status = readText(file.bytes());
    file_ = nullptr;
    return status;
}

Status DxfFileReader::readText(std::string_view text)
{
    // A reader made for everyGroup does not try the quick way. That also ends the recursion below,
    // since the second reader is made so.
    if (search_ == SectionSearch::everyGroup)
        return readAfterScan(text);
    if (readByEndLines(text))
        return Status::ok;
    // What the quick read built goes with a database of its own, and the
    // file is read the sure way.
    Database sureDb(false, true);
    DxfFileReader sure(sureDb, SectionSearch::everyGroup);
    Status status = Status::ok;
    // Pages released during the quick read now hold zeros, and restore maps a new buffer, so text
    // must not be used for a file: the second reader takes its bytes from the buffer again. A text
    // given by the caller was never released and can be read as it is.
    if (!file_)
        status = sure.read(text);
    else if (file_->restore() == Status::ok)
        status = sure.read(*file_);
    else {
        message_ = L"the file could not be read again";
        return Status::fileAccessErr;
    }
    // Done whatever the status is, so db_ holds what the second reader made even after a failure,
    // and nothing of the quick read.
    db_.swapContents(sureDb);
    message_ = sure.message_;
    errorPosition_ = sure.errorPosition_;
    return status;
}

Status DxfFileReader::readAfterScan(std::string_view text)
{
    // cursor_ points to this local, so it is set back to null on both paths before the function
    // returns. The order of the calls matters: scanFile supplies the sections, the codec and the
    // handle seed that readSections needs, and applyHeader comes last, when the file's objects
    // have been read and linked.
    DxfRecordCursor cursor(text);
    cursor_ = &cursor;
    Status status = Status::ok;
    try {
        scanFile(text);
        readSections();
        finish();
        applyHeader();
    } catch (const Failure& f) {
        errorPosition_ = f.position;
        message_ = cursor.tokenizer().where(f.position) + L": " + f.message;
        status = Status::dxfReadAborted;
    }
    cursor_ = nullptr;
    return status;
}

// False gives no verdict on the file: a missing layout, a fault on the way or a seed that did not
// hold all lead readText to the second read, which finds the message if there is one. So no
// message is set here.
bool DxfFileReader::readByEndLines(std::string_view text)
{
    DxfSectionIndex index;
    if (!index.find(text) || !startFromHeader(text))
        return false;
    sections_ = index.sections();
    DxfRecordCursor cursor(text);
    cursor_ = &cursor;
    bool held = true;
    try {
        readSections();
        finish();
        held = seedHeld();
        if (held)
            applyHeader();
    } catch (const Failure&) {
        held = false;
    }
    cursor_ = nullptr;
    return held;
}

bool DxfFileReader::startFromHeader(std::string_view text)
{
    DxfSectionScan header;
    if (!header.scanFirstSection(text))
        return false;
    codec_ = std::make_unique<DxfTextCodec>(header.acadVersion(), header.codePage());
    // The previous seed is kept because seedHeld needs it, and seed_ is read back rather than
    // taken from the header, so the later comparison uses the value the database holds.
    seedBefore_ = db_.handseed();
    db_.setHandseed(dxfHandle(header.handseed()));
    seed_ = db_.handseed();
    return true;
}

// With a largest handle of 2F (hexadecimal) and no higher seed before, a header seed of 30 holds
// at once, as 2F + 1 = 30. A header seed of 40 would number the reader's own objects from 40 where
// the sure way starts at 30; it holds only if the seed still stands at 40 after the read.
bool DxfFileReader::seedHeld() const
{
    // The sure way starts from the largest handle; the objects the read
    // made took the same handles when the seed was that one, and none
    // when the seed never moved.
    // (A handle of the file at or above the seed moves it as well.)
    return std::max(seedBefore_, Handle(largestHandle_ + 1)) == seed_ || db_.handseed() == seed_;
}

bool DxfFileReader::nextRecord()
{
    // A large drawing takes a while: a signal meanwhile keeps the other
    // drawings' work now.
    SessionSignals::checkpoint();
    // Taken before the record is read, so it names where the record starts: leaveSection compares
    // it with the ENDSEC found by the layout, and releaseReadBytes frees what lies before it.
    recordOffset_ = cursor_->mark().offset;
    if (cursor_->next(record_)) {
        noteHandles();
        return true;
    }
    // next is false both at the end of the text and on a fault; only the tokenizer tells them
    // apart.
    const DxfTokenizer& tokenizer = cursor_->tokenizer();
    if (tokenizer.failed())
        throw Failure{tokenizer.errorPosition(), tokenizer.errorMessage()};
    return false;
}

void DxfFileReader::noteHandles()
{
    // Objects the reader makes (layers a file names but lacks ...) take
    // handles above every handle of the file. Handles (and $HANDSEED) past
    // half the range would leave too few for them.
    constexpr std::uint64_t kHandleLimit = std::uint64_t{1} << 63;
    for (std::size_t i = 0; i < record_.size(); ++i) {
        const DxfRawGroup& g = record_[i];
        if (g.code != 5 && g.code != 105)
            continue;
        const std::uint64_t handle = dxfHandle(g.value).value();
        if (handle >= kHandleLimit)
            fail(g, L"the handle " + widen(dxfTrimmed(g.value)) + L" is too large");
        // A value right after a group 9 belongs to a header variable such as $HANDSEED. It must
        // keep the limit above but is no object's handle, so it does not raise largestHandle_.
        if (i == 0 || record_[i - 1].code != 9)
            largestHandle_ = std::max(largestHandle_, handle);
    }
}

// A section ends at its ENDSEC; one the file ends in is a fault its layout
// finds (leaveSection).
bool DxfFileReader::nextInSection() { return nextRecord() && !recordIs("ENDSEC"); }

void DxfFileReader::releaseReadBytes()
{
    constexpr std::size_t kReleaseStep = std::size_t{2} << 20;
    // Works in steps of 2 MiB, sparing a system call for each record. The release stops at the
    // start of the current record, whose values may still point into the buffer. For a text given
    // by the caller there is no file_ and nothing is released.
    if (file_ && recordOffset_ >= releasedTo_ + kReleaseStep) {
        file_->release(releasedTo_, recordOffset_);
        releasedTo_ = recordOffset_;
    }
}

bool DxfFileReader::recordIs(std::string_view name) const
{
    return record_.front().code == 0 && dxfTrimmed(record_.front().value) == name;
}

std::wstring DxfFileReader::text(const DxfRawGroup& g) const { return codec_->decode(g.value); }

double DxfFileReader::real(const DxfRawGroup& g) const
{
    std::string_view t = dxfTrimmed(g.value);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    double d = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    const bool whole = end == t.data() + t.size() && !t.empty();
    // Out of range with a negative exponent is a number too small, not too large.
    const bool overflows = ec == std::errc::result_out_of_range && t.find("e-") == std::string_view::npos &&
                           t.find("E-") == std::string_view::npos;
    // Both "1e400", which no double holds, and "1e200", which one does, are reported as too large.
    // "1e-400" is out of range as well, but falls through to the message below, as does "12abc",
    // where parsing stops early.
    const bool tooLarge = whole && (overflows || (ec == std::errc() && std::isfinite(d) && !isDrawingNumber(d)));
    if (tooLarge)
        fail(g, L"group " + std::to_wstring(g.code) + L" holds " + widen(t.substr(0, 40)) +
                    L", beyond the largest number a drawing holds (1e100)");
    if (ec != std::errc() || !whole || !std::isfinite(d))
        fail(g, L"group " + std::to_wstring(g.code) + L" needs a number, not \"" + widen(t.substr(0, 40)) + L"\"");
    return d;
}

std::int64_t DxfFileReader::integer(const DxfRawGroup& g) const
{
    const auto [low, high] = wholeNumberRange(g.code);
    std::string_view t = dxfTrimmed(g.value);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    std::int64_t i = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
    const bool whole = ec == std::errc() && end == t.data() + t.size() && !t.empty();
    if (whole && i >= low && i <= high)
        return i;
    if (!whole && ec != std::errc::result_out_of_range) {
        // Some programs write whole numbers as reals.
        const double d = real(g);
        // A group of the int16 kind that holds "3.0" gives 3, and a fraction is cut off: "2.7"
        // gives 2. A whole number out of range, such as 70000, does not get here. For 64 bits,
        // high + 1.0 is 2^63 as a double, so the strict comparison keeps the cast within range.
        if (d >= static_cast<double>(low) && d < static_cast<double>(high) + 1.0)
            return static_cast<std::int64_t>(d);
    }
    fail(g, L"group " + std::to_wstring(g.code) + L" needs a whole number from " + std::to_wstring(low) + L" to " +
                std::to_wstring(high) + L", not \"" + widen(t.substr(0, 40)) + L"\"");
}

ObjectId DxfFileReader::idOf(std::string_view handleText)
{
    // A null handle gives a null id. Otherwise the id is asked for by handle without opening the
    // object, which may stand later in the file.
    const Handle h = dxfHandle(handleText);
    ObjectId id;
    if (!h.isNull())
        db_.getObjectId(id, true, h);
    return id;
}

// Takes i by reference because a point uses up to three groups: i is left on the last group used,
// and the caller's loop steps on from there.
TypedValue DxfFileReader::value(std::size_t& i)
{
    const DxfRawGroup& g = record_[i];
    switch (dxfValueType(g.code)) {
    case DxfValueType::text:
    case DxfValueType::invalid: codec_->decodeTo(g.value, decoded_); return TypedValue(g.code, decoded_);
    case DxfValueType::handle: codec_->decodeTo(dxfTrimmed(g.value), decoded_); return TypedValue(g.code, decoded_);
    case DxfValueType::real: return TypedValue(g.code, real(g));
    case DxfValueType::objectId: return TypedValue(g.code, idOf(g.value));
    case DxfValueType::binary: {
        const std::string_view hex = dxfTrimmed(g.value);
        ByteArray bytes;
        bytes.reserve(hex.size() / 2);
        for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
            unsigned byte = 0;
            // from_chars may stop after one digit, so the end is checked: "4G" would otherwise
            // pass as 4.
            const auto [end, ec] = std::from_chars(hex.data() + k, hex.data() + k + 2, byte, 16);
            if (ec != std::errc() || end != hex.data() + k + 2)
                fail(g, L"group " + std::to_wstring(g.code) + L" needs hexadecimal bytes");
            bytes.push_back(static_cast<std::uint8_t>(byte));
        }
        return TypedValue(g.code, std::move(bytes));
    }
    case DxfValueType::point: {
        // Groups 10, 20 and 30 in a row make a Point3d, 10 and 20 a Point2d. A missing Y counts as
        // 0, and a Z directly after X is still taken, so 10 and 30 give (x, 0, z).
        const double x = real(g);
        double y = 0.0;
        if (i + 1 < record_.size() && record_[i + 1].code == g.code + 10)
            y = real(record_[++i]);
        if (i + 1 < record_.size() && record_[i + 1].code == g.code + 20) {
            const double z = real(record_[++i]);
            return TypedValue(g.code, Point3d(x, y, z));
        }
        return TypedValue(g.code, Point2d(x, y));
    }
    default: return TypedValue(g.code, integer(g));
    }
}

// Sorts the groups of the current record. The handle is taken at its first occurrence, the owner
// and the 102 blocks only before the object's own data starts, and group 1001 opens extended data,
// which runs to the end of the record. What is left goes to groups in file order.
DxfFileReader::Record DxfFileReader::parseRecord()
{
    Record rec;
    const std::size_t end = record_.size();
    // Record names are written as they are read, so they must be plain
    // ASCII, and they keep their case: an "ENdSEC" written as "ENDSEC"
    // would close its section.
    rec.type = dxfTrimmed(record_.front().value);
    rec.position = record_.front().position;
    if (rec.type.empty() || !std::all_of(rec.type.begin(), rec.type.end(), [](char c) { return c > ' ' && c < 0x7F; }))
        fail(record_.front(), L"\"" + widen(rec.type.substr(0, 40)) + L"\" is not a record name");
    rec.groups.items().reserve(end);
    // DIMSTYLE records carry their handle in group 105, so a 5 there stays among the groups.
    const int handleCode = rec.type == "DIMSTYLE" ? 105 : 5;
    // inData turns true at the first kept group other than a 102. From then on a 330 is a pointer
    // of the object and a 102 is part of its data, so both stay among the groups.
    bool ownerTaken = false, inData = false;
    std::size_t fieldsAt = 0;
    for (std::size_t i = 1; i < end; ++i) {
        const DxfRawGroup& g = record_[i];
        if (g.code == handleCode && rec.handle.isNull()) {
            rec.handle = dxfHandle(g.value);
            continue;
        }
        if (g.code == 102 && !inData) {
            const std::string_view tag = dxfTrimmed(g.value);
            if (tag == "{ACAD_REACTORS" || tag == "{ACAD_XDICTIONARY") {
                // Starts behind the opening tag and stops on the closing brace, which the outer
                // loop then steps over. With no closing brace the block runs to the record's end.
                for (++i; i < end && !(record_[i].code == 102 && dxfTrimmed(record_[i].value) == "}"); ++i) {
                    if (tag == "{ACAD_XDICTIONARY")
                        rec.xdict = idOf(record_[i].value);
                    else if (const ObjectId id = idOf(record_[i].value); !id.isNull())
                        rec.reactors.push_back(id);
                }
                continue;
            }
        }
        if (g.code == 330 && !inData && !ownerTaken) {
            rec.owner = idOf(g.value);
            ownerTaken = true;
            continue;
        }
        if (g.code == 1001) {
            // Extended data to the end; the host's own chain belongs to the object's groups.
            ResBuf* target = &rec.xdata;
            // Each 1001 switches the target for the values after it, so the host's chain ends up
            // in groups and the others in xdata, whatever order they come in.
            for (; i < end; ++i) {
                if (record_[i].code < 1000)
                    fail(record_[i], L"group " + std::to_wstring(record_[i].code) + L" cannot follow extended data (1001)");
                TypedValue v = value(i);
                if (v.code() == 1001)
                    target = v.asText() == DxfHostData::kAppName ? &rec.groups : &rec.xdata;
                target->items().push_back(std::move(v));
            }
            break;
        }
        if (g.code != 102)
            inData = true;
        TypedValue v = value(i);
        if (v.code() == 100 && v.asText() == DxfFieldGroups::kSubclassMarker && !rec.hasFields) {
            rec.hasFields = true;
            fieldsAt = rec.groups.size();
        }
        rec.groups.items().push_back(std::move(v));
    }
    if (rec.hasFields) {
        // The field groups run from the marker to the host's own 1001 chain, if one was added, or
        // to the end. fromGroups starts at 1 to skip the marker. The range is then erased, so
        // dxfInFields does not see the fields, which dwgInFields reads.
        std::size_t fieldsEnd = fieldsAt + 1;
        while (fieldsEnd < rec.groups.size() && rec.groups[fieldsEnd].code() != 1001)
            ++fieldsEnd;
        // The groups are moved, not copied: they leave the record next.
        const ResBuf fieldGroups(ResBuf::Items(std::make_move_iterator(rec.groups.begin() + static_cast<long>(fieldsAt)),
                                               std::make_move_iterator(rec.groups.begin() + static_cast<long>(fieldsEnd))));
        if (!DxfFieldGroups::fromGroups(fieldGroups, 1, rec.fields))
            throw Failure{rec.position, L"the typed field groups of this " + widen(rec.type) + L" are damaged"};
        rec.groups.items().erase(rec.groups.begin() + static_cast<long>(fieldsAt),
                                 rec.groups.begin() + static_cast<long>(fieldsEnd));
    }
    return rec;
}

void DxfFileReader::scanFile(std::string_view text)
{
    DxfSectionScan scan;
    if (!scan.scan(text))
        throw Failure{scan.errorPosition(), scan.errorMessage()};
    sections_ = scan.sections();
    codec_ = std::make_unique<DxfTextCodec>(scan.acadVersion(), scan.codePage());
    // One above the largest handle of the file, so an object the reader makes on its own cannot
    // take a handle that a later record brings.
    db_.setHandseed(Handle(scan.largestHandle() + 1));
}

void DxfFileReader::enterSection(const DxfSectionScan::Section& section)
{
    cursor_->seek(section.mark);
    // Sections are not read in file order, so the release point is set anew to this section's
    // start.
    releasedTo_ = section.mark.offset;
    // This loads the SECTION record itself: group 0, the name in group 2, and for the header also
    // the variables that follow, which is why readHeader starts at index 2.
    nextRecord();
}

void DxfFileReader::leaveSection(const DxfSectionScan::Section& section)
{
    // The reading must stop at the very ENDSEC the layout named. In the quick way this catches a
    // layout that does not fit the records, and the fault then leads to the second read.
    if (record_.empty() || !recordIs("ENDSEC") || recordOffset_ != section.end)
        throw Failure{section.mark.line + 1, L"the " + widen(section.name) + L" section does not end at its ENDSEC"};
}

void DxfFileReader::readSections()
{
    // Objects come before the entities that point to them (multiline styles,
    // image definitions ...), so entities find them when they read.
    static constexpr std::string_view kOrder[] = {"HEADER", "CLASSES", "TABLES", "OBJECTS", "BLOCKS", "ENTITIES"};
    for (const std::string_view wanted : kOrder)
        for (const DxfSectionScan::Section& section : sections_) {
            if (section.name != wanted)
                continue;
            enterSection(section);
            readSection(section);
            leaveSection(section);
        }
    // The pass over every group has read the groups of the other sections
    // (THUMBNAILIMAGE ...); a layout of ENDSEC lines has not.
    if (search_ == SectionSearch::byEndLines)
        for (const DxfSectionScan::Section& section : sections_)
            if (std::find(std::begin(kOrder), std::end(kOrder), section.name) == std::end(kOrder)) {
                // These records are read only to note their handles and meet their faults; no
                // objects are made from them.
                enterSection(section);
                while (nextInSection())
                    continue;
                leaveSection(section);
            }
}

void DxfFileReader::readSection(const DxfSectionScan::Section& section)
{
    if (section.name == "HEADER") {
        readHeader();
        return;
    }
    // Records begin with group 0; anything else would become a record
    // named by the value of whatever group stands first.
    if (record_.size() > 2)
        fail(record_[2], L"the " + widen(section.name) + L" section must begin with a group 0, not " +
                             std::to_wstring(record_[2].code));
    if (section.name == "CLASSES")
        readClasses();
    else if (section.name == "TABLES")
        readTables();
    else if (section.name == "OBJECTS")
        readObjects();
    else
        readEntities(section.name == "BLOCKS");
}

void DxfFileReader::readHeader()
{
    // The variables follow the section's name, up to its ENDSEC.
    std::wstring name;
    // Skips the SECTION group and the name. Values go to the variable named last, also across
    // records, and a variable that comes twice keeps its last values, as its list is cleared.
    // Groups before the first name are passed over.
    std::size_t i = 2;
    do {
        for (; i < record_.size(); ++i) {
            if (record_[i].code == 9) {
                name = codec_->decode(dxfTrimmed(record_[i].value));
                header_[name].clear();
            } else if (!name.empty()) {
                header_[name].append(value(i));
            }
        }
        i = 0;
    } while (nextInSection());
}

void DxfFileReader::readClasses()
{
    while (nextInSection()) {
        ClassInfo info;
        std::string dxfName;
        for (std::size_t k = 1; k < record_.size(); ++k) {
            const DxfRawGroup& g = record_[k];
            switch (g.code) {
            case 1: dxfName = dxfTrimmed(g.value); break;
            case 2: info.className = text(g); break;
            case 3: info.appName = text(g); break;
            case 90: info.proxyFlags = static_cast<int>(integer(g)); break;
            default: break;
            }
        }
        if (!dxfName.empty())
            classes_[dxfName] = info;
    }
}

void DxfFileReader::readTables()
{
    while (nextInSection()) {
        if (dxfTrimmed(record_.front().value) != "TABLE")
            fail(record_.front(), L"a TABLE was expected here");
        readTable();
    }
}

void DxfFileReader::readTable()
{
    // A copy, because nextInSection replaces record_: a missing ENDTAB is then reported at the
    // TABLE that lacks it.
    const DxfRawGroup headGroup = record_.front();
    Record head = parseRecord();
    const TypedValue* nameGroup = head.groups.find(2);
    const std::string name = nameGroup ? dxfUpperName(std::string(nameGroup->asText().begin(), nameGroup->asText().end())) : "";
    auto tableEnds = [&] {
        if (!nextInSection())
            fail(headGroup, L"the table " + widen(name) + L" has no ENDTAB");
        return dxfTrimmed(record_.front().value) == "ENDTAB";
    };
    const auto kind = std::find_if(std::begin(kTables), std::end(kTables), [&](const TableKind& k) { return k.name == name; });
    if (kind == std::end(kTables)) {
        // A table the host does not know is passed over.
        while (!tableEnds())
            continue;
        return;
    }
    ObjectId& tableId = tables_[kind - std::begin(kTables)];
    // The records of a second table would be kept but never written.
    if (!tableId.isNull())
        fail(headGroup, L"the " + widen(name) + L" table comes twice");
    auto* table = SymbolTable::cast(RxClass::find(kind->className)->create());
    // When the handle is already in use, the table is added again without it, so its records are
    // not lost.
    if (db_.addObject(table, tableId, ObjectId(), head.handle) == Status::duplicateKey)
        db_.addObject(table, tableId);
    setCommonData(table, head);
    while (!tableEnds()) {
        Record rec = parseRecord();
        auto* record = SymbolTableRecord::cast(table->recordClass()->create());
        MemoryDxfFiler filer(std::move(rec.groups), &db_);
        record->dxfInFields(&filer);
        ObjectId id;
        // A record the table refuses is deleted here, as nothing else owns it; the rest of the
        // table is still read.
        if (table->addFromFile(id, record, rec.handle) != Status::ok) {
            delete record;
            continue;
        }
        setCommonData(record, rec);
        record->close();
    }
    table->close();
    // Later records and entities look names up in the tables read so far.
    db_.setRootIds(tables_[0], tables_[1], tables_[2], tables_[3], tables_[4], tables_[5], tables_[6], tables_[7],
                   tables_[8], nod_);
}

BlockTableRecord* DxfFileReader::openBlock(ObjectId id)
{
    // Blocks stay open for writing between entities and are found here again, which spares an open
    // and close for each entity. closeBlocks ends this once the entities are read.
    auto it = openBlocks_.find(id);
    if (it != openBlocks_.end())
        return it->second;
    BlockTableRecord* block = nullptr;
    if (openObject(block, id, OpenMode::forWrite) != Status::ok)
        return nullptr;
    openBlocks_[id] = block;
    return block;
}

void DxfFileReader::closeBlocks()
{
    for (auto& [id, block] : openBlocks_)
        block->close();
    openBlocks_.clear();
}

void DxfFileReader::createBlocksOfOldFiles()
{
    // Files without a BLOCK_RECORD table name their blocks only in BLOCKS.
    const DxfRecordCursor::Mark start = cursor_->mark();
    // Creates the named blocks before entities are read, so an insert can find a block defined
    // further down. Going back to the mark makes readEntities read the same records again, and
    // blockFor then finds the blocks by name.
    while (nextInSection())
        if (dxfTrimmed(record_.front().value) == "BLOCK")
            blockFor(parseRecord());
    cursor_->seek(start);
}

// Finds the block by its owner handle, else by name, and makes it when the name is new. Null comes
// back for a nameless record or a refused block; addEntity then drops the entities that follow.
BlockTableRecord* DxfFileReader::blockFor(const Record& blockBegin)
{
    if (BlockTableRecord::cast(blockBegin.owner.object()))
        return openBlock(blockBegin.owner);
    const TypedValue* nameGroup = blockBegin.groups.find(2);
    const std::wstring name = nameGroup ? nameGroup->asText() : std::wstring();
    if (name.empty())
        return nullptr;
    if (tables_[0].isNull()) {
        auto* table = new BlockTable();
        db_.addObject(table, tables_[0]);
        table->close();
    }
    auto* table = BlockTable::cast(tables_[0].object());
    ObjectId id = table->getAt(name);
    if (id.isNull()) {
        auto* block = new BlockTableRecord();
        block->setName(name);
        if (table->addFromFile(id, block, Handle()) != Status::ok) {
            delete block;
            return nullptr;
        }
        block->close();
    }
    return openBlock(id);
}

void DxfFileReader::ensureLayer(const Record& rec)
{
    const TypedValue* layer = rec.groups.find(8);
    auto* table = LayerTable::cast(tables_[1].object());
    // Entities mostly follow others of their layer.
    if (!layer || layer->asText().empty() || !table || layer->asText() == knownLayer_)
        return;
    if (table->has(layer->asText())) {
        knownLayer_ = layer->asText();
        return;
    }
    auto* record = new LayerTableRecord();
    record->setName(layer->asText());
    ObjectId id;
    if (table->addFromFile(id, record, Handle()) == Status::ok)
        record->close();
    else
        delete record;
}

const RxClass* DxfFileReader::classFor(const Record& rec, bool entity)
{
    // Null makes the caller keep the record as a proxy: the class is unknown or cannot create
    // objects.
    const RxClass* cls = classOf(rec);
    if (!cls || !cls->hasFactory())
        return nullptr;
    // A known class in the wrong section is a damaged file, not an unknown
    // record to keep as a proxy.
    const bool isEntity = cls->isDerivedFrom(Entity::desc());
    if (isEntity != entity || cls->isDerivedFrom(SymbolTableRecord::desc()) || cls->isDerivedFrom(SymbolTable::desc()))
        throw Failure{rec.position, L"a " + widen(rec.type) + L" record (" + cls->name() +
                                        (entity ? L") is not an entity" : L") is not an object of the OBJECTS section")};
    return cls;
}

const RxClass* DxfFileReader::classOf(const Record& rec)
{
    if (classesByDxfName_.empty())
        for (RxClass* cls : RxClass::allClasses())
            if (cls->isHostClass() && cls->hasFactory() && !cls->dxfName().empty())
                classesByDxfName_[std::string(cls->dxfName().begin(), cls->dxfName().end())].push_back(cls);
    // Several host classes may share a drawing-file name (INSERT, POLYLINE,
    // VERTEX, DIMENSION): the record's subclass markers tell which.
    if (auto shared = classesByDxfName_.find(rec.type); shared != classesByDxfName_.end() && shared->second.size() > 1) {
        bool markers = false;
        // Goes from the last marker back, as markers run from base to derived class: AcDbEntity,
        // AcDbVertex, AcDb2dVertex is matched as Vertex2d first.
        for (auto g = rec.groups.items().rbegin(); g != rec.groups.items().rend(); ++g) {
            if (g->code() != 100)
                continue;
            markers = true;
            for (const RxClass* cls : shared->second)
                if (cls->name() == classOfSubclass(g->asText()))
                    return cls;
        }
        if (!markers && (rec.type == "POLYLINE" || rec.type == "VERTEX")) {
            const TypedValue* flags = rec.groups.find(70);
            const wchar_t* name = classOfFlags(rec.type, flags ? flags->asInt() : 0);
            return name ? RxClass::find(name) : nullptr;
        }
    }
    // The answer depends on the record name alone from here on, so it can be cached, null
    // included.
    auto cached = classCache_.find(rec.type);
    if (cached != classCache_.end())
        return cached->second;
    const RxClass* cls = nullptr;
    // An application's class named in CLASSES goes first. Host classes are passed over here, so
    // such an entry cannot redirect a record to one.
    if (auto info = classes_.find(rec.type); info != classes_.end())
        if (const RxClass* named = RxClass::find(info->second.className); named && !named->isHostClass())
            cls = named;
    if (!cls && rec.type != "ACAD_PROXY_ENTITY" && rec.type != "ACAD_PROXY_OBJECT")
        cls = RxClass::findByDxfName(widen(rec.type));
    classCache_[rec.type] = cls;
    return cls;
}

DbObject* DxfFileReader::makeObject(Record& rec, bool entity)
{
    DbObject* obj = makeObjectOfClass(rec, entity);
    // Entities of a drawing always have a linetype; files leave ByLayer out.
    if (auto* e = Entity::cast(obj); e && e->linetypeId().isNull()) {
        if (auto* linetypes = SymbolTable::cast(tables_[2].object()); linetypes && byLayerLinetype_.isNull())
            byLayerLinetype_ = linetypes->getAt(L"ByLayer");
        if (!byLayerLinetype_.isNull())
            e->setLinetype(byLayerLinetype_);
    }
    return obj;
}

DbObject* DxfFileReader::makeObjectOfClass(Record& rec, bool entity)
{
    auto isMarker = [](const TypedValue& g) { return g.code() == 100; };
    auto isEntityMarker = [](const TypedValue& g) { return g.code() == 100 && g.asText() == L"AcDbEntity"; };
    if (entity && std::none_of(rec.groups.begin(), rec.groups.end(), isMarker))
        addSubclassMarkers(rec.type, rec.groups); // files before AC1012
    else if (entity && std::none_of(rec.groups.begin(), rec.groups.end(), isEntityMarker))
        // The common groups come first; without their marker they would
        // stay among the record's own groups beside those written for them.
        rec.groups.items().insert(rec.groups.items().begin(), TypedValue(100, L"AcDbEntity"));
    const RxClass* cls = classFor(rec, entity);
    // An object that fails to read is not lost: readObjectOfClass has put the groups back, and
    // they go into a proxy instead.
    if (cls)
        if (DbObject* obj = readObjectOfClass(*cls, rec))
            return obj;
    ProxyData data;
    data.dxfName = widen(rec.type);
    data.className = cls ? cls->name() : data.dxfName;
    if (auto info = classes_.find(rec.type); info != classes_.end()) {
        data.className = info->second.className;
        data.appName = info->second.appName;
        data.proxyFlags = info->second.proxyFlags;
    }
    data.fields = rec.fields;
    DbObject* proxy = entity ? static_cast<DbObject*>(new ProxyEntity(std::move(data)))
                             : static_cast<DbObject*>(new ProxyObject(std::move(data)));
    MemoryDxfFiler filer(std::move(rec.groups), &db_);
    proxy->dxfInFields(&filer);
    return proxy;
}

DbObject* DxfFileReader::readObjectOfClass(const RxClass& cls, Record& rec)
{
    RxObject* created = cls.create();
    auto* obj = DbObject::cast(created);
    if (!obj) {
        delete created;
        return nullptr;
    }
    MemoryDxfFiler filer(std::move(rec.groups), &db_);
    Status s = obj->dxfInFields(&filer);
    // The typed fields come second, after the plain groups, and only when the marker was there; an
    // object without them is complete after dxfInFields.
    if (s == Status::ok && rec.hasFields) {
        MemoryFiler fields(rec.fields, FilerType::file, &db_);
        s = obj->dwgInFields(&fields);
    }
    if (s == Status::ok)
        return obj;
    // Hands the groups back before the filer goes away, for the proxy the caller makes next.
    rec.groups = std::move(filer.groups());
    delete obj;
    return nullptr;
}

void DxfFileReader::setCommonData(DbObject* obj, const Record& rec)
{
    if (rec.xdata.empty() && rec.xdict.isNull() && rec.reactors.empty())
        return;
    std::vector<std::pair<std::wstring, ResBuf::Items>> chains;
    for (const TypedValue& v : rec.xdata) {
        // A 1001 opens a chain and the values after it belong to it; values before the first name
        // have no application and are left out. The groups 1001 A, 1070 5, 1001 B give A with one
        // value and B with none.
        if (v.code() == 1001)
            chains.emplace_back(v.asText(), ResBuf::Items());
        else if (!chains.empty())
            chains.back().second.push_back(v);
    }
    // The common data of an object is filed the same way by every object:
    // its chains, its extension dictionary and its persistent reactors.
    MemoryFiler filer(FilerType::idFiler, &db_);
    // The sequence must match what DbObject::dwgInFields reads: the count of chains, each with its
    // name and values, then the dictionary, the count of reactors and their ids. A null dictionary
    // is written too, to keep the places.
    filer.writeInt32(static_cast<std::int32_t>(chains.size()));
    for (const auto& [app, items] : chains) {
        xdataApps_.insert(app);
        filer.writeString(app);
        writeTypedValues(&filer, items);
    }
    filer.writeHardOwnershipId(rec.xdict);
    filer.writeInt32(static_cast<std::int32_t>(rec.reactors.size()));
    for (const ObjectId& id : rec.reactors)
        filer.writeSoftPointerId(id);
    filer.rewind();
    // The qualified call runs the base class's reading alone. A virtual call could go on to the
    // fields of the object's own class, which are not in this filer.
    obj->DbObject::dwgInFields(&filer);
}

ObjectId DxfFileReader::addEntity(Record& rec, BlockTableRecord* owner)
{
    ensureLayer(rec);
    auto* entity = Entity::cast(makeObject(rec, true));
    ObjectId id;
    // Without a block, or when the block refuses it, the entity is deleted here. The null id then
    // leaves readEntities without a parent, so its vertices or attributes are skipped as strays.
    if (!owner || owner->appendEntityFromFile(id, entity, rec.handle) != Status::ok) {
        delete entity;
        return ObjectId();
    }
    setCommonData(entity, rec);
    return id;
}

void DxfFileReader::readEntities(bool blocks)
{
    if (tables_[1].isNull()) {
        // A file without tables (older versions may leave them out) gets the
        // standard ones before its entities name layers and linetypes.
        db_.completeStandardObjects();
        const ObjectId ids[] = {db_.blockTableId(), db_.layerTableId(), db_.linetypeTableId(),
                                db_.textStyleTableId(), db_.dimStyleTableId(), db_.viewTableId(),
                                db_.viewportTableId(), db_.regAppTableId(), db_.ucsTableId()};
        std::copy(std::begin(ids), std::end(ids), tables_);
        nod_ = db_.namedObjectsDictionaryId();
    }
    if (blocks && tables_[0].isNull())
        createBlocksOfOldFiles();
    BlockTableRecord* block = nullptr;
    Handle blockBegin;
    Entity* parent = nullptr;
    // The last entity stays open as parent, so that the vertices, attributes and SEQEND after it
    // can be added. The next record of another kind closes it.
    auto closeParent = [&] {
        if (parent)
            parent->close();
        parent = nullptr;
    };
    while (nextInSection()) {
        releaseReadBytes();
        Record rec = parseRecord();
        if (rec.type == "BLOCK") {
            closeParent();
            block = blockFor(rec);
            blockBegin = rec.handle;
            if (block) {
                if (const TypedValue* origin = rec.groups.find(10))
                    block->setOrigin(origin->asPoint());
                if (const TypedValue* comments = rec.groups.find(4))
                    block->setComments(comments->asText());
                // The two lowest bits are not taken over: 6 becomes 4.
                if (const TypedValue* flags = rec.groups.find(70))
                    block->setFlags(static_cast<int>(flags->asInt()) & ~3);
            }
            continue;
        }
        if (rec.type == "ENDBLK") {
            closeParent();
            if (block)
                block->setBlockFileHandles(blockBegin, rec.handle);
            block = nullptr;
            continue;
        }
        if (parent && isSubRecord(rec.type)) {
            ensureLayer(rec);
            auto* sub = Entity::cast(makeObject(rec, true));
            ObjectId id;
            if (db_.addObject(sub, id, parent->objectId(), rec.handle) == Status::duplicateKey)
                db_.addObject(sub, id, parent->objectId());
            setCommonData(sub, rec);
            // A record the entity does not keep (the SEQEND of most) stays
            // erased under it, so its handle is written again.
            if (parent->appendSubentity(sub) != Status::ok) {
                if (auto* proxy = ProxyEntity::cast(sub))
                    proxy->proxyData().proxyFlags |= ProxyData::kEraseAllowed;
                sub->erase();
            }
            sub->close();
            // After SEQEND there is no parent, so a further vertex counts as a stray.
            if (rec.type == "SEQEND")
                closeParent();
            continue;
        }
        closeParent();
        if (isSubRecord(rec.type))
            continue; // a stray vertex, attribute or SEQEND without its entity
        BlockTableRecord* owner = block;
        // Inside BLOCKS the enclosing block owns the entity, whatever its owner handle says. In
        // ENTITIES the owner handle decides, and if it names no block, group 67 does: nonzero for
        // paper space, zero or absent for model space.
        if (!blocks) {
            if (BlockTableRecord::cast(rec.owner.object()))
                owner = openBlock(rec.owner);
            else {
                const TypedValue* space = rec.groups.find(67);
                auto* table = BlockTable::cast(tables_[0].object());
                const wchar_t* name = space && space->asInt() ? BlockTableRecord::kPaperSpace : BlockTableRecord::kModelSpace;
                ObjectId id = table ? table->getAt(name) : ObjectId();
                if (id.isNull()) {
                    Record named;
                    named.groups.append(TypedValue(2, name));
                    owner = blockFor(named);
                } else {
                    owner = openBlock(id);
                }
            }
        }
        const ObjectId id = addEntity(rec, owner);
        parent = Entity::cast(id.object());
    }
    closeParent();
    closeBlocks();
}

void DxfFileReader::readObjects()
{
    while (nextInSection()) {
        releaseReadBytes();
        Record rec = parseRecord();
        DbObject* obj = makeObject(rec, false);
        ObjectId id;
        // A second object with the same handle is added without it, so that the record is kept
        // although its handle is taken.
        if (db_.addObject(obj, id, rec.owner, rec.handle) == Status::duplicateKey)
            db_.addObject(obj, id, rec.owner);
        if (nod_.isNull() && Dictionary::cast(obj))
            nod_ = id; // the first object is the root dictionary
        setCommonData(obj, rec);
        obj->close();
    }
    db_.setRootIds(tables_[0], tables_[1], tables_[2], tables_[3], tables_[4], tables_[5], tables_[6], tables_[7],
                   tables_[8], nod_);
}

void DxfFileReader::registerApplications()
{
    // Only now: the APPID table may come after records with extended data.
    RegAppTable* apps = nullptr;
    if (openObject(apps, db_.regAppTableId(), OpenMode::forWrite) != Status::ok)
        return;
    for (const std::wstring& app : xdataApps_) {
        if (apps->has(app))
            continue;
        auto* record = new RegAppTableRecord();
        ObjectId id;
        if (record->setName(app) == Status::ok && apps->addFromFile(id, record, Handle()) == Status::ok)
            record->close();
        else
            delete record;
    }
    apps->close();
}

void DxfFileReader::linkLayoutsAndBlocks()
{
    // Layout blocks of older files know their layout only from the layout.
    if (auto* layouts = Dictionary::cast(db_.layoutDictionaryId().object())) {
        for (const auto& [name, id] : layouts->entries()) {
            auto* layout = Layout::cast(id.object());
            auto* block = layout ? BlockTableRecord::cast(layout->getBlockTableRecordId().object()) : nullptr;
            // Only a block that names no layout is changed, so a link the file gives is not
            // overwritten.
            if (block && block->getLayoutId().isNull()) {
                if (BlockTableRecord* open = openBlock(block->objectId()))
                    open->setLayoutId(id);
            }
        }
        closeBlocks();
    }
    // Some programs write layouts that name block records the file lacks
    // (records without handles, which get new ones): the block record that
    // names the layout is its block.
    auto* blocks = BlockTable::cast(tables_[0].object());
    for (const ObjectId& blockId : blocks ? blocks->recordIds() : ObjectIdArray()) {
        auto* block = BlockTableRecord::cast(blockId.object());
        const ObjectId layoutId = block ? block->getLayoutId() : ObjectId();
        auto* layout = Layout::cast(layoutId.object());
        if (!layout)
            continue;
        auto* linked = BlockTableRecord::cast(layout->getBlockTableRecordId().object());
        Layout* open = nullptr;
        // A layout is redirected when its block is missing or names another layout. If both name
        // each other it is left alone.
        if ((!linked || linked->getLayoutId() != layoutId) && openObject(open, layoutId, OpenMode::forWrite) == Status::ok) {
            open->setBlockTableRecordId(blockId);
            open->close();
        }
    }
}

void DxfFileReader::finish()
{
    db_.setRootIds(tables_[0], tables_[1], tables_[2], tables_[3], tables_[4], tables_[5], tables_[6], tables_[7],
                   tables_[8], nod_);
    // The order matters: the root ids are set before links are followed from the layout
    // dictionary, the standard objects are completed after that, and registerApplications then
    // works on the finished application table.
    linkLayoutsAndBlocks();
    db_.completeStandardObjects();
    registerApplications();
    // The paper layout is the one paper space has; which space is current
    // is the header's $TILEMODE, model space where a file does not say, as
    // in every drawing file.
    if (auto* paper = BlockTableRecord::cast(db_.paperSpaceId().object()); paper && Layout::cast(paper->getLayoutId().object())) {
        // Saved and put back around setCurrentLayoutId, so that choosing the paper layout leaves
        // the current space as it was.
        const bool tilemode = db_.tilemode();
        db_.setCurrentLayoutId(paper->getLayoutId());
        db_.setTilemode(tilemode);
    }
}

void DxfFileReader::applyHeader() { DxfHeaderVariables::apply(db_, header_); }

} // namespace cad
