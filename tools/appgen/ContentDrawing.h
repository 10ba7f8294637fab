#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cad {
class Database;
class Entity;
} // namespace cad

// A drawing of the application folder under construction, written through
// the host: a new database with the text style "弱电文字" (txt.shx with the
// big font gbcbig.shx) current, entities drawn into model space or into a
// block definition, on a current layer and colour, then saved as DXF.
// Every text gets width factor 0.7.
class ContentDrawing {
public:
    static constexpr const wchar_t* kTextStyle = L"弱电文字";
    static constexpr double kWidthFactor = 0.7;

    ContentDrawing();
    ~ContentDrawing();
    ContentDrawing(const ContentDrawing&) = delete;
    ContentDrawing& operator=(const ContentDrawing&) = delete;

    cad::Database& database() { return *db_; }

    // New entities go into model space, or into the named block definition
    // (made on first use, its base point at the origin).
    void drawIntoModelSpace();
    void drawIntoBlock(const std::wstring& name);
    cad::ObjectId blockId(const std::wstring& name) const;

    // The layer (made with the colour when missing) and the colour index
    // (0 ByBlock, 256 ByLayer) of the entities that follow.
    void useLayer(const std::wstring& name, int colorIndex = 7);
    void useColor(int colorIndex) { color_ = colorIndex; }
    cad::ObjectId currentLayer() const { return layer_; }
    int currentColor() const { return color_; }
    void useLayerId(cad::ObjectId layer) { layer_ = layer; }
    // The text style of the texts that follow ("弱电文字" until changed).
    void useTextStyle(cad::ObjectId style) { textStyle_ = style; }
    cad::ObjectId ensureLayer(const std::wstring& name, int colorIndex, const std::wstring& linetype = {});
    cad::ObjectId ensureTextStyle(const std::wstring& name, const std::wstring& font, const std::wstring& bigFont);
    // From the support folder's acadiso.lin; false when it has no such linetype.
    bool loadLinetype(const std::wstring& name);

    // Appends the entity with the current layer and colour; the drawing owns it.
    cad::ObjectId add(cad::Entity* entity);
    cad::ObjectId line(const cad::Point2d& from, const cad::Point2d& to);
    cad::ObjectId polyline(const std::vector<cad::Point2d>& points, const std::vector<double>& bulges, bool closed,
                           double width = 0.0);
    cad::ObjectId rectangle(const cad::Point2d& lowerLeft, const cad::Point2d& upperRight);
    cad::ObjectId circle(const cad::Point2d& center, double radius);
    cad::ObjectId arc(const cad::Point2d& center, double radius, double startDegrees, double endDegrees);
    // A solid fill bounded by a closed polyline.
    cad::ObjectId fill(const std::vector<cad::Point2d>& points, const std::vector<double>& bulges);
    // align: vertical letter (t, m, b base line) then horizontal (l, c, r).
    cad::ObjectId text(const std::wstring& content, const cad::Point2d& at, double height,
                       const std::wstring& align = L"bl", double rotationDegrees = 0.0);
    cad::ObjectId attributeDefinition(const std::wstring& tag, const std::wstring& prompt, const std::wstring& value,
                                      const cad::Point2d& at, double height, const std::wstring& align,
                                      bool invisible);
    // A reference with one attribute per definition, values by tag.
    cad::ObjectId insert(const std::wstring& blockName, const cad::Point2d& at, double scale = 1.0,
                         double rotationDegrees = 0.0, const std::map<std::wstring, std::wstring>& values = {});

    // The system drawings' marker text (XData Zhsb_App) and engineering
    // quantities (XData Gcsl_App, rows of name, spec, unit, remark,
    // quantity, sub-system, material type) of an entity.
    void mark(cad::ObjectId id, const std::wstring& text);
    void addQuantities(cad::ObjectId id, const std::vector<std::vector<std::wstring>>& rows);

    void setBase(const cad::Point3d& base);
    // Writes the file (its folder made first); false with a message on
    // standard error.
    bool save(const std::wstring& path);

private:
    cad::ObjectId applyDefaults(cad::Entity* entity);

    std::unique_ptr<cad::Database> db_;
    cad::ObjectId target_;
    cad::ObjectId layer_;
    int color_ = 256;
    cad::ObjectId style_;
    cad::ObjectId textStyle_;
};
