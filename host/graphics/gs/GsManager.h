#pragma once

#include "host/graphics/gs/GsDevice.h"

#include <map>
#include <memory>
#include <vector>

namespace cad {

class GsClassFactory;
class GsModel;
class GsView;

// The graphics system of the process: its class factory, the devices made
// for windows or off screen, the drawing model, and the views of the
// editor's viewports by number.
class CAD_API GsManager {
public:
    GsManager();
    ~GsManager();
    GsManager(const GsManager&) = delete;
    GsManager& operator=(const GsManager&) = delete;

    GsClassFactory* classFactory() const { return factory_.get(); }

    // A device for a window (sized later by onSize), or off screen.
    GsDevice* createDevice(GsWindowHandle window);
    GsDevice* createOffScreenDevice(int width, int height);
    // Takes the device's views off it and deletes it.
    void destroyDevice(GsDevice* device);
    // The model that shows drawing databases.
    GsModel* createModel();
    // Any model, whoever made it: no view shows it afterwards; one made by
    // this manager or its factory is deleted.
    void destroyModel(GsModel* model);

    // The view of a viewport by its number (CVPORT); made on request.
    GsView* viewOfViewport(int viewportNumber, bool createIfMissing);

private:
    std::unique_ptr<GsClassFactory> factory_;
    std::vector<std::unique_ptr<GsDevice>> devices_;
    std::map<int, GsView*> viewportViews_;
};

// The process's graphics system.
CAD_API GsManager* gsManager();
// The graphics view of a viewport by number, or null when it has none and
// createIfMissing is false.
CAD_API GsView* gsViewOfViewport(int viewportNumber, bool createIfMissing = false);

} // namespace cad
