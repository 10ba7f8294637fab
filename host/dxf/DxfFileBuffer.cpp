#include "host/dxf/DxfFileBuffer.h"

#include "host/platform/FileKind.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cad {

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

} // namespace

DxfFileBuffer::~DxfFileBuffer()
{
    if (data_)
        ::munmap(data_, capacity_);
}

bool DxfFileBuffer::grow(std::size_t capacity)
{
    capacity = (capacity + kPage - 1) / kPage * kPage;
    void* memory = data_ ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    data_ = static_cast<char*>(memory);
    capacity_ = capacity;
    if (capacity_ >= kHugePage)
        ::madvise(data_, capacity_, MADV_HUGEPAGE); // only advice: fine where huge pages are off
    return true;
}

bool DxfFileBuffer::readAll(int fd, std::size_t size)
{
    if (!grow(size + 1))
        return false;
    while (size_ < size) {
        const ssize_t got = ::read(fd, data_ + size_, size - size_);
        if (got == 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
        if (got > 0)
            size_ += static_cast<std::size_t>(got);
    }
    return true;
}

void DxfFileBuffer::release(std::size_t begin, std::size_t end)
{
    begin = (begin + kPage - 1) / kPage * kPage;
    end = std::min(end, size_) / kPage * kPage;
    if (begin < end) {
        ::madvise(data_ + begin, end - begin, MADV_DONTNEED);
        released_ = true;
    }
}

Status DxfFileBuffer::restore()
{
    if (!released_)
        return Status::ok;
    ::munmap(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    released_ = false;
    return read(path_);
}

Status DxfFileBuffer::read(const std::filesystem::path& path)
{
    path_ = path;
    nodeKind_ = nullptr;
    // Opening a named pipe waits for its writer unless told not to.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Status::fileNotFound;
    struct stat info {};
    Status status = Status::fileAccessErr;
    if (::fstat(fd, &info) == 0) {
        nodeKind_ = fileKindOf(info.st_mode);
        if (nodeKind_)
            status = Status::invalidInput;
        else if (readAll(fd, static_cast<std::size_t>(info.st_size)))
            status = Status::ok;
    }
    ::close(fd);
    return status;
}

} // namespace cad
