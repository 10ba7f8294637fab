#pragma once

#include "appcommon/CGcslItem.h"

#include <map>
#include <optional>
#include <string>

// The catalogue's quantity item of each device name a system drawing asks
// for, looked up once in the run's life. A drawing asks for every device it
// draws and each lookup opens the catalogue afresh (reading its schema),
// which made the lookups most of a drawing's time; the catalogue does not
// change during a command. A command makes one run and hands it to the
// layouts that write the quantities of what they draw.
class CGcslCatalogRun {
public:
    CGcslCatalogRun() = default;
    CGcslCatalogRun(const CGcslCatalogRun&) = delete;
    CGcslCatalogRun& operator=(const CGcslCatalogRun&) = delete;

    // The catalogue's item of the name (CGcslUtil::GetCatalogGcslItem),
    // none when it lacks the name; asked the first time the run is asked
    // for the name, found or not.
    const std::optional<CGcslItem>& Find(const std::wstring& strDeviceName);

private:
    std::map<std::wstring, std::optional<CGcslItem>> m_items;
};
