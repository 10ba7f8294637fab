/*
 * Builds a drawing in a database of its own and writes it to a file. The shape methods create an
 * entity and pass it through applyDefaults, which gives it the current layer and colour and
 * appends it to the current target, either model space or a named block. Target, layer and colour
 * are shared state: a change applies to what is drawn afterwards and not to what is already there.
 * The methods return the new entity's ID, which mark and addQuantities take to attach extended
 * data.
 */
#include "tools/appgen/ContentDrawing.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/ResBuf.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Tol.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <cstdio>
#include <filesystem>

namespace {

// Application names for the extended data. Each is registered in the drawing before data is
// attached under it, as extended data may only refer to a registered name.
constexpr const wchar_t* kMarkerApp = L"Zhsb_App";
constexpr const wchar_t* kQuantityApp = L"Gcsl_App";

double radiansOf(double degrees) { return degrees * cad::kPi / 180.0; }

// Any letter other than c or r means left.
cad::TextHorzMode horizontalModeOf(wchar_t letter)
{
    return letter == L'c' ? cad::TextHorzMode::center
           : letter == L'r' ? cad::TextHorzMode::right
                            : cad::TextHorzMode::left;
}

// Any letter other than t or m means the base line, b included.
cad::TextVertMode verticalModeOf(wchar_t letter)
{
    return letter == L't' ? cad::TextVertMode::top
           : letter == L'm' ? cad::TextVertMode::middle
                            : cad::TextVertMode::base;
}

// Justifies a text (or attribute definition) at a point: the point is its
// alignment point unless it is left on the base line.
void justifyText(cad::Text& text, const std::wstring& align, const cad::Point2d& at)
{
    // The code is vertical letter first, then horizontal: mc is middle and centre. Missing letters
    // fall back to b and l, so an empty string means bl.
    const cad::TextHorzMode h = horizontalModeOf(align.size() > 1 ? align[1] : L'l');
    const cad::TextVertMode v = verticalModeOf(align.empty() ? L'b' : align[0]);
    const cad::Point3d point(at.x, at.y, 0.0);
    text.setPosition(point);
    // Left on the base line is placed by its position alone, so modes and alignment point stay
    // untouched.
    if (h == cad::TextHorzMode::left && v == cad::TextVertMode::base)
        return;
    text.setHorizontalMode(h);
    text.setVerticalMode(v);
    text.setAlignmentPoint(point);
}

} // namespace

ContentDrawing::ContentDrawing() : db_(std::make_unique<cad::Database>(true, true))
{
    // The style has to exist before it can be made the database's current one. Texts use
    // textStyle_, which starts out as this style, while attribute definitions take style_ itself.
    style_ = ensureTextStyle(kTextStyle, L"txt.shx", L"gbcbig.shx");
    db_->setTextstyle(style_);
    textStyle_ = style_;
    drawIntoModelSpace();
    layer_ = db_->clayer();
}

// Defined here because deleting the database through unique_ptr needs its complete type.
ContentDrawing::~ContentDrawing() = default;

void ContentDrawing::drawIntoModelSpace() { target_ = db_->modelSpaceId(); }

// An existing block of that name is not cleared: later shapes are added to what it holds.
// Otherwise an empty one is created, and the table sets target_ to its ID.
void ContentDrawing::drawIntoBlock(const std::wstring& name)
{
    target_ = blockId(name);
    if (!target_.isNull())
        return;
    cad::ObjectGuard<cad::BlockTable> table(db_->blockTableId(), cad::OpenMode::forWrite);
    auto* block = new cad::BlockTableRecord();
    block->setName(name);
    table->add(target_, block);
    // Closed and not deleted, since the block now belongs to the table.
    block->close();
}

// Gives a null ID for an unknown name, which drawIntoBlock uses to decide whether to create the
// block.
cad::ObjectId ContentDrawing::blockId(const std::wstring& name) const
{
    cad::ObjectGuard<cad::BlockTable> table(db_->blockTableId(), cad::OpenMode::forRead);
    return table ? table->getAt(name) : cad::ObjectId();
}

cad::ObjectId ContentDrawing::ensureLayer(const std::wstring& name, int colorIndex, const std::wstring& linetype)
{
    CLayerUtil::Add(name, colorIndex, db_.get());
    const cad::ObjectId id = CLayerUtil::GetLayerId(name, db_.get());
    // When the linetype cannot be loaded, the layer is still returned and keeps the linetype it
    // has.
    if (!linetype.empty() && loadLinetype(linetype)) {
        cad::ObjectGuard<cad::LayerTableRecord> layer(id, cad::OpenMode::forWrite);
        layer->setLinetypeObjectId(CLinetypeUtil::GetLinetype(linetype, db_.get()));
    }
    return id;
}

void ContentDrawing::useLayer(const std::wstring& name, int colorIndex) { layer_ = ensureLayer(name, colorIndex); }

// A style that already exists under the name is returned as it is, even if its fonts differ from
// those asked for.
cad::ObjectId ContentDrawing::ensureTextStyle(const std::wstring& name, const std::wstring& font,
                                              const std::wstring& bigFont)
{
    cad::ObjectGuard<cad::TextStyleTable> table(db_->textStyleTableId(), cad::OpenMode::forWrite);
    cad::ObjectId id = table->getAt(name);
    if (!id.isNull())
        return id;
    auto* style = new cad::TextStyleTableRecord();
    style->setName(name);
    style->setFileName(font);
    style->setBigFontFileName(bigFont);
    style->setXScale(1.0);
    table->add(id, style);
    style->close();
    return id;
}

bool ContentDrawing::loadLinetype(const std::wstring& name)
{
    // Loads only what the drawing lacks; true means that the linetype can now be looked up.
    return !CLinetypeUtil::GetLinetype(name, db_.get()).isNull() || CLinetypeUtil::LoadSystemLinetype(name, db_.get());
}

// Leaves the entity open, so that insert can still fill in attributes; the caller must close it.
cad::ObjectId ContentDrawing::applyDefaults(cad::Entity* entity)
{
    // Comes first, because it would otherwise overwrite the layer and colour set below.
    entity->setDatabaseDefaults(db_.get());
    entity->setLayer(layer_);
    entity->setColorIndex(color_);
    cad::ObjectId id;
    cad::ObjectGuard<cad::BlockTableRecord> block(target_, cad::OpenMode::forWrite);
    block->appendEntity(id, entity);
    return id;
}

// The way out for entities that need no more work once they are in the drawing. They must not be
// used through the pointer afterwards, only through the ID.
cad::ObjectId ContentDrawing::add(cad::Entity* entity)
{
    const cad::ObjectId id = applyDefaults(entity);
    entity->close();
    return id;
}

cad::ObjectId ContentDrawing::line(const cad::Point2d& from, const cad::Point2d& to)
{
    return add(new cad::Line(cad::Point3d(from.x, from.y, 0.0), cad::Point3d(to.x, to.y, 0.0)));
}

// A bulge belongs to the segment that starts at its vertex: 0 is straight, 1 a half circle. The
// list may be shorter than the points, and the rest are then straight. The width is the same along
// the whole line.
cad::ObjectId ContentDrawing::polyline(const std::vector<cad::Point2d>& points, const std::vector<double>& bulges,
                                       bool closed, double width)
{
    auto* pline = new cad::Polyline();
    for (unsigned i = 0; i < points.size(); ++i)
        pline->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0, width, width);
    pline->setClosed(closed);
    return add(pline);
}

cad::ObjectId ContentDrawing::rectangle(const cad::Point2d& lowerLeft, const cad::Point2d& upperRight)
{
    // Four corners, counterclockwise from the lower left; closing the polyline adds the last side.
    return polyline({lowerLeft, {upperRight.x, lowerLeft.y}, upperRight, {lowerLeft.x, upperRight.y}}, {}, true);
}

cad::ObjectId ContentDrawing::circle(const cad::Point2d& center, double radius)
{
    return add(new cad::Circle(cad::Point3d(center.x, center.y, 0.0), cad::Vector3d::kZAxis, radius));
}

cad::ObjectId ContentDrawing::arc(const cad::Point2d& center, double radius, double startDegrees, double endDegrees)
{
    return add(new cad::Arc(cad::Point3d(center.x, center.y, 0.0), radius, radiansOf(startDegrees),
                            radiansOf(endDegrees)));
}

cad::ObjectId ContentDrawing::fill(const std::vector<cad::Point2d>& points, const std::vector<double>& bulges)
{
    auto* hatch = new cad::Hatch();
    hatch->setNormal(cad::Vector3d::kZAxis);
    hatch->setPattern(cad::HatchPatternType::preDefined, L"SOLID");
    std::vector<double> loopBulges(bulges);
    // The loop gets exactly one bulge for each point: missing ones become 0 and surplus ones are
    // cut off.
    loopBulges.resize(points.size(), 0.0);
    hatch->appendLoop(cad::Hatch::kExternal, points, loopBulges);
    // Needs the loop, so it follows appendLoop.
    hatch->evaluateHatch();
    return add(hatch);
}

cad::ObjectId ContentDrawing::text(const std::wstring& content, const cad::Point2d& at, double height,
                                   const std::wstring& align, double rotationDegrees)
{
    auto* text =
        new cad::Text(cad::Point3d(at.x, at.y, 0.0), content, textStyle_, height, radiansOf(rotationDegrees));
    text->setWidthFactor(kWidthFactor);
    justifyText(*text, align, at);
    return add(text);
}

// Shares justifyText with plain texts, so the align codes mean the same. Note that the constructor
// takes the value before the tag and the prompt.
cad::ObjectId ContentDrawing::attributeDefinition(const std::wstring& tag, const std::wstring& prompt,
                                                  const std::wstring& value, const cad::Point2d& at, double height,
                                                  const std::wstring& align, bool invisible)
{
    auto* definition = new cad::AttributeDefinition(cad::Point3d(at.x, at.y, 0.0), value, tag, prompt, style_);
    definition->setHeight(height);
    definition->setWidthFactor(kWidthFactor);
    definition->setInvisible(invisible);
    justifyText(*definition, align, at);
    return add(definition);
}

// The block must already be defined in this drawing. If no reference can be made, nothing is drawn
// and the returned ID is null.
cad::ObjectId ContentDrawing::insert(const std::wstring& blockName, const cad::Point2d& at, double scale,
                                     double rotationDegrees, const std::map<std::wstring, std::wstring>& values)
{
    cad::BlockReference* reference = CBlockUtil::NewBlockRefWithAttribute(
        blockId(blockName), cad::Point3d(at.x, at.y, 0.0), scale, radiansOf(rotationDegrees));
    if (!reference)
        return {};
    // Not add, which would close the reference before its attribute values are set.
    const cad::ObjectId id = applyDefaults(reference);
    for (const auto& [tag, value] : values)
        CBlockUtil::SetBlockRefAttribute(reference, tag, value);
    reference->close();
    return id;
}

void ContentDrawing::mark(cad::ObjectId id, const std::wstring& text)
{
    CXDataUtil::RegApp(db_.get(), kMarkerApp);
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    // Group code 1001 carries the application name, 1070 a short integer and 1000 a string.
    entity->setXData(cad::ResBuf{cad::TypedValue(1001, kMarkerApp), cad::TypedValue(1070, 1),
                                 cad::TypedValue(1000, text)});
}

// Each row must have at least seven fields, as they are read without a check, and the fifth must
// begin with a number or std::stod throws.
void ContentDrawing::addQuantities(cad::ObjectId id, const std::vector<std::vector<std::wstring>>& rows)
{
    CXDataUtil::RegApp(db_.get(), kQuantityApp);
    // A head of three values, ending in the number of rows, then seven values for each row: two
    // rows make 17 in all.
    cad::ResBuf data{cad::TypedValue(1001, kQuantityApp), cad::TypedValue(1070, 2),
                     cad::TypedValue(1071, static_cast<int>(rows.size()))};
    for (const auto& row : rows) {
        for (int i = 0; i < 4; ++i)
            data.append(cad::TypedValue(1000, row[i]));
        data.append(cad::TypedValue(1040, std::stod(row[4])));
        data.append(cad::TypedValue(1000, row[5]));
        data.append(cad::TypedValue(1000, row[6]));
    }
    // Opened only once the data is complete, so a field that does not parse leaves the entity
    // unchanged.
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    entity->setXData(data);
}

// The base is the point that lands on the insertion point when this file is inserted as a block;
// the contact sheet subtracts it when centring a drawing.
void ContentDrawing::setBase(const cad::Point3d& base) { db_->setInsbase(base); }

bool ContentDrawing::save(const std::wstring& path)
{
    std::error_code ec;
    // An error here is not reported by itself: without the folder, saveAs fails and the message
    // below is printed.
    std::filesystem::create_directories(std::filesystem::path(cad::toUtf8(path)).parent_path(), ec);
    if (db_->saveAs(path) == cad::Status::ok)
        return true;
    // The caller only learns true or false, so the reason goes to stderr here.
    std::fprintf(stderr, "appgen: cannot write %s: %s\n", cad::toUtf8(path).c_str(),
                 cad::toUtf8(db_->fileErrorMessage()).c_str());
    return false;
}
