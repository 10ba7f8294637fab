// The toolbox's text style and texts, entities by id or handle, layers,
// the short XData value and block references.

#include "appcommon/CCommonUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/DxfCode.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/SymbolTableRecord.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace common_util_texts {

// GetTessivorTextStyle both creates and looks up the style by this name.
const wchar_t* const kTessivorStyle = L"TessivorCN";
const wchar_t* const kTessivorFont = L"romans.shx";
// The big font supplies the double-byte characters, such as Chinese, that the plain shape font
// lacks.
const wchar_t* const kTessivorBigFont = L"fs.shx";
// Texts whose y values lie this close stand in one row.
constexpr double kRowTolerance = 1e-6;
// Colour 7 shows as white or black, depending on the background.
constexpr int kEnsuredLayerColor = 7;

// The working drawing may itself be missing, so the result can still be null.
cad::Database* DatabaseOr(cad::Database* pDb) { return pDb ? pDb : cad::workingDatabase(); }

// Holds the position by value, so no text has to stay open while the rows are worked out.
struct PlacedText {
    cad::ObjectId id;
    cad::Point3d position;
};

// Ids that do not open as texts are dropped, so the result can be shorter than ids.
std::vector<PlacedText> ReadTextPositions(const cad::ObjectIdArray& ids)
{
    std::vector<PlacedText> texts;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
        if (text)
            texts.push_back({id, text->position()});
    }
    return texts;
}

// Runs fn on the entity of the id opened in the mode; false when it does
// not open.
template <class T, class Fn> bool WithOpened(cad::ObjectId id, cad::OpenMode mode, Fn fn)
{
    // The guard closes the object on return, so fn must not keep the pointer.
    cad::ObjectGuard<T> object(id, mode);
    if (!object)
        return false;
    fn(object.object());
    // Says that the entity opened, not that fn achieved anything: fn's own result is not passed
    // on.
    return true;
}

// An id that does not open is passed over and the rest are still erased.
void EraseAll(const cad::ObjectIdArray& ids)
{
    for (const cad::ObjectId& id : ids)
        CCommonUtil::EraseEntity(id);
}

cad::ObjectIdArray ModelSpaceEntitiesOf(cad::RxClass* classDesc)
{
    cad::ObjectIdArray ids;
    CSelectUtil::Select(classDesc, ids);
    return ids;
}

} // namespace common_util_texts

CCommonUtil::~CCommonUtil() = default;

// Text style and texts -------------------------------------------------------

bool CCommonUtil::CreateTextStyle(const std::wstring& styleName, const std::wstring& bigFontFile,
                                  const std::wstring& fontFile, double widthFactor, cad::Database* pDb)
{
    cad::Database* db = common_util_texts::DatabaseOr(pDb);
    cad::ObjectGuard<cad::TextStyleTable> table;
    // The missing drawing is tested before it is used. The table is opened for write because a
    // record may be added.
    if (!db || table.open(db->textStyleTableId(), cad::OpenMode::forWrite) != cad::Status::ok)
        return false;
    // An existing style is left as it is: the fonts and width factor passed in are not applied to
    // it.
    if (table->has(styleName))
        return true;
    // Owned here until the table accepts it, so the early returns below free the record.
    auto record = std::make_unique<cad::TextStyleTableRecord>();
    record->setName(styleName);
    record->setBigFontFileName(bigFontFile);
    record->setFileName(fontFile);
    if (record->setXScale(widthFactor) != cad::Status::ok)
        return false;
    if (table->add(record.get()) != cad::Status::ok) {
        CRefusalUtil::Print(cad::format(L"\n请联系软件开发者:创建文字样式%s失败.", styleName.c_str()),
                            L"the text style " + styleName + L" was not created");
        return false;
    }
    // After a successful add the drawing owns the record, so it is closed and not deleted.
    record.release()->close();
    return true;
}

cad::ObjectId CCommonUtil::GetTextStyleId(const std::wstring& styleName, cad::Database* pDb)
{
    return CTextStyleUtil::GetAt(styleName, common_util_texts::DatabaseOr(pDb));
}

// The width factor counts only when the style is first made in a drawing: once a call with 0.7 has
// created it, a call with 1.0 returns the same style, still at 0.7. The texts therefore carry
// their own factor as well.
cad::ObjectId CCommonUtil::GetTessivorTextStyle(double widthFactor)
{
    CreateTextStyle(common_util_texts::kTessivorStyle, common_util_texts::kTessivorBigFont,
                    common_util_texts::kTessivorFont, widthFactor, nullptr);
    return GetTextStyleId(common_util_texts::kTessivorStyle, nullptr);
}

std::wstring CCommonUtil::GetTessivorStyleName() { return common_util_texts::kTessivorStyle; }

// Names are appended in table order without clearing the list first. A record that does not open
// is left out and the status is still ok.
cad::Status CCommonUtil::GetTextStyleNames(std::vector<std::wstring>& names)
{
    cad::Database* db = cad::workingDatabase();
    if (!db)
        return cad::Status::noDatabase;
    cad::ObjectGuard<cad::TextStyleTable> table(db->textStyleTableId(), cad::OpenMode::forRead);
    if (!table)
        return table.openStatus();
    for (const cad::ObjectId& id : table->recordIds()) {
        cad::ObjectGuard<cad::TextStyleTableRecord> record(id, cad::OpenMode::forRead);
        if (record)
            names.push_back(record->getName());
    }
    return cad::Status::ok;
}

cad::ObjectId CCommonUtil::AddStyledText(const cad::Point3d& position, const std::wstring& text, double height,
                                         cad::ObjectId styleId, double rotation, double widthFactor, cad::Database* pDb)
{
    // Allocated bare because PostToModelSpace takes the entity over.
    auto* entity = new cad::Text(position, text, styleId, height, rotation);
    // Set on the text itself, since the style may have another factor.
    entity->setWidthFactor(widthFactor);
    return CDwgDatabaseUtil::PostToModelSpace(entity, nullptr, pDb);
}

cad::ObjectId CCommonUtil::AddTessivorText(const cad::Point3d& position, const std::wstring& text, double height,
                                           double widthFactor, double rotation, cad::Database* pDb)
{
    return AddStyledText(position, text, height, GetTessivorTextStyle(widthFactor), rotation, widthFactor, pDb);
}

cad::ObjectId CCommonUtil::AddAlignedTessivorText(const cad::Point3d& point, const std::wstring& text, double height,
                                                  double widthFactor, cad::TextHorzMode horzMode,
                                                  cad::TextVertMode vertMode, double rotation)
{
    auto* entity = new cad::Text(point, text, GetTessivorTextStyle(widthFactor), height, rotation);
    entity->setWidthFactor(widthFactor);
    // The modes come before the alignment point: the host places a left, baseline text by its
    // position and a text in other modes by the alignment point.
    entity->setHorizontalMode(horzMode);
    entity->setVerticalMode(vertMode);
    entity->setAlignmentPoint(point);
    return CDwgDatabaseUtil::PostToModelSpace(entity, nullptr, nullptr);
}

std::wstring CCommonUtil::GetTextString(cad::ObjectId textId)
{
    cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forRead);
    // An id that does not open gives the same empty string as a text without content.
    return text ? text->textString() : std::wstring();
}

cad::Point3d CCommonUtil::GetTextPosition(cad::ObjectId textId)
{
    cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forRead);
    // The origin stands for an id that does not open as a text.
    return text ? text->position() : cad::Point3d();
}

bool CCommonUtil::SetTextString(cad::DbObject* pObj, const std::wstring& text)
{
    cad::Text* entity = cad::Text::cast(pObj);
    // The checks run in this order so that an object that is no text, or a text open only for
    // reading, gives false without an attempt to change it.
    return entity && entity->isWriteEnabled() && entity->setTextString(text) == cad::Status::ok;
}

bool CCommonUtil::SetTextStringById(cad::ObjectId textId, const std::wstring& text)
{
    // Opened as a plain object; SetTextString does the check that it is a text.
    cad::ObjectGuard<cad::DbObject> object(textId, cad::OpenMode::forWrite);
    return object && SetTextString(object.object(), text);
}

// Sorts by x first, then collects by y, so rows run from the lowest y up and each reads left to
// right. Rows are added behind those already in the list.
void CCommonUtil::GroupTextsIntoRows(const cad::ObjectIdArray& textIds, std::vector<cad::ObjectIdArray>& rows)
{
    std::vector<common_util_texts::PlacedText> texts = common_util_texts::ReadTextPositions(textIds);
    // A stable sort keeps texts with equal x in the order of the ids.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const common_util_texts::PlacedText& a, const common_util_texts::PlacedText& b) {
                         return a.position.x < b.position.x;
                     });
    // The set drops equal y values and orders the rest ascending; values that differ slightly stay
    // separate and are merged by the tolerance below.
    std::set<double> rowHeights;
    for (const common_util_texts::PlacedText& text : texts)
        rowHeights.insert(text.position.y);
    // Marks texts already in a row, so that none is listed twice when two heights lie within the
    // tolerance.
    std::vector<bool> placed(texts.size(), false);
    for (const double y : rowHeights) {
        cad::ObjectIdArray row;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The distance is taken from the row's lowest height, not from its last text: y values
            // of 0, 8e-7 and 1.6e-6 give a row with the first two and another with the third.
            if (placed[i] || std::fabs(texts[i].position.y - y) >= common_util_texts::kRowTolerance)
                continue;
            placed[i] = true;
            row.push_back(texts[i].id);
        }
        // A height whose texts went to the row before leaves nothing: in that example, 1.6e-6
        // finds its text already taken by the row at 8e-7.
        if (!row.empty())
            rows.push_back(row);
    }
}

// Handles, ids and entities ----------------------------------------------------

std::wstring CCommonUtil::GetHandleText(const cad::DbObject* pObj)
{
    return pObj ? CEntityUtil::GetHandleString(pObj->handle()) : std::wstring();
}

std::wstring CCommonUtil::GetHandleTextById(cad::ObjectId id) { return CEntityUtil::GetHandleString(id); }

cad::ObjectId CCommonUtil::GetIdFromHandleText(const std::wstring& handleText)
{
    // The handle is looked up in the working drawing, so one from another drawing does not lead to
    // its entity.
    return CDwgDatabaseUtil::HandleToObjectId(cad::Handle(handleText), cad::workingDatabase());
}

bool CCommonUtil::ContainsId(cad::ObjectId id, const cad::ObjectIdArray& ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Keeps the order of first arrival; the result tells whether the id was added. Each call searches
// the whole list, so building a long one takes quadratic time.
bool CCommonUtil::AppendUniqueId(cad::ObjectId id, cad::ObjectIdArray& ids)
{
    if (ContainsId(id, ids))
        return false;
    ids.push_back(id);
    return true;
}

// The entity is returned open, and the caller has to close it. Null means that it did not open, in
// which case there is nothing to close.
cad::Entity* CCommonUtil::OpenEntity(cad::ObjectId id, bool forWrite)
{
    cad::Entity* entity = nullptr;
    if (cad::openObject(entity, id, forWrite ? cad::OpenMode::forWrite : cad::OpenMode::forRead) != cad::Status::ok)
        return nullptr;
    return entity;
}

int CCommonUtil::CloseObjects(const std::vector<cad::DbObject*>& objects)
{
    for (cad::DbObject* object : objects)
        if (object)
            object->close();
    // Null entries are counted too: three entries with one null give 3.
    return static_cast<int>(objects.size());
}

// True means that the entity could be opened for write; the status of the erase itself is not
// looked at.
bool CCommonUtil::EraseEntity(cad::ObjectId id)
{
    return common_util_texts::WithOpened<cad::Entity>(id, cad::OpenMode::forWrite,
                                                      [](cad::Entity* entity) { entity->erase(); });
}

bool CCommonUtil::EraseByHandleText(const std::wstring& handleText)
{
    return EraseEntity(GetIdFromHandleText(handleText));
}

// The result is true whatever happened to the single ids, even for an empty list.
bool CCommonUtil::EraseEntities(const cad::ObjectIdArray& ids)
{
    common_util_texts::EraseAll(ids);
    return true;
}

void CCommonUtil::EraseAllEntities()
{
    common_util_texts::EraseAll(CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()));
}

void CCommonUtil::EraseEntitiesOnCurrentLayer() { EraseEntitiesOnLayer(GetCurrentLayerName()); }

bool CCommonUtil::EraseEntitiesOnLayer(const std::wstring& layerName)
{
    cad::Database* db = cad::workingDatabase();
    // False means that the layer does not exist; a layer with nothing on it gives true.
    if (!CLayerUtil::Exist(layerName, db))
        return false;
    common_util_texts::EraseAll(CDwgDatabaseUtil::GetAllEntityIds(layerName.c_str(), db));
    return true;
}

void CCommonUtil::EraseAllFaces()
{
    // The ids are gathered in full before the first face is erased, so the selection does not run
    // over a changing drawing.
    common_util_texts::EraseAll(common_util_texts::ModelSpaceEntitiesOf(cad::Face::desc()));
}

void CCommonUtil::EraseAllCircles()
{
    common_util_texts::EraseAll(common_util_texts::ModelSpaceEntitiesOf(cad::Circle::desc()));
}

bool CCommonUtil::HighlightEntity(cad::ObjectId id)
{
    // Opening for read is enough, because highlighting changes the display and not the stored
    // entity. The empty path means the entity as a whole.
    return common_util_texts::WithOpened<cad::Entity>(
        id, cad::OpenMode::forRead, [](cad::Entity* entity) { entity->highlight(cad::FullSubentPath(), true); });
}

bool CCommonUtil::UnhighlightEntity(cad::ObjectId id)
{
    // Takes the same path and flag as HighlightEntity, so it undoes exactly that highlight.
    return common_util_texts::WithOpened<cad::Entity>(
        id, cad::OpenMode::forRead, [](cad::Entity* entity) { entity->unhighlight(cad::FullSubentPath(), true); });
}

void CCommonUtil::HighlightEntities(const cad::ObjectIdArray& ids)
{
    for (const cad::ObjectId& id : ids)
        HighlightEntity(id);
}

void CCommonUtil::UnhighlightEntities(const cad::ObjectIdArray& ids)
{
    for (const cad::ObjectId& id : ids)
        UnhighlightEntity(id);
}

void CCommonUtil::SetColorIndex(cad::Entity* pEnt, int colorIndex)
{
    // 0 is by block, 1 to 255 are fixed colours and 256 is by layer; an index outside this range
    // leaves the entity's colour alone. The entity must be open for write.
    if (pEnt && colorIndex >= 0 && colorIndex <= 256)
        pEnt->setColorIndex(colorIndex, true);
}

// Passes the index on without the range check made in SetColorIndex.
void CCommonUtil::SetColorById(cad::ObjectId id, int colorIndex) { CEntityUtil::SetColor(id, colorIndex); }

cad::Status CCommonUtil::SetLayer(cad::Entity* pEnt, const std::wstring& layerName)
{
    // A null entity gets a status of its own, so callers can tell it from a layer the entity
    // refuses.
    return pEnt ? pEnt->setLayer(layerName, true, false) : cad::Status::nullEntityPointer;
}

// True once the entity opens, even when SetLayer reports that the layer was refused.
bool CCommonUtil::SetLayerById(cad::ObjectId id, const std::wstring& layerName)
{
    return common_util_texts::WithOpened<cad::Entity>(id, cad::OpenMode::forWrite,
                                                      [&](cad::Entity* entity) { SetLayer(entity, layerName); });
}

std::wstring CCommonUtil::GetEntityLayer(const cad::Entity* pEnt) { return CEntityUtil::GetLayer(pEnt); }

void CCommonUtil::EnsureLayer(const std::wstring& layerName)
{
    cad::Database* db = cad::workingDatabase();
    // A layer that already exists keeps its colour.
    if (!CLayerUtil::Exist(layerName, db))
        CLayerUtil::Add(layerName, common_util_texts::kEnsuredLayerColor, db);
}

std::wstring CCommonUtil::GetCurrentLayerName()
{
    cad::Database* db = cad::workingDatabase();
    std::wstring name;
    // Without a working drawing the name stays empty.
    if (db)
        GetSymbolName(db->clayer(), name);
    return name;
}

bool CCommonUtil::GetSymbolName(cad::ObjectId recordId, std::wstring& name)
{
    // A null id writes a placeholder into name and still returns false, whereas a record that does
    // not open leaves name untouched. Callers should go by the result, not by whether name is
    // filled.
    if (recordId.isNull()) {
        name = L"AcDbObjectId::kNull";
        return false;
    }
    cad::ObjectGuard<cad::SymbolTableRecord> record(recordId, cad::OpenMode::forRead);
    if (!record)
        return false;
    name = record->getName();
    return true;
}

bool CCommonUtil::SetXDataInt16(cad::DbObject* pObj, const std::wstring& appName, short value)
{
    if (!pObj || appName.empty())
        return false;
    // The application name has to be registered in the object's drawing before setXData accepts
    // data under it. An object in no drawing falls back to the working one.
    CXDataUtil::RegApp(pObj->database() ? pObj->database() : cad::workingDatabase(), appName.c_str());
    // XData starts with the application name, which puts the value at index 1, where GetXDataInt16
    // reads it.
    const cad::ResBuf data{cad::TypedValue(cad::dxf::kRegAppName, appName),
                           cad::TypedValue(cad::dxf::kXdInteger16, static_cast<int>(value))};
    // Replaces whatever the object held under this application name; data of other applications
    // stays. The object must be open for write.
    return pObj->setXData(data) == cad::Status::ok;
}

short CCommonUtil::GetXDataInt16(const cad::DbObject* pObj, const std::wstring& appName)
{
    if (!pObj || appName.empty())
        return 0;
    const cad::ResBuf data = pObj->xData(appName);
    // The size is tested before index 1 is read. Missing data and data of another type both give
    // 0, so a stored 0 cannot be told from no value.
    return data.size() > 1 && data[1].code() == cad::dxf::kXdInteger16 ? data[1].asInt16() : 0;
}

cad::ObjectIdArray CCommonUtil::GetAllPolylineIds()
{
    return common_util_texts::ModelSpaceEntitiesOf(cad::Polyline::desc());
}

// Block references -------------------------------------------------------------

cad::ObjectId CCommonUtil::InsertBlock(const std::wstring& dwgPath, const std::wstring& blockName,
                                       const cad::Point3d& position, double rotation, const std::wstring& layerName)
{
    // A definition already in the working drawing wins: dwgPath is used only when the name is not
    // found, so a newer block in that file does not replace the one in the drawing.
    const cad::ObjectId blockId = CBlockUtil::GetBlkDefId(blockName, cad::workingDatabase());
    if (!blockId.isNull())
        return CBlockUtil::InsertBlockRef(blockId, position, rotation, layerName.c_str(), nullptr);
    return CBlockUtil::InsertBlockRefFromOtherDwg(dwgPath, blockName, position, rotation, layerName.c_str());
}

void CCommonUtil::SetBlockScale(cad::BlockReference* pBlkRef, double x, double y, double z)
{
    if (pBlkRef)
        pBlkRef->setScaleFactors(cad::Scale3d(x, y, z));
}

bool CCommonUtil::SetBlockScaleById(cad::ObjectId blkRefId, double x, double y, double z)
{
    // Opening as a block reference makes any other kind of entity give false.
    return common_util_texts::WithOpened<cad::BlockReference>(
        blkRefId, cad::OpenMode::forWrite, [&](cad::BlockReference* reference) { SetBlockScale(reference, x, y, z); });
}

void CCommonUtil::GetBlockScale(const cad::BlockReference* pBlkRef, double& x, double& y, double& z)
{
    // The three values keep what the caller put in them, as they do in GetBlockScaleById when the
    // reference does not open.
    if (!pBlkRef)
        return;
    const cad::Scale3d scale = pBlkRef->scaleFactors();
    x = scale.sx;
    y = scale.sy;
    z = scale.sz;
}

bool CCommonUtil::GetBlockScaleById(cad::ObjectId blkRefId, double& x, double& y, double& z)
{
    return common_util_texts::WithOpened<cad::BlockReference>(
        blkRefId, cad::OpenMode::forRead, [&](cad::BlockReference* reference) { GetBlockScale(reference, x, y, z); });
}

void CCommonUtil::SetBlockRotation(cad::BlockReference* pBlkRef, double angle)
{
    // Sets the angle outright; it does not turn the block further from where it stands.
    if (pBlkRef)
        pBlkRef->setRotation(angle);
}

bool CCommonUtil::SetBlockRotationById(cad::ObjectId blkRefId, double angle)
{
    return common_util_texts::WithOpened<cad::BlockReference>(
        blkRefId, cad::OpenMode::forWrite, [&](cad::BlockReference* reference) { SetBlockRotation(reference, angle); });
}

bool CCommonUtil::GetBlockPosition(const cad::DbObject* pObj, cad::Point3d& position)
{
    // The cast gives null for anything but a block reference, and position is then left unchanged.
    const cad::BlockReference* reference = cad::BlockReference::cast(pObj);
    if (!reference)
        return false;
    position = reference->position();
    return true;
}

bool CCommonUtil::GetBlockPositionById(cad::ObjectId id, cad::Point3d& position)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
    return object && GetBlockPosition(object.object(), position);
}

cad::Point3dArray CCommonUtil::GetBlockPositions(const cad::ObjectIdArray& ids)
{
    cad::Point3dArray positions;
    for (const cad::ObjectId& id : ids) {
        cad::Point3d position;
        // Ids that are no block references are skipped, so the positions can be fewer than the ids
        // and must not be matched to them by index.
        if (GetBlockPositionById(id, position))
            positions.push_back(position);
    }
    return positions;
}

void CCommonUtil::MoveEntities(const cad::Point3d& from, const cad::Point3d& to, const cad::ObjectIdArray& ids)
{
    // Only the difference between the points matters: from (10, 0, 0) to (15, 5, 0) shifts each
    // entity by (5, 5, 0), wherever it stands.
    const cad::Matrix3d move = cad::Matrix3d::translation(to - from);
    // An id listed twice is moved twice, and one that does not open is passed over without a sign
    // to the caller.
    for (const cad::ObjectId& id : ids)
        common_util_texts::WithOpened<cad::Entity>(id, cad::OpenMode::forWrite,
                                                   [&](cad::Entity* entity) { entity->transformBy(move); });
}
