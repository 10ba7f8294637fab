/*
 * Places a block reference with scale, rotation and attribute values taken from prompts. The name
 * is looked up among the drawing's blocks first and then as a drawing file, which is read into a
 * temporary database and inserted as a new block definition. The reference is built in memory,
 * moved into the user coordinate system and given its attributes, and joins the drawing only after
 * the last answer. A cancel before that leaves no reference behind, though a definition loaded
 * from a file remains.
 */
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
#include "host/platform/Path.h"
#include "host/platform/SupportPath.h"
#include "host/platform/TextCase.h"

#include <filesystem>
#include <memory>

namespace cad {

namespace {

ObjectId findBlock(Database* db, const std::wstring& name)
{
    BlockTable* table = nullptr;
    if (db->getBlockTable(table, OpenMode::forRead) != Status::ok)
        return {};
    // Stays null when the name is not in the table; callers test the id rather than a status.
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
        // Constant definitions are left out, so they get neither a prompt nor an attribute on the
        // reference.
        if (!def->isConstant())
            out.push_back(id);
        def->close();
    }
    block->close();
    return out;
}

// The drawing file a name stands for when no block has it: the name as a
// path, with ".dxf" added when it has no drawing extension, looked for as
// given (relative to the working folder) and then on the support path.
std::wstring drawingFileFor(const std::wstring& name)
{
    std::wstring file = name;
    // Only the two drawing extensions count, in either case: "door" becomes "door.dxf", "plan.v2"
    // becomes "plan.v2.dxf", and "door.DWG" stays as typed.
    const std::wstring extension = toLower(fromFsPath(fsPath(name).extension()));
    if (extension != L".dxf" && extension != L".dwg")
        file += L".dxf";
    if (pathExists(file))
        return resolvePath(file);
    // An absolute path names one place, so the support path is not searched for it.
    if (fsPath(file).is_absolute())
        return {};
    const std::filesystem::path found = findSupportFile(file);
    return found.empty() ? std::wstring() : fromFsPath(found);
}

// A block defined from a drawing file, named by the file's base name; an
// existing definition of that name is used as it stands.
ObjectId blockFromDrawingFile(Database* db, const std::wstring& name)
{
    const std::wstring file = drawingFileFor(name);
    if (file.empty()) {
        CommandSupport::print(L"\nBlock \"" + name + L"\" not found.\n");
        return {};
    }
    // The caller searched for the name as typed; this searches for the base name. "parts/door.dxf"
    // gives "door", and if that block exists the file is not read at all.
    const std::wstring blockName = fromFsPath(fsPath(file).stem());
    if (const ObjectId existing = findBlock(db, blockName); !existing.isNull())
        return existing;
    auto source = std::make_unique<Database>(false, true);
    if (source->readDwgFile(file) != Status::ok) {
        CommandSupport::print(L"\nCannot read \"" + file + L"\": " + source->fileErrorMessage() + L"\n");
        return {};
    }
    ObjectId blockId;
    if (db->insert(blockId, blockName, source.get()) != Status::ok) {
        CommandSupport::print(L"\nCannot insert \"" + file + L"\" as a block.\n");
        return {};
    }
    return blockId;
}

bool askScale(const wchar_t* prompt, double& scale)
{
    // Zero is refused, as it would flatten the block; negative factors are allowed and mirror it.
    // Enter keeps the default passed in.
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
    ObjectId blockId = findBlock(db, name);
    if (blockId.isNull())
        blockId = blockFromDrawingFile(db, name);
    if (blockId.isNull())
        return;
    Point3d point;
    if (getPoint(nullptr, L"\nSpecify insertion point: ", point) != rt::normal)
        return;
    double sx = 1, sy = 0, rotation = 0;
    if (!askScale(L"\nEnter X scale factor <1>: ", sx))
        return;
    // Makes the X factor the default for Y, as the prompt promises. X 2 with Enter at Y gives 2,
    // 2, 2; X 2 with Y 3 gives 2, 3, 2, because Z follows X.
    sy = sx;
    if (!askScale(L"\nEnter Y scale factor <use X scale factor>: ", sy))
        return;
    if (!CommandSupport::askAngle(L"\nSpecify rotation angle <0>: ", &point, rotation))
        return;
    // Owned by this function until it is posted, so an early return from here on has to delete it.
    auto* reference = new BlockReference(point, blockId);
    reference->setScaleFactors(Scale3d(sx, sy, sx));
    reference->setRotation(rotation);
    Matrix3d ucs;
    getCurrentUcs(ucs);
    // Point, scale and rotation were given in user coordinates, so the reference as a whole is
    // carried into world coordinates. This must come before the attributes are made, because they
    // are placed with the reference's block transform.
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
        // A preset definition skips the prompt. Its value stays empty, as it does after Enter, and
        // the attribute then keeps the text set up from the definition.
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
