#pragma once

#include "host/base/Status.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cad {

class InputFile;

// The bytes of a drawing file, read into a buffer of the file's size, never
// more (a file that grows meanwhile is read as it was). Only a regular file
// is read (InputFile): a named pipe would keep the host waiting for its
// writer, and a device such as /dev/zero has no end.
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
    // cannot be read, invalidInput when it is no regular file (what it is
    // then: "a folder", "a named pipe", "a device", "a socket").
    Status read(const std::filesystem::path& path);
    const wchar_t* nodeKind() const { return nodeKind_; }
    // Why a file that is there or not could not be opened (the system's
    // text: "No such file or directory"); empty once it opened.
    const std::wstring& openError() const { return openError_; }
    std::string_view bytes() const { return std::string_view(data_, size_); }
    // Gives the pages wholly inside [begin, end) back to the system: bytes
    // read for good need no memory while the drawing they make grows. They
    // read as zeros afterwards.
    void release(std::size_t begin, std::size_t end);
    // Reads the file again when pages were given back, for a second read.
    Status restore();

private:
    bool readAll(InputFile& file);
    bool grow(std::size_t capacity);

    std::filesystem::path path_;
    bool released_ = false;
    const wchar_t* nodeKind_ = nullptr;
    std::wstring openError_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace cad
