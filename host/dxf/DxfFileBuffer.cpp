/*
 * Holds a file's bytes in an anonymous private mapping that grow creates or moves, readAll fills,
 * and release hands back page by page. read stores the path so that restore can drop the mapping
 * and read the file anew.
 */
#include "host/dxf/DxfFileBuffer.h"

#include "host/platform/InputFile.h"

#include <algorithm>

#include <sys/mman.h>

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
    // Rounds up to whole pages: 5000 becomes 8192.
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

bool DxfFileBuffer::readAll(InputFile& file)
{
    const std::uint64_t size = file.size();
    // The extra byte keeps the mapping's length above zero for an empty file, which mmap would
    // refuse.
    if (!grow(static_cast<std::size_t>(size) + 1))
        return false;
    while (size_ < size) {
        const std::int64_t got = file.read(data_ + size_, static_cast<std::size_t>(size - size_));
        // The file ended before its announced size; size_ covers just what was read.
        if (got == 0)
            return true;
        if (got < 0)
            return false;
        size_ += static_cast<std::size_t>(got);
    }
    return true;
}

void DxfFileBuffer::release(std::size_t begin, std::size_t end)
{
    // The begin rounds up and the end down, so partly covered pages stay: 100 to 10000 releases
    // 4096 to 8192.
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
    // Cleared before read, as grow would otherwise remap freed memory; views from bytes() are
    // invalid from here on.
    data_ = nullptr;
    size_ = capacity_ = 0;
    released_ = false;
    return read(path_);
}

Status DxfFileBuffer::read(const std::filesystem::path& path)
{
    path_ = path;
    // The reader's own message names what the file is.
    InputFile file(path, InputFile::Refusal::silent);
    nodeKind_ = file.kind();
    if (nodeKind_)
        return Status::invalidInput;
    if (!file.isOpen()) {
        openError_ = file.errorMessage();
        return Status::fileNotFound;
    }
    return readAll(file) ? Status::ok : Status::fileAccessErr;
}

} // namespace cad
