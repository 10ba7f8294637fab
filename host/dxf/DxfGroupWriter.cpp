/*
 * Turns typed values into the group lines of a drawing file, appended to the caller's string.
 * writeItem picks the form by the kind of value, writes nothing more once an error is set, and
 * uses the AcDbEntity marker to place the pending paper space flag and proxy graphics. Reference
 * offsets and record handles are noted on the way, so that dropReferencesOutside can correct the
 * finished text and rewind can take back a half-written record.
 */
#include "host/dxf/DxfGroupWriter.h"

#include "host/base/DrawingNumber.h"
#include "host/dxf/DxfTextCodec.h"

#include <algorithm>
#include <charconv>

namespace cad {

namespace {

constexpr std::size_t kByteChunk = 127;

} // namespace

void DxfGroupWriter::setError(Status s, const std::wstring& message)
{
    status_ = s;
    message_ = message;
}

void DxfGroupWriter::code(int c)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, c);
    const auto len = static_cast<std::size_t>(r.ptr - buf);
    // Only short codes are padded: 5 becomes two blanks and 5, while 1000 goes out as it is.
    if (len < 3)
        out_.append(3 - len, ' ');
    out_.append(buf, len);
    newline();
}

void DxfGroupWriter::real(int c, double d)
{
    // The reader refuses such a number, so the file would not open again;
    // the save stops before it replaces the file.
    if (!isDrawingNumber(d) && status_ == Status::ok) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        setError(Status::invalidInput, L"group " + std::to_wstring(c) + L" would hold " +
                                           std::wstring(buf, r.ptr) + L", which no drawing file may hold (beyond 1e100)");
    }
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out_ += text;
    // A whole number gets a fraction, 5 becoming 5.0; a text with a point, an exponent as in
    // 1e+20, or the letters of inf and nan stays as it is.
    if (text.find_first_of(".enai") == std::string_view::npos)
        out_ += ".0";
}

void DxfGroupWriter::writeRaw(int c, std::string_view value)
{
    code(c);
    out_ += value;
    newline();
}

void DxfGroupWriter::writeHandle(int c, Handle h)
{
    if (c == 5 || c == 105)
        recordHandles_.push_back(h);
    writeRaw(c, h.toAscii());
}

// References are noted as the text grows, so their offsets rise and one pass can copy the
// stretches between them. Replacing 1F by 0 shortens the text by one character and makes later
// offsets stale, so the list is emptied and a second call drops nothing.
std::vector<DxfGroupWriter::Reference> DxfGroupWriter::dropReferencesOutside(const std::vector<Handle>& sortedHandles)
{
    std::vector<Reference> dropped;
    for (const Reference& r : references_)
        if (!std::binary_search(sortedHandles.begin(), sortedHandles.end(), r.handle))
            dropped.push_back(r);
    references_.clear();
    if (dropped.empty())
        return dropped;
    std::string kept;
    kept.reserve(out_.size());
    std::size_t from = 0;
    for (const Reference& r : dropped) {
        kept.append(out_, from, r.offset - from);
        kept += '0';
        from = r.offset + r.handle.toAscii().size();
    }
    kept.append(out_, from);
    out_ = std::move(kept);
    return dropped;
}

void DxfGroupWriter::rewind(const Position& at)
{
    out_.resize(at.text);
    recordHandles_.resize(at.records);
    references_.resize(at.references);
    status_ = Status::ok;
    message_.clear();
    // Pending marks belong to the record being dropped and would otherwise turn up in the next
    // entity.
    paperSpacePending_ = false;
    entityGraphics_.clear();
    inEntityGroups_ = false;
}

void DxfGroupWriter::writeEntityGraphics()
{
    inEntityGroups_ = false;
    if (entityGraphics_.empty())
        return;
    ByteArray graphics = std::move(entityGraphics_);
    entityGraphics_.clear();
    // The size must be read before the next line moves the bytes away. 300 bytes give a 92 with
    // 300, then 310 lines of 127, 127 and 46 bytes.
    writeItem(TypedValue(92, static_cast<std::int64_t>(graphics.size())));
    writeItem(TypedValue(310, std::move(graphics)));
}

void DxfGroupWriter::endEntityGroups()
{
    if (inEntityGroups_)
        writeEntityGraphics();
    // Graphics still held here met no AcDbEntity marker; they are dropped so that the next entity
    // does not get them.
    entityGraphics_.clear();
}

Status DxfGroupWriter::writeItem(const TypedValue& v)
{
    if (status_ != Status::ok)
        return status_;
    const int c = v.code();
    const TypedValue::Value& value = v.value();
    if (const auto* text = std::get_if<std::wstring>(&value)) {
        if (c == 100 && inEntityGroups_)
            writeEntityGraphics();
        code(c);
        codec_.encodeTo(*text, out_);
        newline();
        if (c == 100 && *text == L"AcDbEntity") {
            inEntityGroups_ = true;
            if (paperSpacePending_)
                writeRaw(67, "1");
            paperSpacePending_ = false;
        }
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        code(c);
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, *i);
        out_.append(buf, static_cast<std::size_t>(r.ptr - buf));
        newline();
    } else if (const auto* d = std::get_if<double>(&value)) {
        code(c);
        real(c, *d);
        newline();
    } else if (const auto* p = std::get_if<Point3d>(&value)) {
        const double coords[3] = {p->x, p->y, p->z};
        for (int k = 0; k < (v.is2dPoint() ? 2 : 3); ++k) {
            code(c + 10 * k);
            real(c + 10 * k, coords[k]);
            newline();
        }
    } else if (const auto* id = std::get_if<ObjectId>(&value)) {
        // With a database set, an id from another one is written as the null handle, since its
        // handle could name an unrelated object here.
        const Handle h = id->isNull() || (db_ && id->database() != db_) ? Handle() : id->handle();
        code(c);
        // Taken after the code line and before the digits, the offset is exactly where
        // dropReferencesOutside cuts.
        if (!h.isNull())
            references_.push_back(Reference{out_.size(), h, c});
        out_ += h.toAscii();
        newline();
    } else if (const auto* bytes = std::get_if<ByteArray>(&value)) {
        static const char digits[] = "0123456789ABCDEF";
        // A chunk's line is made beside the text and appended at once.
        char line[2 * kByteChunk];
        // Empty bytes still give one group with an empty line; 127 bytes give one full line and no
        // empty one after it.
        for (std::size_t at = 0; at < bytes->size() || at == 0; at += kByteChunk) {
            code(c);
            const std::size_t n = std::min(kByteChunk, bytes->size() - at);
            for (std::size_t k = 0; k < n; ++k) {
                line[2 * k] = digits[(*bytes)[at + k] >> 4];
                line[2 * k + 1] = digits[(*bytes)[at + k] & 0xF];
            }
            out_.append(line, 2 * n);
            newline();
        }
    } else {
        setError(Status::invalidResBuf, L"group " + std::to_wstring(c) + L" has no value");
    }
    return status_;
}

} // namespace cad
