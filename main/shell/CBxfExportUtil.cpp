/*
 * Turns drawing entities into the comma-separated lines of an exchange file. BuildFile puts the
 * base point line first, then opens each id for read and hands the entity to AppendRecords, which
 * tries the entity types in turn and passes a match to the append function for it. Those functions
 * share BxfFrame for coordinates and BxfRecord for joining fields. They push finished lines onto
 * the caller's vector, so the lines follow the order of the ids.
 */
#include "main/shell/CBxfExportUtil.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelTee.h"

#include "common/base/CConvertUtil.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

namespace {

// Trays no longer than this (drawing units) are left out.
constexpr double kBxfMinTrayLength = 1e-5;
// Conduit paths carry no diameter: the field holds a fixed one.
constexpr double kBxfConduitDiameter = 30.0;
constexpr const wchar_t* kBxfConduitSpec = L"待实现";

// Builds one line by chained calls. Each field brings its own leading comma, so the tag has to
// come first and no comma trails at the end. Take moves the text out, so it must be the last call
// on a record.
class BxfRecord {
public:
    explicit BxfRecord(const wchar_t* tag) : m_text(tag) {}

    BxfRecord& Text(const std::wstring& text)
    {
        m_text += L',';
        m_text += CBxfExportUtil::FieldText(text);
        return *this;
    }
    BxfRecord& Number(double value, int decimals = 4)
    {
        // Only 4 selects four decimals; any other count gives two. The value 1.5 is written as
        // 1.5000 or as 1.50.
        m_text += decimals == 4 ? cad::format(L",%.4f", value) : cad::format(L",%.2f", value);
        return *this;
    }
    BxfRecord& Point(const cad::Point3d& p) { return Number(p.x).Number(p.y).Number(p.z); }
    std::wstring Take() { return std::move(m_text); }

private:
    std::wstring m_text;
};

// A drawing point in real size, measured from the base point.
class BxfFrame {
public:
    BxfFrame(const cad::Point3d& base, double scale) : m_base(base), m_scale(scale) {}
    cad::Point3d Place(const cad::Point3d& p) const
    {
        // With the base at (100, 200, 0) and a scale of 50, the point (110, 220, 0) becomes (500,
        // 1000, 0).
        return {(p.x - m_base.x) * m_scale, (p.y - m_base.y) * m_scale, (p.z - m_base.z) * m_scale};
    }
    // A length does not depend on the origin, so it is scaled without subtracting the base point.
    double Size(double size) const { return size * m_scale; }

private:
    cad::Point3d m_base;
    double m_scale;
};

void AppendBridgeRecord(const OstrelBridge& tray, const BxfFrame& frame, std::vector<std::wstring>& lines)
{
    // Written as a negated "greater than" so that a length that is not a number is left out too; a
    // plain "less or equal" test would let it through.
    if (!(tray.GetLength() > kBxfMinTrayLength))
        return;
    const cad::Vector3d normal = tray.GetNormal();
    lines.push_back(BxfRecord(L"Bridge")
                        .Text(tray.GetSpec())
                        .Number(frame.Size(tray.GetThickness()))
                        .Number(frame.Size(tray.GetWidth()))
                        .Point(frame.Place(tray.GetStartPoint()))
                        .Point(frame.Place(tray.GetEndPoint()))
                        .Number(normal.x)
                        .Number(normal.y)
                        .Number(normal.z)
                        .Take());
}

// Six fields come first (tag, spec, thickness and the centre's three coordinates), then four for
// each arm: its end point and the width. Two arms therefore give 14 fields and four arms 22. The
// arm count is also the range of indexes passed to GetVert, so it must match the fitting's type.
void AppendFittingRecord(const OstrelLink& fitting, const wchar_t* tag, int arms, const BxfFrame& frame,
                         std::vector<std::wstring>& lines)
{
    const double width = frame.Size(fitting.GetWidth());
    BxfRecord record(tag);
    record.Text(fitting.GetSpec()).Number(frame.Size(fitting.GetThickness()), 2).Point(frame.Place(fitting.GetCenterPoint()));
    for (int arm = 0; arm < arms; ++arm)
        record.Point(frame.Place(fitting.GetVert(arm))).Number(width, 2);
    lines.push_back(record.Take());
}

void AppendConduitRecords(const OstrelCablePath& conduit, const BxfFrame& frame, std::vector<std::wstring>& lines)
{
    // Printed once for each path, before its vertices are read, so it appears even when the path
    // yields no line.
    cad::printToCommandLine(L"\n当前防护管没有管径!");
    const cad::Point2dArray verts = conduit.GetVerts();
    // Comparing i + 1 with the size lets an empty or one-vertex path give nothing, where size() -
    // 1 would wrap round on an empty array. Four vertices give three records. The vertices are
    // flat, so height 0 is supplied before placing: with the base at height 2 and a scale of 50,
    // the z written is -100.
    for (std::size_t i = 0; i + 1 < verts.size(); ++i)
        lines.push_back(BxfRecord(L"CablePipe")
                            .Text(kBxfConduitSpec)
                            .Number(kBxfConduitDiameter)
                            .Point(frame.Place(CConvertUtil::ToPoint3d(verts[i], 0.0)))
                            .Point(frame.Place(CConvertUtil::ToPoint3d(verts[i + 1], 0.0)))
                            .Take());
}

void AppendDeviceRecord(const OstrelRDDevice& device, const BxfFrame& frame, std::vector<std::wstring>& lines)
{
    std::vector<CDevice> records;
    device.GetDevices(records);
    if (records.empty())
        return;
    // One line stands for the whole entity: the texts come from its first device record and the
    // position from the entity itself, however many records it holds.
    const CDevice& first = records.front();
    lines.push_back(BxfRecord(L"Device")
                        .Text(first.DeviceCatalog)
                        .Text(first.Name)
                        .Text(first.GetNumber())
                        .Point(frame.Place(device.GetPosition()))
                        .Take());
}

} // namespace

CBxfExportUtil::~CBxfExportUtil() = default;

std::wstring CBxfExportUtil::FieldText(const std::wstring& text)
{
    std::wstring field = text;
    // One character replaces one character, so the length stays the same and a CR LF pair turns
    // into two blanks.
    for (wchar_t& c : field) {
        if (c == L',')
            c = L'，';
        else if (c == L'\r' || c == L'\n')
            c = L' ';
    }
    return field;
}

std::wstring CBxfExportUtil::BasePointRecord(const std::wstring& strName, const cad::Point3d& basePoint)
{
    return BxfRecord(L"BasePoint").Text(strName).Point(basePoint).Take();
}

void CBxfExportUtil::AppendRecords(const cad::Entity* pEnt, const cad::Point3d& basePoint, double dScale,
                                   std::vector<std::wstring>& lines)
{
    const BxfFrame frame(basePoint, dScale);
    if (const auto* tray = OstrelBridge::cast(pEnt))
        AppendBridgeRecord(*tray, frame, lines);
    else if (const auto* elbow = OstrelElbow::cast(pEnt))
        AppendFittingRecord(*elbow, L"Elbow", 2, frame, lines);
    else if (const auto* tee = OstrelTee::cast(pEnt))
        AppendFittingRecord(*tee, L"Tee", 3, frame, lines);
    else if (const auto* cross = OstrelCross::cast(pEnt))
        AppendFittingRecord(*cross, L"Cross", 4, frame, lines);
    else if (const auto* conduit = OstrelCablePath::cast(pEnt))
        AppendConduitRecords(*conduit, frame, lines);
    else if (const auto* device = OstrelRDDevice::cast(pEnt))
        AppendDeviceRecord(*device, frame, lines);
}

std::vector<std::wstring> CBxfExportUtil::BuildFile(const std::wstring& strName, const cad::Point3d& basePoint,
                                                    double dScale, const cad::ObjectIdArray& ids)
{
    std::vector<std::wstring> lines{BasePointRecord(strName, basePoint)};
    for (const cad::ObjectId& id : ids) {
        // The guard lives for one turn of the loop, so the entity is used only inside that turn;
        // the records copy out what they need as text.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            AppendRecords(entity.object(), basePoint, dScale, lines);
    }
    return lines;
}
