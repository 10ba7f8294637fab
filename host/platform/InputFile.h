#pragma once

#include "host/CadApi.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace cad {

// A file that a person or another file names, opened for reading: every
// reader of such files (drawings, workbooks, comma-separated files, backups,
// project lists, settings, texts, images, menus) opens them here. Only a
// regular file is read: it is opened without waiting (a named pipe would
// keep the session waiting in open() for a writer, for good, and a signal
// would only restart the wait), checked through its descriptor, and read no
// further than the size it had when it was opened (a link to /dev/zero
// never ends). A long read looks at the session's signals between its
// pieces (SessionSignals::checkpoint), so SIGTERM ends the session keeping
// its changes as at a prompt.
class CAD_API InputFile {
public:
    // What a refusal of a file that is no regular file does besides
    // errorMessage(): the command line names it ("Cannot read /shared/a.csv:
    // it is a named pipe, not a regular file"), or only the caller does.
    enum class Refusal { printed, silent };

    explicit InputFile(const std::filesystem::path& path, Refusal refusal = Refusal::printed);
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    bool isOpen() const { return fd_ >= 0; }
    // Nothing stands at the path (or a folder on it is missing).
    bool missing() const { return missing_; }
    // What it is when it is no regular file ("a named pipe", fileKindOf);
    // nullptr otherwise.
    const wchar_t* kind() const { return kind_; }
    // Why it is not open: "it is a named pipe, not a regular file", or the
    // system's text ("No such file or directory").
    const std::wstring& errorMessage() const { return error_; }

    // The path as given.
    const std::filesystem::path& path() const { return path_; }
    // Its size when it was opened: no read goes past it.
    std::uint64_t size() const { return size_; }
    // A name that reaches the file opened (through /proc/self/fd), for
    // libraries that open files by name: they read this file, whatever
    // stands at its name by then.
    std::filesystem::path openedPath() const;

    // The next bytes, at most count; 0 at the size it was opened with, -1
    // when it cannot be read.
    std::int64_t read(char* data, std::size_t count);
    // Exactly count next bytes; false when the file ends before them or
    // cannot be read.
    bool readFully(char* data, std::size_t count);
    // Bytes from an offset (the file's own position stays), as read().
    std::int64_t readAt(std::uint64_t offset, char* data, std::size_t count) const;
    // The whole file; false when it cannot be read or holds more than
    // maxBytes.
    bool readAll(std::string& bytes, std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max()) const;

private:
    void close();

    std::filesystem::path path_;
    std::wstring error_;
    const wchar_t* kind_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    int fd_ = -1;
    bool missing_ = false;
};

// The whole of a file through InputFile; false when it is missing, no
// regular file (the command line says so), cannot be read or holds more than
// maxBytes.
CAD_API bool readInputFile(const std::filesystem::path& path, std::string& bytes,
                           std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

} // namespace cad
