/*
 * Turns JSON content files into plain figure, symbol, drawing, template and picture records held
 * in memory. load gathers the files and hands them one by one to loadFile, which splits a file
 * into its sections. Figure entities go through readFigureItem: the kind is picked first, then the
 * geometry under that kind's key is read, then the fields the kinds share. Results of several
 * files gather in the same members, where a figure, symbol or template replaces an earlier one of
 * the same key and the rest are appended.
 */
#include "tools/appgen/ContentSource.h"

#include "host/platform/CodePage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

std::wstring wideOf(const Json& value) { return cad::fromUtf8(value.get<std::string>()); }

cad::Point2d pointOf(const Json& xy) { return cad::Point2d(xy.at(0).get<double>(), xy.at(1).get<double>()); }

// Vertices [x, y] or [x, y, bulge to the next vertex].
void readVertices(const Json& list, FigureItem& item)
{
    // Points and bulges grow together, a missing bulge counting as 0 (a straight side). [100, 0,
    // 1] adds the point (100, 0) and bulge 1, a half circle to the next vertex.
    for (const Json& v : list) {
        item.points.push_back(pointOf(v));
        item.bulges.push_back(v.size() > 2 ? v.at(2).get<double>() : 0.0);
    }
}

// The key that names the item's kind, and the kind.
FigureItem::Kind kindOfFigureItem(const Json& j, std::string& key)
{
    static const std::pair<const char*, FigureItem::Kind> kinds[] = {
        {"line", FigureItem::Kind::line},     {"pline", FigureItem::Kind::polyline},
        {"rect", FigureItem::Kind::polyline}, {"circle", FigureItem::Kind::circle},
        {"arc", FigureItem::Kind::arc},       {"fill", FigureItem::Kind::fill},
        {"text", FigureItem::Kind::text},     {"attdef", FigureItem::Kind::attdef},
        {"insert", FigureItem::Kind::insert}, {"symbol", FigureItem::Kind::symbol},
        {"figure", FigureItem::Kind::figure}, {"marker", FigureItem::Kind::marker}};
    // The table order decides when an item holds two of these keys: with "line" and "text" it is a
    // line. The key goes back beside the kind because "rect" and "pline" share the polyline kind
    // but lay out their values differently.
    for (const auto& [name, kind] : kinds)
        if (j.contains(name)) {
            key = name;
            return kind;
        }
    throw std::runtime_error("an item of no known kind: " + j.dump());
}

void readGeometry(const std::string& key, const Json& value, FigureItem& item)
{
    if (key == "line") {
        item.points = {cad::Point2d(value.at(0).get<double>(), value.at(1).get<double>()),
                       cad::Point2d(value.at(2).get<double>(), value.at(3).get<double>())};
    } else if (key == "rect") {
        const double x1 = value.at(0).get<double>(), y1 = value.at(1).get<double>();
        const double x2 = value.at(2).get<double>(), y2 = value.at(3).get<double>();
        item.points = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        item.bulges.assign(4, 0.0);
        item.closed = true;
    } else if (key == "pline" || key == "fill") {
        readVertices(value, item);
    } else if (key == "circle" || key == "arc") {
        item.points = {cad::Point2d(value.at(0).get<double>(), value.at(1).get<double>())};
        item.radius = value.at(2).get<double>();
        if (key == "arc") {
            item.startAngle = value.at(3).get<double>();
            item.endAngle = value.at(4).get<double>();
        }
    } else if (key == "symbol") {
        // Kept as text in the name field that inserts and figures use too; FigurePainter turns it
        // back into a number.
        item.name = std::to_wstring(value.get<int>());
    } else if (key == "text") {
        item.text = wideOf(value);
    } else if (key == "attdef") {
        item.tag = wideOf(value);
    } else {
        // insert, figure, marker: a name
        (key == "marker" ? item.mark : item.name) = wideOf(value);
        item.marked = key == "marker";
    }
}

void readCommonFields(const Json& j, FigureItem& item)
{
    // Replaces the points readGeometry stored. Texts, attribute definitions, inserts, symbols,
    // figures and markers have no other source for their place.
    if (j.contains("at"))
        item.points = {pointOf(j.at("at"))};
    // The value so far is the default, so a rectangle stays closed and, below, a circle keeps the
    // radius from its own array unless "r" is given.
    item.closed = j.value("closed", item.closed);
    item.width = j.value("width", 0.0);
    item.radius = j.value("r", item.radius);
    item.height = j.value("h", 0.0);
    if (j.contains("align"))
        item.align = wideOf(j.at("align"));
    item.rotation = j.value("rot", 0.0);
    if (j.contains("prompt"))
        item.prompt = wideOf(j.at("prompt"));
    if (j.contains("value"))
        item.text = wideOf(j.at("value"));
    item.invisible = j.value("invisible", false);
    item.scale = j.value("scale", 1.0);
    if (j.contains("attribs"))
        for (const auto& [tag, value] : j.at("attribs").items())
            item.attributes[cad::fromUtf8(tag)] = wideOf(value);
    item.color = j.value("color", -1);
    if (j.contains("layer"))
        item.layer = wideOf(j.at("layer"));
    // The flag is set apart from the text, so an empty mark still counts as one.
    if (j.contains("mark")) {
        item.mark = wideOf(j.at("mark"));
        item.marked = true;
    }
    if (j.contains("qty"))
        for (const Json& row : j.at("qty")) {
            std::vector<std::wstring> fields;
            for (const Json& field : row)
                fields.push_back(field.is_string() ? wideOf(field) : cad::fromUtf8(field.dump()));
            if (fields.size() != 7)
                throw std::runtime_error("a quantity needs 7 fields: " + row.dump());
            item.quantities.push_back(std::move(fields));
        }
}

FigureItem readFigureItem(const Json& j)
{
    FigureItem item;
    std::string key;
    item.kind = kindOfFigureItem(j, key);
    readGeometry(key, j.at(key), item);
    readCommonFields(j, item);
    if (item.kind == FigureItem::Kind::marker && item.radius <= 0.0)
        item.radius = 80.0;
    // FigurePainter places each item by its first point, so an empty vertex list or a text without
    // "at" has to stop here.
    if (item.points.empty())
        throw std::runtime_error("an item without a place: " + j.dump());
    return item;
}

std::vector<FigureItem> readFigureItems(const Json& list)
{
    std::vector<FigureItem> items;
    for (const Json& j : list)
        items.push_back(readFigureItem(j));
    return items;
}

DrawingDescription readDrawingDescription(const Json& j)
{
    DrawingDescription d;
    if (j.at("file").is_array())
        for (const Json& f : j.at("file"))
            d.files.push_back(wideOf(f));
    else
        d.files.push_back(wideOf(j.at("file")));
    if (j.contains("layer")) {
        d.layer = wideOf(j.at("layer").at(0));
        d.layerColor = j.at("layer").at(1).get<int>();
    }
    d.color = j.value("color", d.color);
    if (j.contains("base"))
        d.base = pointOf(j.at("base"));
    // nlohmann::json keeps object keys sorted, so the blocks are drawn in name order and not in
    // the order the file lists them.
    if (j.contains("blocks"))
        for (const auto& [name, items] : j.at("blocks").items())
            d.blocks.emplace_back(cad::fromUtf8(name), readFigureItems(items));
    d.entities = readFigureItems(j.at("entities"));
    return d;
}

PictureDescription readPicture(const Json& j)
{
    PictureDescription p;
    p.file = wideOf(j.at("file"));
    p.width = j.at("size").at(0).get<int>();
    p.height = j.at("size").at(1).get<int>();
    // Without a window the four numbers cover the picture: a size of 640 by 480 gives 0, 0, 640,
    // 480. The reference keeps the temporary alive until the loop has read it.
    const Json& window = j.contains("window") ? j.at("window") : Json::array({0, 0, p.width, p.height});
    for (int i = 0; i < 4; ++i)
        p.window[i] = window.at(i).get<double>();
    p.items = readFigureItems(j.at("items"));
    return p;
}

ContentSource::Symbol readSymbol(const Json& j)
{
    ContentSource::Symbol s;
    s.typeCode = j.at("type").get<int>();
    if (j.contains("outline"))
        s.outline = wideOf(j.at("outline"));
    if (j.contains("label"))
        s.label = wideOf(j.at("label"));
    if (j.contains("items"))
        s.items = readFigureItems(j.at("items"));
    return s;
}

} // namespace

void ContentSource::load(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes each run add drawings in the same
    // sequence and lets the same file win when two define one figure, symbol or template.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        loadFile(file);
}

void ContentSource::loadFile(const std::filesystem::path& file)
{
    try {
        std::ifstream in(file);
        // A file that cannot be opened reads as empty input, on which parse throws, so it is
        // reported like a syntax error.
        const Json j = Json::parse(in);
        if (j.contains("figures"))
            for (const auto& [name, items] : j.at("figures").items())
                figures_[cad::fromUtf8(name)] = readFigureItems(items);
        if (j.contains("symbols"))
            for (const Json& s : j.at("symbols")) {
                Symbol symbol = readSymbol(s);
                // The key is read before the symbol is emptied: std::move is only a cast, and the
                // contents leave inside the assignment.
                symbols_[symbol.typeCode] = std::move(symbol);
            }
        if (j.contains("drawings"))
            for (const Json& d : j.at("drawings"))
                drawings_.push_back(readDrawingDescription(d));
        if (j.contains("userBlocks")) {
            // Numbers are read as strings, so "001" keeps its zeros; a JSON number here would
            // throw.
            for (const Json& c : j.at("userBlocks").at("catalogs"))
                userBlockCatalogs_.push_back({wideOf(c.at("number")), wideOf(c.at("name"))});
            for (const Json& b : j.at("userBlocks").at("blocks"))
                userBlocks_.push_back({b.at("id").get<int>(), wideOf(b.at("name")), wideOf(b.at("catalog"))});
        }
        if (j.contains("templates"))
            for (const auto& [name, t] : j.at("templates").items()) {
                TemplateContent content;
                content.subSystem = t.value("subsystem", 0);
                content.headTypes = t.value("heads", std::vector<int>());
                if (t.contains("items"))
                    content.items = readFigureItems(t.at("items"));
                templates_[cad::fromUtf8(name)] = std::move(content);
            }
        if (j.contains("pictures"))
            for (const Json& p : j.at("pictures"))
                pictures_.push_back(readPicture(p));
    } catch (const std::exception& e) {
        // The inner messages do not say which file was being read, so the path goes in front.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// Takes the first drawing whose file list holds exactly this name. The reference points into
// drawings_, so a later load can invalidate it.
const DrawingDescription& ContentSource::drawingOf(const std::wstring& file) const
{
    for (const DrawingDescription& d : drawings_)
        if (std::find(d.files.begin(), d.files.end(), file) != d.files.end())
            return d;
    throw std::runtime_error("no drawing describes " + cad::toUtf8(file));
}

const ContentSource::TemplateContent* ContentSource::templateContent(const std::wstring& name) const
{
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}
