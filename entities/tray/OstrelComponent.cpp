/*
 * Gives the derived entities a stored number and the base layer of their filing. Writing and
 * reading both handle the host entity's fields first, then pass that status, the version and a
 * lambda for the number to EntityFiling, so the two must keep the same order.
 */
#include "entities/tray/OstrelComponent.h"

#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CDwgInUtil.h"
#include "host/filer/DwgFiler.h"

CAD_RX_DEFINE_MEMBERS(OstrelComponent)

OstrelComponent::OstrelComponent() = default;

OstrelComponent::~OstrelComponent() = default;

void OstrelComponent::rxInit() { rxInit(nullptr); }

void OstrelComponent::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::RegisterAbstract(L"OstrelComponent", L"Entity", appNameChange);
}

void OstrelComponent::SetNumber(const wchar_t* szNumber)
{
    // A null text clears the number; without write access the old one stays.
    if (assertWriteEnabled() == cad::Status::ok)
        m_strNumber = szNumber ? szNumber : L"";
}

std::wstring OstrelComponent::GetNumber() const { return m_strNumber; }

cad::Status OstrelComponent::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The parent's fields are written while the arguments are evaluated, hence ahead of the
    // number.
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kCurrentVersion,
                                        [&] { pFiler->writeString(m_strNumber); });
}

cad::Status OstrelComponent::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = cad::Entity::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kCurrentVersion, [&](std::uint16_t version) {
        // A raised kCurrentVersion needs this test widened, or the number goes unread.
        if (version == 1)
            CDwgInUtil::ReadStringItem(pFiler, m_strNumber);
    });
}

cad::Status OstrelComponent::dxfOutFields(cad::DxfFiler* pFiler) const
{
    return EntityFiling::DxfOutVersion(this, pFiler, L"OstrelComponent", kCurrentVersion);
}

cad::Status OstrelComponent::dxfInFields(cad::DxfFiler* pFiler)
{
    return EntityFiling::DxfInVersion(this, pFiler, L"OstrelComponent", kCurrentVersion);
}
