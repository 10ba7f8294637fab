#pragma once

#include "DxfTestSupport.h"

#include "host/geometry/Extents3d.h"
#include "host/geometry/Tol.h"
#include "host/gi/GiTextLayout.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GiArcPrimitive.h"
#include "host/platform/CodePage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The proxy graphics of saved drawings as an independent reader decodes
// them (ezdxf.proxygraphic, through dxf_check.py proxies), and the extents
// of what it decodes, measured as the host measures (texts by its text
// metrics), so that they can be held against the extents of the entities.
namespace proxytest {

struct Primitive {
    std::string kind; // ezdxf's entity type: POLYLINE, HATCH, ARC, TEXT ...
    std::vector<double> numbers;
    std::wstring layer;
    int color = 256;
    std::wstring linetype;
    int lineWeight = -3;
    std::string trueColor; // "-" for none
    std::wstring font, bigFont, text;
};

struct DecodedEntity {
    std::string type;
    std::string digest; // of the graphics, "-" for none
    std::vector<Primitive> primitives;
};

// By file, then by handle.
using DecodedFiles = std::map<std::string, std::map<std::string, DecodedEntity>>;

inline std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        fields.push_back(line.substr(at, tab - at));
    fields.push_back(line.substr(at));
    return fields;
}

inline Primitive parsePrimitive(const std::string& line)
{
    const std::vector<std::string> fields = splitTabs(line);
    Primitive p;
    std::istringstream head(fields[0]);
    head >> p.kind;
    for (double v; head >> v;)
        p.numbers.push_back(v);
    if (fields.size() >= 6) {
        p.layer = cad::fromUtf8(fields[1]);
        p.color = std::stoi(fields[2]);
        p.linetype = cad::fromUtf8(fields[3]);
        p.lineWeight = std::stoi(fields[4]);
        p.trueColor = fields[5];
    }
    if (fields.size() >= 9) {
        p.font = cad::fromUtf8(fields[6]);
        p.bigFont = cad::fromUtf8(fields[7]);
        p.text = cad::fromUtf8(fields[8]);
    }
    return p;
}

// Decodes the custom entities of every file in one run of the reader; false
// (with its output) when it fails.
inline bool decodeProxyGraphics(const std::vector<std::filesystem::path>& files, DecodedFiles& decoded,
                                std::string& output)
{
    std::string args = "proxies";
    for (const std::filesystem::path& file : files)
        args += " '" + file.string() + "'";
    if (dxftest::runChecker(args, output) != 0)
        return false;
    std::istringstream lines(output);
    std::map<std::string, DecodedEntity>* file = nullptr;
    DecodedEntity* entity = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("file ", 0) == 0) {
            file = &decoded[line.substr(5)];
        } else if (line.rfind("entity ", 0) == 0 && file) {
            std::istringstream words(line.substr(7));
            std::string handle;
            DecodedEntity e;
            words >> handle >> e.type >> e.digest;
            entity = &((*file)[handle] = e);
        } else if (entity && !line.empty()) {
            entity->primitives.push_back(parsePrimitive(line));
        }
    }
    return true;
}

// The extents of a decoded primitive, texts by the host's text metrics.
inline cad::Extents3d extentsOf(const Primitive& p)
{
    cad::Extents3d box;
    const std::vector<double>& n = p.numbers;
    if (p.kind == "ARC" || p.kind == "CIRCLE") {
        // centre, radius, the plane's x and y axes, start and end angles
        const cad::Point3d center(n[0], n[1], n[2]);
        const cad::Vector3d ux(n[4], n[5], n[6]), uy(n[7], n[8], n[9]);
        double sweep = n[11] - n[10];
        while (sweep <= 0.0)
            sweep += cad::kTwoPi;
        const cad::Vector3d axisA = (ux * std::cos(n[10]) + uy * std::sin(n[10])) * n[3];
        const cad::Vector3d axisB = (uy * std::cos(n[10]) - ux * std::sin(n[10])) * n[3];
        return cad::GiArcPrimitive{center, axisA, axisB, std::min(sweep, cad::kTwoPi)}.bounds();
    }
    if (p.kind == "TEXT") {
        // origin, direction, up, height, width factor, obliquing
        const cad::Point3d origin(n[0], n[1], n[2]);
        const cad::Vector3d direction(n[3], n[4], n[5]), up(n[6], n[7], n[8]);
        const cad::GiTextStyle style(p.font, p.bigFont, n[9], n[10], n[11]);
        cad::Point2d mn, mx;
        cad::GiTextLayout(style, p.text).inkBox(mn, mx);
        for (const cad::Point2d& c : {mn, cad::Point2d(mx.x, mn.y), mx, cad::Point2d(mn.x, mx.y)})
            box.addPoint(origin + direction * c.x + up * c.y);
        return box;
    }
    if (p.kind == "XLINE" || p.kind == "RAY")
        return box; // unbounded: no extents, as the host's
    for (std::size_t i = 0; i + 2 < n.size(); i += 3)
        box.addPoint(cad::Point3d(n[i], n[i + 1], n[i + 2]));
    return box;
}

inline cad::Extents3d extentsOf(const DecodedEntity& entity)
{
    cad::Extents3d box;
    for (const Primitive& p : entity.primitives)
        if (const cad::Extents3d e = extentsOf(p); !e.isEmpty())
            box.addExt(e);
    return box;
}

inline std::vector<std::string> kindsOf(const DecodedEntity& entity)
{
    std::vector<std::string> kinds;
    for (const Primitive& p : entity.primitives)
        kinds.push_back(p.kind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// Extents compared in plan: ezdxf's decoder puts filled areas at elevation
// 0, wherever they were drawn.
inline ::testing::AssertionResult samePlanExtents(const cad::Extents3d& actual, const cad::Extents3d& expected,
                                                  double tol = 1e-6)
{
    const auto near = [tol](const cad::Point3d& a, const cad::Point3d& b) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    };
    if (near(actual.minPoint(), expected.minPoint()) && near(actual.maxPoint(), expected.maxPoint()))
        return ::testing::AssertionSuccess();
    const auto text = [](const cad::Point3d& p) {
        std::ostringstream s;
        s.precision(12);
        s << "(" << p.x << ", " << p.y << ")";
        return s.str();
    };
    return ::testing::AssertionFailure() << text(actual.minPoint()) << "-" << text(actual.maxPoint()) << " instead of "
                                         << text(expected.minPoint()) << "-" << text(expected.maxPoint());
}

} // namespace proxytest
