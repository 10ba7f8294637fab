#pragma once

#include "appcommon/CGcslItem.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

// The catalogue's quantity item of each device name a system drawing asks
// for, looked up once while the run is open. A drawing asks for every device
// it draws and each lookup opens the catalogue afresh (reading its schema),
// which made the lookups most of a drawing's time; the catalogue does not
// change during a command. Runs nest; with none open every lookup goes to
// the catalogue.
class CGcslCatalogRun {
public:
    using LookUp = std::function<std::optional<CGcslItem>(const std::wstring& strDeviceName)>;

    CGcslCatalogRun();
    ~CGcslCatalogRun();
    CGcslCatalogRun(const CGcslCatalogRun&) = delete;
    CGcslCatalogRun& operator=(const CGcslCatalogRun&) = delete;

    // The innermost open run; null when none is.
    static CGcslCatalogRun* Current();
    // The item of the name (none when the catalogue lacks it), looked up
    // with lookUp the first time the run is asked for it.
    const std::optional<CGcslItem>& Find(const std::wstring& strDeviceName, const LookUp& lookUp);

private:
    std::map<std::wstring, std::optional<CGcslItem>> m_items;
    CGcslCatalogRun* m_pOuter;
};
