#pragma once

#include "host/base/Status.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace cad {

// The bytes of a drawing file, read in one call into a buffer of the file's
// size (a file that grows meanwhile, or a device, is read on to its end).
// The buffer is mapped memory advised to huge pages, so filling it takes a
// few page faults instead of one per 4 KiB; in a virtual machine those
// faults cost a good part of a load.
class DxfFileBuffer {
public:
    DxfFileBuffer() = default;
    DxfFileBuffer(const DxfFileBuffer&) = delete;
    DxfFileBuffer& operator=(const DxfFileBuffer&) = delete;
    ~DxfFileBuffer();

    // fileNotFound when the file cannot be opened, fileAccessErr when it
    // cannot be read.
    Status read(const std::filesystem::path& path);
    std::string_view bytes() const { return std::string_view(data_, size_); }
    // Gives the pages wholly inside [begin, end) back to the system: bytes
    // read for good need no memory while the drawing they make grows. They
    // read as zeros afterwards.
    void release(std::size_t begin, std::size_t end);
    // Reads the file again when pages were given back, for a second read.
    Status restore();

private:
    bool readAll(int fd, std::size_t expected);
    bool grow(std::size_t capacity);

    std::filesystem::path path_;
    bool released_ = false;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace cad
