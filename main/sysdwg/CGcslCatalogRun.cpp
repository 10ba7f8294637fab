#include "main/sysdwg/CGcslCatalogRun.h"

namespace {

CGcslCatalogRun*& InnermostGcslCatalogRun()
{
    static CGcslCatalogRun* innermost = nullptr;
    return innermost;
}

} // namespace

CGcslCatalogRun::CGcslCatalogRun() : m_pOuter(InnermostGcslCatalogRun())
{
    InnermostGcslCatalogRun() = this;
}

CGcslCatalogRun::~CGcslCatalogRun()
{
    InnermostGcslCatalogRun() = m_pOuter;
}

CGcslCatalogRun* CGcslCatalogRun::Current()
{
    return InnermostGcslCatalogRun();
}

const std::optional<CGcslItem>& CGcslCatalogRun::Find(const std::wstring& strDeviceName, const LookUp& lookUp)
{
    const auto known = m_items.find(strDeviceName);
    if (known != m_items.end())
        return known->second;
    return m_items.emplace(strDeviceName, lookUp(strDeviceName)).first->second;
}
