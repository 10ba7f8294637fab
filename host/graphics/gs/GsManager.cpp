/*
 * Ties the graphics system together: it owns the devices itself and leaves views and models to its
 * class factory. Viewport views are made on first request and remembered by number, as plain
 * pointers into the factory. At the end the devices go first and clear the device pointers of
 * their views, so the views are then destroyed without a device to call.
 */
#include "host/graphics/gs/GsManager.h"

#include "host/graphics/gs/GsClassFactory.h"
#include "host/graphics/gs/GsModel.h"
#include "host/graphics/gs/GsView.h"

#include <algorithm>

namespace cad {

GsManager::GsManager() : factory_(std::make_unique<GsClassFactory>()) {}

GsManager::~GsManager()
{
    // Devices first: they only point at views.
    devices_.clear();
    factory_.reset();
}

GsDevice* GsManager::createDevice(GsWindowHandle window)
{
    // The size of 0 by 0 makes update produce an empty bitmap until onSize gives a real one.
    devices_.push_back(std::make_unique<GsDevice>(window, 0, 0));
    return devices_.back().get();
}

GsDevice* GsManager::createOffScreenDevice(int width, int height)
{
    devices_.push_back(std::make_unique<GsDevice>(nullptr, width, height));
    return devices_.back().get();
}

void GsManager::destroyDevice(GsDevice* device)
{
    // The views on the device survive, since the factory owns them; they are merely left without a
    // device.
    std::erase_if(devices_, [&](const std::unique_ptr<GsDevice>& d) { return d.get() == device; });
}

GsModel* GsManager::createModel() { return factory_->createModel(GsModel::RenderType::main); }

void GsManager::destroyModel(GsModel* model) { factory_->deleteModel(model); }

GsView* GsManager::viewOfViewport(int viewportNumber, bool createIfMissing)
{
    const auto it = viewportViews_.find(viewportNumber);
    if (it != viewportViews_.end())
        return it->second;
    if (!createIfMissing)
        return nullptr;
    // The new view has no device yet; the caller has to add it to one before it can be drawn.
    GsView* view = factory_->createView();
    viewportViews_[viewportNumber] = view;
    return view;
}

GsManager* gsManager()
{
    // Built on the first call and destroyed at program exit, so callers share one manager.
    static GsManager manager;
    return &manager;
}

GsView* gsViewOfViewport(int viewportNumber, bool createIfMissing)
{
    return gsManager()->viewOfViewport(viewportNumber, createIfMissing);
}

} // namespace cad
