/*
 * Produces the drawing file that holds a block's geometry. Pick collects the entities and base
 * point from the user, and Write copies them into a new database and saves it under the path
 * belonging to the block's id. Write must follow a successful Pick, since it works from the
 * members Pick sets.
 */
#include "userblock/CUserBlockFile.h"

#include "userblock/UserBlockGlobals.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "host/base/Status.h"
#include "host/database/Database.h"
#include "host/editor/ResultCode.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <memory>

namespace {

constexpr const wchar_t* kNotWritten = L"Wblock失败，没有成功创建用户图块对应的图块文件.";

} // namespace

CUserBlockFile::~CUserBlockFile() = default;

bool CUserBlockFile::Pick()
{
    // Cleared first and set only after both prompts succeed, so a cancelled Pick leaves no earlier
    // selection behind.
    m_ids.clear();
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择用于定义用户图块的实体:", ids) || ids.empty())
        return false;
    const cad::Extents3d extents = CDwgDatabaseUtil::GetEntityArrayExtent(ids);
    // Extents from (0, 0) to (100, 50) give the default base point (50, 25), which the prompt
    // shows and Enter accepts.
    const cad::Point3d middle((extents.minPoint().x + extents.maxPoint().x) / 2,
                              (extents.minPoint().y + extents.maxPoint().y) / 2, 0);
    const std::wstring prompt = cad::format(L"\n拾取定义块的基点<%.4f, %.4f>:", middle.x, middle.y);
    cad::Point3d point;
    const int result = CGetPointUtil::GetPointReturnCode(prompt.c_str(), point);
    if (result == cad::rt::none)
        point = middle;
    else if (result != cad::rt::normal)
        return false;
    m_ids = ids;
    m_base = point;
    return true;
}

bool CUserBlockFile::Write(int userBlockId) const
{
    cad::Database* pSource = cad::workingDatabase();
    cad::Database* pBlock = nullptr;
    const bool written = pSource && pSource->wblock(pBlock, m_ids, m_base) == cad::Status::ok && pBlock;
    // Takes ownership before the result is examined, so a database handed over by a failed wblock
    // is freed as well.
    std::unique_ptr<cad::Database> block(pBlock);
    if (!written) {
        CRefusalUtil::ShowBox(kNotWritten);
        return false;
    }
    CDwgDatabaseUtil::ProcessBlockDwgFile(block.get(), m_base, false, nullptr);
    const std::wstring path = UserBlockFilePath(userBlockId);
    std::error_code ignored;
    // The error is dropped here because a missing folder makes saveAs fail, and that failure is
    // reported below.
    std::filesystem::create_directories(cad::fsPath(cad::resolvePath(path)).parent_path(), ignored);
    const cad::Status status = block->saveAs(path, false, cad::DwgVersion::ac1015);
    if (status != cad::Status::ok) {
        // The command line gets the path and the status, the message box only the general text.
        cad::print(L"\n用户图块文件%s未能保存: %hs.", path.c_str(), cad::statusText(status));
        CRefusalUtil::ShowBox(kNotWritten);
        return false;
    }
    return true;
}
