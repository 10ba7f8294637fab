/*
 * The constructor settles the target and opens the temporary file; when it refuses, the stream
 * stays closed, and Write and Commit then answer false. A name in m_temp marks a file that may
 * still need removing: a successful Commit clears it after the rename, and otherwise Discard,
 * which the destructor also runs, deletes the file.
 */
#include "common/base/CSafeFileWriter.h"

#include "host/platform/Path.h"

#include <atomic>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The name lies in the target's own directory because a rename cannot cross file systems. Process
// id and counter keep writers apart: a.dwg in process 12 first gives .a.dwg.tmp12.0.
fs::path TemporaryBeside(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    std::string name(1, '.');
    name += target.filename().string();
    name += ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    return target.parent_path() / name;
}

bool IsReadOnly(fs::file_status status)
{
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

} // namespace

CSafeFileWriter::CSafeFileWriter(const std::wstring& path)
{
    std::error_code ec;
    m_target = cad::fsPath(path);
    // A link is kept: the file it points at is the one replaced.
    if (fs::is_symlink(fs::symlink_status(m_target, ec))) {
        const fs::path linked = fs::canonical(m_target, ec);
        if (!ec)
            m_target = linked;
    }
    const fs::file_status status = fs::status(m_target, ec);
    if (m_target.filename().empty() || fs::is_directory(status) || (fs::exists(status) && IsReadOnly(status)))
        return;
    m_temp = TemporaryBeside(m_target);
    m_stream.open(m_temp, std::ios::binary | std::ios::trunc);
}

CSafeFileWriter::~CSafeFileWriter()
{
    Discard();
}

bool CSafeFileWriter::Write(const char* data, size_t size)
{
    if (!m_stream.is_open())
        return false;
    m_stream.write(data, static_cast<std::streamsize>(size));
    return m_stream.good();
}

bool CSafeFileWriter::Commit()
{
    if (!m_stream.is_open())
        return false;
    m_stream.flush();
    const bool written = m_stream.good();
    m_stream.close();
    std::error_code ec;
    // Closing can fail as well, so the stream's state is tested again before the rename.
    if (written && !m_stream.fail()) {
        // The new file would otherwise keep the temporary file's permissions; failing to copy them
        // does not stop the replacement.
        const fs::file_status old = fs::status(m_target, ec);
        if (fs::exists(old))
            fs::permissions(m_temp, old.permissions(), ec);
        ec.clear();
        fs::rename(m_temp, m_target, ec);
        if (!ec) {
            m_temp.clear();
            return true;
        }
    }
    Discard();
    return false;
}

void CSafeFileWriter::Discard()
{
    if (m_stream.is_open())
        m_stream.close();
    if (!m_temp.empty()) {
        std::error_code ec;
        fs::remove(m_temp, ec);
        m_temp.clear();
    }
}
