#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cad {

// Which file a drawing's name leads to and how it was when looked at: the
// file itself (device and inode, so a file renamed into its place, as every
// save does, is another) with its size and the time it was last written. A
// session keeps the stamp of the file it read or last wrote, and a stamp
// that differs later means someone else wrote the file meanwhile.
class CAD_API DrawingFileStamp {
public:
    // The stamp of the file the path leads to (links followed, as reading
    // and saving follow them); none when there is no such file.
    static std::optional<DrawingFileStamp> of(const std::filesystem::path& path);

    // The file's version as work kept on the drawing records what it was
    // made from: "INODE:SIZE:SECONDS.NANOSECONDS". The device is left out:
    // its number may change when the machine starts again, which is when
    // kept work is looked for.
    std::string version() const;
    // The stamp a version names: it is of the same version as the file it
    // was taken of (sameVersion), yet equal to no stamp of a file (it knows
    // no device). None when the text is no version.
    static std::optional<DrawingFileStamp> ofVersion(std::string_view text);
    bool sameVersion(const DrawingFileStamp& other) const;

    bool operator==(const DrawingFileStamp&) const = default;

private:
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::int64_t size_ = 0;
    std::int64_t writtenSeconds_ = 0;
    std::int64_t writtenNanoseconds_ = 0;
};

} // namespace cad
