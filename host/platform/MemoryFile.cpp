/*
 * Copies bytes into an anonymous memory file and seals it before the descriptor is stored, so an
 * object holds either the complete, frozen copy or -1. A move hands the descriptor over and leaves
 * -1 behind, which keeps a single owner to close it.
 */
#include "host/platform/MemoryFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace cad {

namespace {

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A write may take only part of the bytes; the rest goes in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

MemoryFile::MemoryFile(std::string_view bytes)
{
    const int fd = ::memfd_create("cadhost-copy", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return;
    constexpr int kSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
    // Sealing has to follow the writing, since F_SEAL_WRITE refuses later writes.
    if (!writeAll(fd, bytes) || ::fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

MemoryFile::MemoryFile(MemoryFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

MemoryFile& MemoryFile::operator=(MemoryFile&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

MemoryFile::~MemoryFile() { close(); }

void MemoryFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::filesystem::path MemoryFile::path() const { return "/proc/self/fd/" + std::to_string(fd_); }

} // namespace cad
