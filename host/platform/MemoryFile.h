#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <string_view>

namespace cad {

// Bytes as a file of the session's own, held in memory (a memfd sealed
// against any change): a library that opens files by name reads exactly
// these bytes through path(), whatever becomes of the file they were read
// from, and no other process can reach or change them.
class CAD_API MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes);
    MemoryFile(MemoryFile&& other) noexcept;
    MemoryFile& operator=(MemoryFile&& other) noexcept;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile();

    // False when the system gave no memory file or the bytes did not fit.
    bool isOpen() const { return fd_ >= 0; }
    // A name that opens it for reading (through /proc/self/fd).
    std::filesystem::path path() const;

private:
    void close();

    int fd_ = -1;
};

} // namespace cad
