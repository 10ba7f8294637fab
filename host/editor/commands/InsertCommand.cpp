#include "host/editor/commands/InsertCommand.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/geometry/Scale3d.h"

namespace cad {

namespace {

ObjectId findBlock(Database* db, const std::wstring& name)
{
    BlockTable* table = nullptr;
    if (db->getBlockTable(table, OpenMode::forRead) != Status::ok)
        return {};
    ObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
}

// The definitions that give the reference attributes, in definition order.
std::vector<ObjectId> attributeDefinitions(ObjectId blockId)
{
    std::vector<ObjectId> out;
    BlockTableRecord* block = nullptr;
    if (openObject(block, blockId, OpenMode::forRead) != Status::ok)
        return out;
    for (const ObjectId& id : block->entityIds()) {
        AttributeDefinition* def = nullptr;
        if (openObject(def, id, OpenMode::forRead) != Status::ok)
            continue;
        if (!def->isConstant())
            out.push_back(id);
        def->close();
    }
    block->close();
    return out;
}

bool askScale(const wchar_t* prompt, double& scale)
{
    initGet(initget::noZero);
    double given = scale;
    const int rc = getReal(prompt, given);
    if (rc == rt::normal)
        scale = given;
    return rc == rt::normal || rc == rt::none;
}

} // namespace

void InsertCommand::run()
{
    Database* db = CommandSupport::database();
    std::wstring name;
    if (getString(true, L"\nEnter block name: ", name) != rt::normal || name.empty())
        return;
    const ObjectId blockId = findBlock(db, name);
    if (blockId.isNull()) {
        CommandSupport::print(L"\nBlock \"" + name + L"\" not found.\n");
        return;
    }
    Point3d point;
    if (getPoint(nullptr, L"\nSpecify insertion point: ", point) != rt::normal)
        return;
    double sx = 1, sy = 0, rotation = 0;
    if (!askScale(L"\nEnter X scale factor <1>: ", sx))
        return;
    sy = sx;
    if (!askScale(L"\nEnter Y scale factor <use X scale factor>: ", sy))
        return;
    if (!CommandSupport::askAngle(L"\nSpecify rotation angle <0>: ", &point, rotation))
        return;
    auto* reference = new BlockReference(point, blockId);
    reference->setScaleFactors(Scale3d(sx, sy, sx));
    reference->setRotation(rotation);
    Matrix3d ucs;
    getCurrentUcs(ucs);
    if (!ucs.isEqualTo(Matrix3d()))
        reference->transformBy(ucs);
    const auto definitions = attributeDefinitions(blockId);
    if (!definitions.empty())
        CommandSupport::print(L"\nEnter attribute values\n");
    for (const ObjectId& defId : definitions) {
        AttributeDefinition* def = nullptr;
        if (openObject(def, defId, OpenMode::forRead) != Status::ok)
            continue;
        std::wstring value;
        const std::wstring prompt = L"\n" + def->prompt() + L" <" + def->textString() + L">: ";
        if (!def->isPreset() && getString(true, prompt.c_str(), value) != rt::normal) {
            def->close();
            delete reference;
            return;
        }
        auto* attribute = new Attribute();
        attribute->setAttributeFromBlock(def, reference->blockTransform());
        if (!value.empty())
            attribute->setTextString(value);
        def->close();
        reference->appendAttribute(attribute);
    }
    CommandSupport::post(reference);
}

} // namespace cad
