/*
 * Takes a file's identity, size and write time from stat, and turns them into text and back to
 * tell whether the file changed. The text leaves out the device, and sameVersion does not compare
 * it either.
 */
#include "host/editor/DrawingFileStamp.h"

#include <sys/stat.h>

#include <charconv>

namespace cad {

namespace {

// The number at the text's start, up to the separator (none: to its end);
// the text moved past both.
template <typename Number>
bool take(std::string_view& text, char separator, Number& value)
{
    const size_t end = separator ? text.find(separator) : text.size();
    if (end == std::string_view::npos)
        return false;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + end, value);
    // The whole field must be a number: "12x:" stops at x and is refused, while "12:34" gives 12
    // and leaves "34".
    if (ec != std::errc() || stop != text.data() + end)
        return false;
    text.remove_prefix(separator ? end + 1 : end);
    return true;
}

} // namespace

std::optional<DrawingFileStamp> DrawingFileStamp::of(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    DrawingFileStamp stamp;
    stamp.device_ = st.st_dev;
    stamp.inode_ = st.st_ino;
    stamp.size_ = st.st_size;
    stamp.writtenSeconds_ = st.st_mtim.tv_sec;
    stamp.writtenNanoseconds_ = st.st_mtim.tv_nsec;
    return stamp;
}

std::string DrawingFileStamp::version() const
{
    // The nanoseconds are a plain count without padding, not a decimal fraction: 5 is written as
    // ".5" and read back as 5.
    return std::to_string(inode_) + ":" + std::to_string(size_) + ":" + std::to_string(writtenSeconds_) + "." +
           std::to_string(writtenNanoseconds_);
}

std::optional<DrawingFileStamp> DrawingFileStamp::ofVersion(std::string_view text)
{
    DrawingFileStamp stamp;
    // The last field runs to the end of the text, so anything after it fails the parse.
    if (!take(text, ':', stamp.inode_) || !take(text, ':', stamp.size_) || !take(text, '.', stamp.writtenSeconds_) ||
        !take(text, '\0', stamp.writtenNanoseconds_) || stamp.size_ < 0 || stamp.writtenNanoseconds_ < 0 ||
        stamp.writtenNanoseconds_ >= 1'000'000'000)
        return std::nullopt;
    return stamp;
}

bool DrawingFileStamp::sameVersion(const DrawingFileStamp& other) const
{
    return inode_ == other.inode_ && size_ == other.size_ && writtenSeconds_ == other.writtenSeconds_ &&
           writtenNanoseconds_ == other.writtenNanoseconds_;
}

} // namespace cad
