#include "host/platform/AtomicFile.h"

#include "host/platform/Path.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace cad {

Status writeFileAtomically(const std::wstring& path, std::string_view bytes)
{
    const std::filesystem::path target = fsPath(path);
    if (target.empty())
        return Status::invalidInput;
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return Status::fileAccessErr;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return Status::fileAccessErr;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Status::fileAccessErr;
    }
    return Status::ok;
}

} // namespace cad
