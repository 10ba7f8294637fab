/*
 * Reads files through a descriptor that is opened and checked once in the constructor and kept
 * only for a regular file. Reads go through readAt(), which holds them to the size noted at
 * opening and to one piece per call, so callers loop until they have enough; read() adds a
 * position, while readAll() counts its own offset from 0. refuse() handles a wrong kind or too
 * large a file and prints unless told to be silent; an error on opening is only kept for
 * errorMessage().
 */
#include "host/platform/InputFile.h"

#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/FileKind.h"
#include "host/platform/InputLimit.h"
#include "host/platform/Refusals.h"
#include "host/platform/SessionSignals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace cad {

namespace fs = std::filesystem;

namespace {

// The most one read takes before the session's signals are looked at again.
constexpr std::size_t kPiece = std::size_t{4} << 20;

std::wstring systemText(int error) { return fromUtf8(std::strerror(error)); }

// Limits are whole MiB where they can be, as people think of them.
std::wstring limitText(std::uint64_t bytes)
{
    using inputLimit::kMiB;
    // The lower bound keeps 0 from reading "0 MiB"; 33554432 gives "32 MiB" and 1000 gives "1000
    // bytes".
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_wstring(bytes / kMiB) + L" MiB";
    return std::to_wstring(bytes) + L" bytes";
}

} // namespace

InputFile::InputFile(const fs::path& path, Refusal refusal) : path_(path), refusal_(refusal)
{
    // Opening a named pipe waits for its writer unless told not to; a
    // terminal device would become the session's.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        missing_ = errno == ENOENT || errno == ENOTDIR;
        error_ = systemText(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error_ = systemText(errno);
        ::close(fd);
        return;
    }
    kind_ = fileKindOf(info.st_mode);
    if (kind_) {
        ::close(fd);
        refuse(std::wstring(L"it is ") + kind_ + L", not a regular file");
        return;
    }
    // Set only here, so every return above leaves the object closed with size 0.
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

// The source gives up its descriptor, so that only one of the two closes it.
InputFile::InputFile(InputFile&& other) noexcept
    : path_(std::move(other.path_)), error_(std::move(other.error_)), kind_(other.kind_), size_(other.size_),
      position_(other.position_), fd_(std::exchange(other.fd_, -1)), missing_(other.missing_),
      refusal_(other.refusal_)
{
}

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        kind_ = other.kind_;
        size_ = other.size_;
        position_ = other.position_;
        fd_ = std::exchange(other.fd_, -1);
        missing_ = other.missing_;
        refusal_ = other.refusal_;
    }
    return *this;
}

InputFile::~InputFile() { close(); }

void InputFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void InputFile::refuse(std::wstring why)
{
    // The reason is kept in both modes; the descriptor is left alone, so a file refused for its
    // size stays open.
    error_ = std::move(why);
    if (refusal_ != Refusal::printed)
        return;
    const std::wstring text = L"Cannot read " + fromUtf8(path_.native()) + L": " + error_;
    printToCommandLine(L"\n" + text + L"\n");
    // The command that named the file did not do what it was asked.
    Refusals::report(text);
}

// The name holds only while this object keeps the file open.
fs::path InputFile::openedPath() const { return "/proc/self/fd/" + std::to_string(fd_); }

std::int64_t InputFile::read(char* data, std::size_t count)
{
    const std::int64_t got = readAt(position_, data, count);
    if (got > 0)
        position_ += static_cast<std::uint64_t>(got);
    return got;
}

bool InputFile::readFully(char* data, std::size_t count)
{
    while (count > 0) {
        const std::int64_t got = read(data, count);
        if (got <= 0)
            return false;
        data += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::int64_t InputFile::readAt(std::uint64_t offset, char* data, std::size_t count) const
{
    if (fd_ < 0)
        return -1;
    // Tested before the subtraction below, which would wrap for an offset past the end.
    if (offset >= size_)
        return 0;
    // With 10 MiB in the file, a request for 16 MiB at offset 8 MiB is cut to 2 MiB.
    count = static_cast<std::size_t>(std::min<std::uint64_t>({count, size_ - offset, kPiece}));
    SessionSignals::checkpoint();
    for (;;) {
        const ssize_t got = ::pread(fd_, data, count, static_cast<off_t>(offset));
        // Only an interrupted call is repeated; pread is given the offset, so a repeat reads the
        // same place.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool InputFile::withinLimit(std::uint64_t maxBytes)
{
    if (size_ <= maxBytes)
        return true;
    refuse(L"it holds " + std::to_wstring(size_) + L" bytes, more than the " + limitText(maxBytes) +
           L" such a file may hold");
    return false;
}

bool InputFile::readAll(std::string& bytes, std::uint64_t maxBytes)
{
    bytes.clear();
    // A file that did not open has size 0 and would pass the limit, so the descriptor is tested
    // first; the limit comes before the memory is taken.
    if (fd_ < 0 || !withinLimit(maxBytes))
        return false;
    bytes.resize(static_cast<std::size_t>(size_));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t got = readAt(done, bytes.data() + done, bytes.size() - done);
        if (got < 0)
            return false;
        if (got == 0)
            break; // it shrank meanwhile
        done += static_cast<std::size_t>(got);
    }
    // A file that shrank is no failure: with 6 of 10 bytes read, bytes holds 6 and the result is
    // true.
    bytes.resize(done);
    return true;
}

bool readInputFile(const fs::path& path, std::string& bytes, std::uint64_t maxBytes)
{
    return InputFile(path).readAll(bytes, maxBytes);
}

} // namespace cad
