#pragma once

#include "host/database/Database.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// Helpers of the drawing-file tests: scratch folders, the independent
// reader (ezdxf through Debian's python) and small file utilities.
namespace dxftest {

inline std::filesystem::path sourceDir()
{
    const char* dir = std::getenv("WCS_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

inline std::filesystem::path scratchDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("cadhost_dxf_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::wstring wide(const std::filesystem::path& p) { return cad::fromFsPath(p); }

// Runs the checker script; returns its exit code and output.
inline int runChecker(const std::string& args, std::string& output)
{
    const std::string command = "/usr/bin/python3 " + (sourceDir() / "tests/host/dxf/dxf_check.py").string() + " " +
                                args + " 2>&1";
    output.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool haveChecker()
{
    std::string out;
    return runChecker("", out) != 127 && std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

// LibreCAD (Debian's librecad), a second independent reader, converts
// drawings to PDF without a display.
inline bool haveLibreCad() { return std::system("command -v librecad >/dev/null 2>&1") == 0; }

// The PDF LibreCAD makes of the drawing in the folder, or an empty path. On
// a file it cannot read it waits for an answer, hence the time limit.
inline std::filesystem::path libreCadPdf(const std::filesystem::path& drawing, const std::filesystem::path& folder)
{
    const std::string command = "QT_QPA_PLATFORM=offscreen timeout 120 librecad dxf2pdf -a -t '" + folder.string() +
                                "' '" + drawing.string() + "' >/dev/null 2>&1";
    std::filesystem::path pdf = folder / drawing.filename();
    pdf.replace_extension(".pdf");
    std::error_code ec;
    if (std::system(command.c_str()) != 0 || std::filesystem::file_size(pdf, ec) == 0 || ec)
        return {};
    return pdf;
}

inline std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace dxftest
