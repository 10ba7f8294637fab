/*
 * Inserts a library block into the working drawing as often as the user picks a point. Execute
 * takes the choice from the dialog, obtains the block definition once and then alternates between
 * the jig, which yields point, rotation and scale, and Place, which adds the reference. The
 * definition has to exist before the jig starts, because the dragged reference refers to it.
 */
#include "userblock/CInsertUserBlockCmd.h"

#include "userblock/CInsertBlockJig.h"
#include "userblock/CSelectUserBlockDlg.h"
#include "userblock/CUserBlock.h"
#include "userblock/CUserBlockDbUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/ui/ResourceScope.h"

CInsertUserBlockCmd::~CInsertUserBlockCmd() = default;

void CInsertUserBlockCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CSelectUserBlockDlg dialog;
    if (dialog.doModal() != cad::Dialog::kOk)
        return;
    CUserBlockChoice choice = dialog.GetSelectedBlock();
    const cad::ObjectId blockDefId = DefinitionOf(choice.Block, choice.Path.c_str());
    if (blockDefId.isNull())
        return; // the block utility has told why and reported it
    double rotation = 0.0;
    CInsertBlockJig jig;
    cad::Point3d point;
    // Rotation and scale go in and out by reference, which carries them from one placement to the
    // next. A failed placement is printed and the loop goes on; only a drag without a pick ends
    // it.
    while (jig.DoIt(blockDefId, point, rotation, choice.Scale)) {
        if (Place(blockDefId, choice.Block, point, choice.Scale, rotation, choice.Explode))
            continue;
        CRefusalUtil::Print(L"\n用户图块\"" + choice.Block.Name + L"\"未能插入.");
    }
}

cad::ObjectId CInsertUserBlockCmd::DefinitionOf(const CUserBlock& block, const wchar_t* file)
{
    cad::Database* pDb = cad::workingDatabase();
    const std::wstring name = block.DefinitionName();
    // The lookup goes by Name and id together, so blocks with different ids do not share a
    // definition. When one is found, the file is not read.
    const cad::ObjectId existing = CBlockUtil::GetBlkDefId(name, pDb);
    if (!existing.isNull())
        return existing;
    return CBlockUtil::InsertDwgBlockDef(file, name, false, pDb);
}

bool CInsertUserBlockCmd::Place(const cad::ObjectId& blockDefId, const CUserBlock& block, const cad::Point3d& point,
                                double scale, double rotation, bool explode)
{
    const cad::ObjectId refId =
        CBlockUtil::InsertBlockRefWithAttribute(blockDefId, point, scale, rotation, nullptr, cad::workingDatabase());
    if (refId.isNull())
        return false;
    if (!explode)
        return CUserBlockDbUtil::SetBlockXData(refId, block);
    cad::ObjectGuard<cad::BlockReference> reference(refId, cad::OpenMode::forWrite);
    if (!reference)
        return false;
    // The reference serves only as the source of the exploded parts, so it is erased after the
    // explosion, not before.
    CBlockUtil::ExplodeBlockRefWithAttribute(reference.object(), true);
    reference->erase();
    return true;
}
