#include "common/base/CIniFileBatch.h"

#include "host/platform/Path.h"

#include <unordered_map>

namespace {

std::unordered_map<std::wstring, CIniFileBatch*>& KeptIniFiles()
{
    static std::unordered_map<std::wstring, CIniFileBatch*> kept;
    return kept;
}

} // namespace

CIniFileBatch::CIniFileBatch(const std::wstring& path) : m_strPath(path)
{
    if (path.empty() || !KeptIniFiles().emplace(path, this).second)
        return;
    m_bKeeps = true;
    m_bHasText = m_text.Read(path);
    m_bRefusesWrites = !m_bHasText && cad::pathExists(path);
}

CIniFileBatch::~CIniFileBatch()
{
    if (!m_bKeeps)
        return;
    KeptIniFiles().erase(m_strPath);
    if (m_bChanged)
        m_text.Write(m_strPath);
}

CIniFileBatch* CIniFileBatch::Keeping(const std::wstring& path)
{
    const auto found = KeptIniFiles().find(path);
    return found == KeptIniFiles().end() ? nullptr : found->second;
}
