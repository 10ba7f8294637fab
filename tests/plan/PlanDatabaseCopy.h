#pragma once

#include "appcommon/AppCommonGlobals.h"
#include "host/platform/Path.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A copy of the staged project database (named for the suite, so suites
// never share one) that the module's project-database classes open while it
// is installed.
class PlanDatabaseCopy {
public:
    // False when the staged application folder is unknown.
    bool Install(const char* szName)
    {
        const char* app = std::getenv("WCS_APP_DIR");
        if (!app)
            return false;
        m_copy = std::filesystem::temp_directory_path() / (std::string(szName) + "-" + std::to_string(::getpid()) + ".db");
        std::filesystem::copy_file(std::filesystem::path(app) / "Database" / "WeakCurrent.db", m_copy,
                                   std::filesystem::copy_options::overwrite_existing);
        m_previous = g_strDatabasePath;
        g_strDatabasePath = cad::fromFsPath(m_copy);
        return true;
    }
    void Remove()
    {
        if (m_copy.empty())
            return;
        g_strDatabasePath = m_previous;
        std::filesystem::remove(m_copy);
        m_copy.clear();
    }

private:
    std::filesystem::path m_copy;
    std::wstring m_previous;
};
