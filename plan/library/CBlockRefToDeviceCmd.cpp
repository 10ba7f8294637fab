/*
 * Turns selected block references into devices. Execute runs the prompts first, then the dialog,
 * and changes the drawing only once the dialog is accepted: it either recentres the base points of
 * the definitions or looks up a replacement symbol, then converts the references one by one and
 * prints how many succeeded. The static steps share no state and pass ids and the device record
 * along. Recentring and replacing exclude each other, and a null replacement id means that the
 * reference keeps its own block.
 */
#include "plan/library/CBlockRefToDeviceCmd.h"

#include "plan/library/CBlkRefToDeviceDlg.h"
#include "plan/library/CBlkRefToDeviceDlg1.h"
#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/CAppConfigUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CGePointUtil.h"

#include "entities/device/OstrelRDDevice.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A base point this close to the extents counts as inside them.
constexpr double kBlockBaseMargin = 0.1;

// Only x and y count; z is ignored. With extents from 0 to 10 in x, a base at x = 10.05 is still
// near, while one at 10.2 is not, whatever its y.
bool BaseNearExtents(const cad::Point3d& base, const cad::Extents3d& extents)
{
    return base.x >= extents.minPoint().x - kBlockBaseMargin && base.x <= extents.maxPoint().x + kBlockBaseMargin &&
           base.y >= extents.minPoint().y - kBlockBaseMargin && base.y <= extents.maxPoint().y + kBlockBaseMargin;
}

cad::Point3d MiddleOf(const cad::Extents3d& extents)
{
    return CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
}

} // namespace

void CBlockRefToDeviceCmd::MoveBlockBaseToCenter(const cad::ObjectId& blockId)
{
    cad::Extents3d extents;
    cad::Point3d origin;
    // These are collected together with the extents and the origin, so that one read of the
    // definition supplies everything the later steps need.
    cad::ObjectIdArray references;
    {
        // The inner scope ends the read access before the same definition is opened for writing at
        // the end.
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        if (!block)
            return;
        CBlockUtil::GetBlkDefExtent(block.object(), extents);
        origin = block->origin();
        block->getBlockReferenceIds(references, true);
    }
    // Empty extents have no middle to move to, so such a definition is left as it is.
    if (extents.isEmpty() || BaseNearExtents(origin, extents))
        return;
    // The references go first, while the definition still has its old origin: their extents are
    // measured as they are drawn now. Changing the origin first would shift what is measured here.
    for (const cad::ObjectId& referenceId : references) {
        cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forWrite);
        if (!reference)
            continue;
        // A reference that draws nothing keeps its position, as there is no middle to take.
        cad::Extents3d drawn;
        CBlockUtil::GetBlkRefExtent(reference.object(), drawn);
        if (!drawn.isEmpty())
            reference->setPosition(MiddleOf(drawn));
    }
    if (cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forWrite); block)
        block->setOrigin(MiddleOf(extents));
}

// The test has no margin, and a point exactly on the edge counts as inside. With extents (0,0) to
// (10,4), a position of (20,2,3) becomes (5,2,3), while (10,4,3) stays.
cad::Point3d CBlockRefToDeviceCmd::ReplacedPosition(const cad::Point3d& position, const cad::Extents3d& extents)
{
    if (extents.isEmpty())
        return position;
    const bool outside = position.x > extents.maxPoint().x || position.y > extents.maxPoint().y ||
                         position.x < extents.minPoint().x || position.y < extents.minPoint().y;
    if (!outside)
        return position;
    const cad::Point3d middle = MiddleOf(extents);
    return cad::Point3d(middle.x, middle.y, position.z);
}

cad::ObjectIdArray CBlockRefToDeviceCmd::BlockDefinitionsOf(const cad::ObjectIdArray& references)
{
    cad::ObjectIdArray blockIds;
    for (const cad::ObjectId& referenceId : references) {
        cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forRead);
        // The search through the ids found so far keeps the list free of duplicates, so a
        // definition is later recentred and expanded just once even when several of its references
        // were selected.
        if (reference && std::find(blockIds.begin(), blockIds.end(), reference->blockTableRecord()) == blockIds.end())
            blockIds.push_back(reference->blockTableRecord());
    }
    return blockIds;
}

// Relies on the ids being distinct, as BlockDefinitionsOf returns them; a repeated id would list
// its references twice. A definition that does not open, or whose query fails, adds nothing.
cad::ObjectIdArray CBlockRefToDeviceCmd::ReferencesOf(const cad::ObjectIdArray& blockIds)
{
    cad::ObjectIdArray references;
    for (const cad::ObjectId& blockId : blockIds) {
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        cad::ObjectIdArray own;
        if (block && block->getBlockReferenceIds(own, true) == cad::Status::ok)
            references.insert(references.end(), own.begin(), own.end());
    }
    return references;
}

cad::ObjectId CBlockRefToDeviceCmd::ReplacementBlock(const CDevice& device, const std::wstring& blockFile)
{
    // The id keeps library devices of the same name apart: a device "A" with DeviceID 12 gives the
    // block "A_12".
    const std::wstring name = device.Name + L"_" + std::to_wstring(device.DeviceID);
    cad::Database* pDb = cad::workingDatabase();
    const cad::ObjectId existing = CBlockUtil::GetBlkDefId(name, pDb);
    // A block already in the drawing wins, and the file is then not looked at.
    if (!existing.isNull())
        return existing;
    // The error code overload keeps exists from throwing; a path that cannot be examined counts as
    // missing. The null id returned then makes ConvertReference keep the old block.
    std::error_code ignored;
    if (blockFile.empty() || !std::filesystem::exists(cad::fsPath(cad::resolvePath(blockFile)), ignored))
        return cad::ObjectId();
    return CBlockUtil::InsertDwgBlockDef(blockFile, name, true, pDb);
}

bool CBlockRefToDeviceCmd::ConvertReference(const cad::ObjectId& referenceId, const CDevice& device,
                                            const cad::ObjectId& replacementId, bool useBlockDevice)
{
    cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forWrite);
    if (!reference)
        return false;
    const bool replacing = !replacementId.isNull();
    cad::Point3d position = reference->position();
    if (replacing) {
        // Measured with the old block, before the switch.
        cad::Extents3d drawn;
        CBlockUtil::GetBlkRefExtent(reference.object(), drawn);
        position = ReplacedPosition(position, drawn);
    }
    // Here the reference itself stays in the drawing and becomes the device by carrying the
    // record, so nothing is posted or erased.
    if (useBlockDevice) {
        if (replacing) {
            reference->setPosition(position);
            reference->setBlockTableRecord(replacementId);
        }
        CDeviceUtil::SetDeviceXData(reference.object(), device);
        return true;
    }
    // Otherwise a new entity takes over block, position, scale and rotation from the reference;
    // when replacing, all but the rotation are then overridden.
    auto pDevice = std::make_unique<OstrelRDDevice>();
    pDevice->SetDevices(std::vector<CDevice>{device});
    pDevice->Set(reference->blockTableRecord(), reference->position(), reference->scaleFactors(),
                 reference->rotation());
    if (replacing) {
        pDevice->SetPosition(position);
        pDevice->SetBlkDefId(replacementId);
        // The old scale belonged to the old block, so the new symbol is drawn at its own size.
        pDevice->SetScale(cad::Scale3d(1.0));
    }
    // Ownership passes with release, so the pointer must not be used afterwards. The reference is
    // erased only after the device has been added; on failure it stays in the drawing.
    if (CDwgDatabaseUtil::PostToModelSpace(pDevice.release(), reference->layer().c_str()).isNull())
        return false;
    reference->erase();
    return true;
}

bool CBlockRefToDeviceCmd::AskDevice(CDevice& device, std::wstring& blockFile) const
{
    // Must be in force before either dialog is constructed, as both take their templates from this
    // module's resources.
    cad::ResourceScope resources(cad::thisModuleResources());
    if (m_mode == Mode::simple) {
        CBlkRefToDeviceDlg1 dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return false;
        device = dialog.GetDevice();
        // The simple mode has no library symbol, so a path left in the caller's string is cleared.
        blockFile.clear();
        return true;
    }
    CBlkRefToDeviceDlg dialog;
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    dialog.GetDevice(blockFile, device);
    device.identity.SetRoomDeviceSequence(1);
    return true;
}

void CBlockRefToDeviceCmd::Execute()
{
    cad::ObjectIdArray references;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择块参照:", references, cad::BlockReference::desc())) {
        cad::print(L"\n未选择任何块参照, 命令退出.");
        return;
    }
    // Preset to the answer that the prompt offers by default; a false return from GetYesNo ends
    // the command, whichever value is held here.
    bool convertAll = true;
    if (!CGetInputUtil::GetYesNo(L"\n是否转换选择图块的所有参照", true, convertAll))
        return;
    // Stays false in simple mode, where the question is not asked, so that mode always keeps the
    // drawn blocks.
    bool replace = false;
    if (m_mode == Mode::full && !CGetInputUtil::GetYesNo(L"\n是否替换设备图块", false, replace))
        return;
    // Taken from the selection itself, before the list may be widened to the other references of
    // these definitions.
    const cad::ObjectIdArray blockIds = BlockDefinitionsOf(references);
    CDevice device;
    std::wstring blockFile;
    if (!AskDevice(device, blockFile))
        return;
    // Only after OK, so that Cancel leaves the drawing as it was.
    if (!replace)
        for (const cad::ObjectId& blockId : blockIds)
            MoveBlockBaseToCenter(blockId);
    // An empty formula is given the value 1 before the record is copied into the devices.
    if (device.Formula.empty())
        device.Formula = L"1";
    const cad::ObjectId replacementId = replace ? ReplacementBlock(device, blockFile) : cad::ObjectId();
    // The selection is replaced, not extended: the new list already covers the direct references
    // of the selected definitions, so none is converted twice.
    if (convertAll)
        references = ReferencesOf(blockIds);
    const bool useBlockDevice = CAppConfigUtil::GetUseBlockDevice();
    int converted = 0;
    for (const cad::ObjectId& referenceId : references)
        if (ConvertReference(referenceId, device, replacementId, useBlockDevice))
            ++converted;
    cad::print(L"\n成功定义%d个设备.", converted);
}

void RunBlockRefToDevice() { RunPlanCommand<CBlockRefToDeviceCmd>(); }

void RunBlockRefToDeviceSimple()
{
    RunPlanCommand<CBlockRefToDeviceCmd>([](CBlockRefToDeviceCmd& command) { command.SetMode(CBlockRefToDeviceCmd::Mode::simple); });
}
