#pragma once

#include "host/CadApi.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace cad {

// A file that a person or another file names, opened for reading: every
// reader of such files (drawings, workbooks, comma-separated files, backups,
// project lists, settings, texts, images, menus) opens them here. Only a
// regular file is read: it is opened without waiting (a named pipe would
// keep the session waiting in open() for a writer, for good, and a signal
// would only restart the wait), checked through its descriptor, and read no
// further than the size it had when it was opened (a link to /dev/zero
// never ends). A reader that holds the whole file gives the most a file of
// its kind may hold (InputLimit.h): another user's sparse file claims any
// size for nothing. A long read looks at the session's signals between its
// pieces (SessionSignals::checkpoint), so SIGTERM ends the session keeping
// its changes as at a prompt.
class CAD_API InputFile {
public:
    // What a refusal of a file that is no regular file or holds more than
    // its limit does besides errorMessage(): the command line names it
    // ("Cannot read /shared/a.csv: it is a named pipe, not a regular file"),
    // or only the caller does.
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
    // Whether it holds no more than maxBytes; when it holds more, it is
    // refused as a file that is no regular file is, naming the limit ("it
    // holds 4294967296 bytes, more than the 32 MiB such a file may hold").
    bool withinLimit(std::uint64_t maxBytes);
    // The whole file; false when it cannot be read or holds more than
    // maxBytes (refused as withinLimit refuses it).
    bool readAll(std::string& bytes, std::uint64_t maxBytes);

private:
    void close();
    void refuse(std::wstring why);

    std::filesystem::path path_;
    std::wstring error_;
    const wchar_t* kind_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    int fd_ = -1;
    bool missing_ = false;
    Refusal refusal_;
};

// The whole of a file through InputFile; false when it is missing, no
// regular file or holds more than maxBytes (the command line says so), or
// cannot be read.
CAD_API bool readInputFile(const std::filesystem::path& path, std::string& bytes, std::uint64_t maxBytes);

} // namespace cad
