#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"

#include <cstdint>
#include <string>

// The common base of the cable-tray components (straight runs, reducers,
// risers, trenches and fittings): the component number, which topology
// reads to group the components that share it.
//
// Every entity class of the module files the same way: the parent's fields,
// then its own version (unsigned 16-bit), then its fields; a newer version
// stays a proxy. Its drawing-file form is the subclass marker and the
// version; the host writes the filed fields after it as typed groups.
class OSTRELWEAKCURRENTDB_API OstrelComponent : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelComponent)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelComponent();
    ~OstrelComponent() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void SetNumber(const wchar_t* szNumber);
    std::wstring GetNumber() const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    cad::Status dxfOutFields(cad::DxfFiler* pFiler) const override;
    cad::Status dxfInFields(cad::DxfFiler* pFiler) override;

protected:
    // Copies the number (for the derived classes' assignments).
    void CopyNumberFrom(const OstrelComponent& other) { m_strNumber = other.m_strNumber; }

private:
    std::wstring m_strNumber;
};
