#pragma once

#include "host/database/DbObject.h"
#include "host/database/ProxyData.h"

namespace cad {

// A non-graphical object kept for a class the host does not know.
class CAD_API ProxyObject : public DbObject {
    CAD_RX_DECLARE_MEMBERS(ProxyObject)
public:
    ProxyObject() = default;
    explicit ProxyObject(ProxyData data) : data_(std::move(data)) {}

    const ProxyData& proxyData() const { return data_; }
    ProxyData& proxyData() { return data_; }
    const std::wstring& originalClassName() const { return data_.className; }
    const std::wstring& originalDxfName() const { return data_.dxfName; }
    const std::wstring& applicationDescription() const { return data_.appName; }
    int proxyFlags() const { return data_.proxyFlags; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    // The kept groups, written and read unchanged.
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    Status subErase(bool erasing) override;

private:
    ProxyData data_;
};

} // namespace cad
