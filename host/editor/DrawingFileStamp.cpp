#include "host/editor/DrawingFileStamp.h"

#include <sys/stat.h>

namespace cad {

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

} // namespace cad
