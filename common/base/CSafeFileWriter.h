#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// Writes a file through a temporary file beside it, which takes the file's
// place only when everything was written: a failed or abandoned write leaves
// the old file (or none) where it was. A read-only file is not replaced.
// Used inside the library only.
class CSafeFileWriter {
public:
    explicit CSafeFileWriter(const std::wstring& path);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    bool IsOpen() const { return m_stream.is_open(); }
    bool Write(const char* data, size_t size);
    // Puts the written file in place; false when any write failed.
    bool Commit();

private:
    void Discard();

    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    std::ofstream m_stream;
};
