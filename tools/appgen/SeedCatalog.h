#pragma once

#include "tools/appgen/SeedDevice.h"
#include "tools/appgen/SeedTemplate.h"

#include <string>
#include <vector>

// What the content draws from the project database the build made: the
// devices with their catalogs' layers and properties, the drawing-template
// rows, the linetypes of the conduit types and the configuration values.
// Read through the project's own SQLite wrapper, as the modules read it.
class SeedCatalog {
public:
    // False with a message when the file does not open or holds no device.
    bool load(const std::wstring& path, std::wstring& error);

    const std::vector<SeedDevice>& devices() const { return devices_; }
    const std::vector<SeedTemplate>& templates() const { return templates_; }
    // Distinct Pipe.LineType values, empty ones left out.
    const std::vector<std::wstring>& pipeLinetypes() const { return pipeLinetypes_; }
    std::wstring configValue(const std::wstring& key) const;
    const SeedDevice* device(int id) const;

private:
    std::wstring path_;
    std::vector<SeedDevice> devices_;
    std::vector<SeedTemplate> templates_;
    std::vector<std::wstring> pipeLinetypes_;
};
