/*
 * Copies, deletes and inspects files, reads and writes length-prefixed strings, and packs several
 * files into one archive and out again. Packing measures the inputs, builds the whole directory in
 * memory, then streams the bodies through CopyBytes into an atomic file. Unpacking goes through
 * ArchiveReader and ReadDirectory, which leave the reader at the first body; GroupsOfFiles then
 * picks a folder for each entry and PlainFileWriter receives its bytes. The directory must be read
 * to its end before a body is touched, since bodies carry no marker and are found only by their
 * order and sizes.
 */
#include "common/base/CFileUtil.h"

#include "host/editor/DynamicLinker.h"

#include "common/base/CStringUtil.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kArchiveMagic = 3102;
constexpr size_t kChunk = 1 << 16;

// Emits the low byte first whatever the machine's own byte order: 3102 is 0x0C1E and becomes 1E 0C
// 00 00. The shifts work on an unsigned copy, so a negative value keeps its two's complement bits.
void AppendInt32(std::string& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Reverses AppendInt32, starting at the highest byte, bytes[3]. The cast to unsigned char keeps a
// byte such as 0xFF from being sign-extended over the bits already gathered. The caller must
// supply four bytes.
std::int32_t Int32FromBytes(const char* bytes)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(bits);
}

bool IsFolder(const std::wstring& path)
{
    std::error_code ec;
    return fs::is_directory(cad::fsPath(path), ec);
}

// A file written straight into a folder, never through a link planted
// under its name.
class PlainFileWriter {
public:
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, and
    // O_TRUNC empties a file that already exists. A failed open shows only in IsOpen().
    explicit PlainFileWriter(const fs::path& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666))
    {
    }
    ~PlainFileWriter() { Close(); }
    // A copy would close the same descriptor a second time.
    PlainFileWriter(const PlainFileWriter&) = delete;
    PlainFileWriter& operator=(const PlainFileWriter&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // write() may take fewer bytes than offered, so the loop moves on by what was accepted: 100
    // offered and 60 taken leave 40 for the next round. False can come after part of the data is
    // already in the file.
    bool append(std::string_view bytes)
    {
        const char* data = bytes.data();
        size_t size = bytes.size();
        while (size > 0) {
            const ssize_t written = ::write(m_fd, data, size);
            // A signal came before a byte was written; the same bytes are offered again.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }
    // Reports errors that surface only at closing, which the destructor would swallow, so call it
    // before counting a file as written. Setting m_fd to -1 keeps the descriptor from being closed
    // twice; a second call returns true.
    bool Close()
    {
        const bool closed = m_fd < 0 || ::close(m_fd) == 0;
        m_fd = -1;
        return closed;
    }

private:
    int m_fd;
};

// Moves count bytes from a file being read into a file being written.
template <class Writer>
bool CopyBytes(cad::InputFile& in, Writer& out, std::uint64_t count)
{
    // Writer needs just an append taking a string_view, so AtomicFile and PlainFileWriter both
    // fit. A count of 150000 goes as 65536, 65536 and 18928 bytes; a count of 0 succeeds without a
    // read.
    std::array<char, kChunk> buffer;
    while (count > 0) {
        const auto size = static_cast<size_t>(std::min<std::uint64_t>(count, buffer.size()));
        if (!in.readFully(buffer.data(), size) || !out.append(std::string_view(buffer.data(), size)))
            return false;
        count -= size;
    }
    return true;
}

// The name a file is stored under: its path's last part.
std::wstring ArchiveName(const std::wstring& path)
{
    std::wstring folder, name;
    // The split fails for a path without a separator, which is then already the bare name.
    return CStringUtil::GetFileName(path, folder, name) ? name : path;
}

// A name that stays inside the folder it is unpacked into.
bool IsPlainFileName(const std::wstring& name)
{
    // Catches names such as C:a.txt, which hold no separator yet name a drive.
    const bool hasDrive = name.size() >= 2 && name[1] == L':';
    const bool hasControl =
        std::any_of(name.begin(), name.end(), [](wchar_t c) { return c < L' ' || c == 0x7F; });
    return !name.empty() && name != L"." && name != L".." && !hasDrive && !hasControl &&
           name.find_first_of(L"\\/") == std::wstring::npos;
}

// Reads an archive from the front, never past its end.
class ArchiveReader {
public:
    ArchiveReader(const std::wstring& path, cad::InputFile::Refusal refusal)
        : m_in(cad::fsPath(path), refusal), m_remaining(m_in.size())
    {
    }

    bool ReadInt32(std::int32_t& value)
    {
        std::string bytes;
        if (!ReadBytes(4, bytes))
            return false;
        value = Int32FromBytes(bytes.data());
        return true;
    }
    bool ReadBytes(std::uint64_t count, std::string& bytes)
    {
        // Testing before the resize keeps a bogus length from allocating memory: a claimed
        // 2000000000 bytes with 500 left is refused here.
        if (count > m_remaining)
            return false;
        bytes.resize(static_cast<size_t>(count));
        if (!m_in.readFully(bytes.data(), bytes.size()))
            return false;
        m_remaining -= count;
        return true;
    }
    std::uint64_t Remaining() const { return m_remaining; }
    // Reads made through this bypass m_remaining, so Remaining() is right only until the first
    // body is read.
    cad::InputFile& File() { return m_in; }

private:
    // Must stay declared before m_remaining, which the constructor initialises from its size.
    cad::InputFile m_in;
    std::uint64_t m_remaining;
};

struct ArchiveEntry {
    std::wstring name;
    std::int32_t size = 0;
};

// The entries stand in the order of the bodies. Group sizes are kept as read and may add up to
// more or less than the number of entries; GroupsOfFiles settles that.
struct ArchiveDirectory {
    std::vector<int> groupSizes;
    std::vector<ArchiveEntry> entries;
};

// Reads the directory and checks it against the archive's length: counts
// and sizes must be possible, names must be plain file names, and the
// bodies must lie inside the file.
bool ReadDirectory(ArchiveReader& reader, ArchiveDirectory& directory)
{
    std::int32_t magic = 0, groupCount = 0, fileCount = 0;
    if (!reader.ReadInt32(magic) || magic != kArchiveMagic || !reader.ReadInt32(groupCount) || groupCount < 0 ||
        static_cast<std::uint64_t>(groupCount) * 4 > reader.Remaining())
        return false;
    directory.groupSizes.resize(static_cast<size_t>(groupCount));
    for (int& size : directory.groupSizes)
        if (!reader.ReadInt32(size))
            return false;
    // Eight bytes is less than any entry takes, being its two integers without the name, so a
    // count the file cannot hold is refused before the loop starts.
    if (!reader.ReadInt32(fileCount) || fileCount < 0 ||
        static_cast<std::uint64_t>(fileCount) * 8 > reader.Remaining())
        return false;
    // In 64 bits the sum cannot wrap: fewer than 2^31 entries of less than 2^31 bytes each stay
    // below 2^62.
    std::uint64_t bodies = 0;
    for (std::int32_t i = 0; i < fileCount; ++i) {
        std::int32_t nameLength = 0;
        std::string name;
        ArchiveEntry entry;
        if (!reader.ReadInt32(nameLength) || nameLength <= 0 || !reader.ReadBytes(nameLength, name) ||
            !reader.ReadInt32(entry.size) || entry.size < 0)
            return false;
        // The check runs on the decoded name. In GBK the second byte of a character may equal the
        // backslash's 0x5C, so the raw bytes would mislead it.
        entry.name = cad::fromAnsi(name);
        if (!IsPlainFileName(entry.name))
            return false;
        bodies += static_cast<std::uint64_t>(entry.size);
        directory.entries.push_back(std::move(entry));
    }
    // What is left at this point is the bodies; surplus bytes after them are accepted.
    return bodies <= reader.Remaining();
}

// Each file's group: the first whose running total of sizes exceeds the
// file's index; group 0 for files beyond all groups. Only the groups where
// the running total reaches a new high can be first, so one pass over them
// serves all files however many groups a damaged archive claims.
std::vector<size_t> GroupsOfFiles(size_t fileCount, const std::vector<int>& groupSizes)
{
    // Sizes 2, 0, 3 give totals 2, 2, 5 and highs (2, group 0) and (5, group 2): files 0 and 1 go
    // to group 0, files 2 to 4 to group 2, and file 5 falls back to group 0. A negative size
    // lowers the total, so it adds no high unless it comes first.
    std::vector<std::pair<std::int64_t, size_t>> highs;
    std::int64_t total = 0;
    for (size_t g = 0; g < groupSizes.size(); ++g) {
        total += groupSizes[g];
        if (highs.empty() || total > highs.back().first)
            highs.emplace_back(total, g);
    }
    std::vector<size_t> groups(fileCount, 0);
    size_t high = 0;
    for (size_t index = 0; index < fileCount; ++index) {
        // The highs rise strictly and index only grows, so the cursor never has to go back.
        while (high < highs.size() && highs[high].first <= static_cast<std::int64_t>(index))
            ++high;
        if (high < highs.size())
            groups[index] = highs[high].second;
    }
    return groups;
}

// What unpacking into the folders left when it was killed goes, for all the
// archive's files at once.
void RemoveStaleTemporaries(const ArchiveDirectory& directory, const std::vector<size_t>& groups,
                            const std::vector<std::wstring>& folders)
{
    // Indexing by group requires each group to be below folders.size(), which UnMergeFiles checks
    // before calling.
    std::vector<std::set<std::string>> names(folders.size());
    for (size_t j = 0; j < directory.entries.size(); ++j)
        names[groups[j]].insert(cad::fsPath(directory.entries[j].name).native());
    for (size_t g = 0; g < folders.size(); ++g)
        if (!names[g].empty())
            cad::AtomicFile::removeStaleTemporaries(cad::fsPath(folders[g]), names[g]);
}

void ShowInvalidArchive()
{
    cad::MessageBox::show(L"不是有效的数据资料备份文件!");
}

} // namespace

CFileUtil::~CFileUtil() = default;

bool CFileUtil::Exist(const std::wstring& path)
{
    return cad::pathExists(path);
}

bool CFileUtil::Copy(const std::wstring& source, const std::wstring& target, bool overwrite)
{
    if (!overwrite && Exist(target))
        return false;
    cad::InputFile in(cad::fsPath(source));
    cad::AtomicFile out(cad::fsPath(target));
    // The chain stops at the first failure: the target is not begun for a source that did not
    // open, and commit is reached only after all the bytes are copied.
    return in.isOpen() && out.begin() && CopyBytes(in, out, in.size()) && out.commit();
}

bool CFileUtil::Delete(const std::wstring& path)
{
    std::error_code ec;
    const fs::path file = cad::fsPath(path);
    // symlink_status does not follow links, so a link to a folder passes this test and fs::remove
    // takes away the link, not the folder.
    return Exist(path) && !fs::is_directory(fs::symlink_status(file, ec)) && fs::remove(file, ec);
}

bool CFileUtil::EnsureWritable(const std::wstring& path)
{
    if (!Exist(path))
        return false;
    std::error_code ec;
    // The add option sets the owner's write bit and leaves the other permission bits alone.
    fs::permissions(cad::fsPath(path), fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

bool CFileUtil::GetFilePathAndName(const std::wstring& path, std::wstring& folder, std::wstring& name)
{
    return CStringUtil::GetFileName(path, folder, name);
}

bool CFileUtil::WriteString(std::FILE* file, const std::wstring& text)
{
    const std::string bytes = cad::toAnsi(text);
    std::string record;
    // The count leaves out the closing zero: "AB" becomes 02 00 00 00 41 42 00, and an empty text
    // five zero bytes.
    AppendInt32(record, static_cast<std::int32_t>(bytes.size()));
    record += bytes;
    record.push_back('\0');
    return file && std::fwrite(record.data(), 1, record.size(), file) == record.size();
}

bool CFileUtil::ReadString(std::FILE* file, std::wstring& text)
{
    char count[4];
    if (!file || std::fread(count, 1, sizeof count, file) != sizeof count)
        return false;
    const std::int32_t length = Int32FromBytes(count);
    if (length < 0)
        return false;
    // Read piece by piece, so that a damaged count cannot ask for gigabytes.
    std::string bytes;
    // One more than the count, for the closing zero. The sum is made in 64 bits because the
    // largest int32 plus one would overflow.
    for (std::uint64_t left = static_cast<std::uint64_t>(length) + 1; left > 0;) {
        char buffer[4096];
        const size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(left, sizeof buffer));
        if (std::fread(buffer, 1, wanted, file) != wanted)
            return false;
        bytes.append(buffer, wanted);
        left -= wanted;
    }
    // Going through c_str() ends the text at its first zero byte, even if the count reaches
    // further.
    text = cad::fromAnsi(std::string_view(bytes.c_str()));
    return true;
}

bool CFileUtil::MergeFiles(const std::vector<std::wstring>& files, const std::vector<int>& groupSizes,
                           const std::wstring& archivePath)
{
    // Each file is open only while it is looked at or copied: an archive may
    // carry more files than a process may hold open.
    std::vector<std::uint64_t> sizes;
    // This pass finishes before the archive is begun, so a missing input is reported without
    // touching the target, and the directory can be written ahead of the bodies.
    for (const auto& file : files) {
        const cad::InputFile input(cad::fsPath(file));
        if (!input.isOpen()) {
            cad::MessageBox::show(cad::format(L"文件\"%s\"不存在!", file.c_str()));
            return false;
        }
        sizes.push_back(input.size());
    }
    std::string header;
    AppendInt32(header, kArchiveMagic);
    AppendInt32(header, static_cast<std::int32_t>(groupSizes.size()));
    for (int size : groupSizes)
        AppendInt32(header, size);
    AppendInt32(header, static_cast<std::int32_t>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        // A body's size is an int32 in the archive.
        if (sizes[i] > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        const std::string name = cad::toAnsi(ArchiveName(files[i]));
        AppendInt32(header, static_cast<std::int32_t>(name.size()));
        header += name;
        AppendInt32(header, static_cast<std::int32_t>(sizes[i]));
    }
    cad::AtomicFile archive(cad::fsPath(archivePath));
    if (!archive.begin() || !archive.append(header))
        return false;
    for (size_t i = 0; i < files.size(); ++i) {
        cad::InputFile input(cad::fsPath(files[i]));
        // Copies exactly the size recorded in the header, even if the file has grown since. One
        // byte more or less would shift the bodies after it.
        if (!CopyBytes(input, archive, sizes[i]))
            return false;
    }
    return archive.commit();
}

bool CFileUtil::UnMergeFiles(const std::wstring& archivePath, const std::vector<std::wstring>& folders,
                             std::vector<std::wstring>& names, std::vector<int>& groupSizes)
{
    // Cleared first, so a failure leaves both lists empty; ReadArchiveDirectory instead leaves the
    // caller's lists as they were.
    names.clear();
    groupSizes.clear();
    for (const auto& folder : folders)
        if (!IsFolder(folder)) {
            cad::MessageBox::show(cad::format(L"要释放文件的路径\"%s\"不存在!", folder.c_str()));
            return false;
        }
    ArchiveReader reader(archivePath, cad::InputFile::Refusal::printed);
    ArchiveDirectory directory;
    bool sound = ReadDirectory(reader, directory);
    const std::vector<size_t> groups = GroupsOfFiles(directory.entries.size(), directory.groupSizes);
    // Only groups that receive a file need a folder. After a failed ReadDirectory the entries may
    // be incomplete, and sound being false skips the loop.
    for (size_t j = 0; sound && j < groups.size(); ++j)
        sound = groups[j] < folders.size();
    if (!sound) {
        ShowInvalidArchive();
        return false;
    }
    // The first step that changes the folders, so it has to come after the checks above.
    RemoveStaleTemporaries(directory, groups, folders);
    // Each folder's path is resolved once: matching every new name against
    // the files already written would make the unpacking quadratic. One file
    // is open at a time, so any number of them can be unpacked.
    std::vector<fs::path> targets;
    for (const auto& folder : folders)
        targets.push_back(cad::fsPath(folder));
    // The reader stands at the first body, and each round must consume exactly entry.size bytes to
    // reach the next. Two entries of the same name in one group end as one file holding the later
    // body.
    for (size_t j = 0; j < directory.entries.size(); ++j) {
        const auto& entry = directory.entries[j];
        const fs::path& folder = targets[groups[j]];
        PlainFileWriter output(folder / cad::toUtf8(cad::hostFileName(entry.name)));
        if (!output.IsOpen() ||
            !CopyBytes(reader.File(), output, static_cast<std::uint64_t>(entry.size)) || !output.Close())
            return false;
    }
    // The caller gets the names as the archive holds them, not the hostFileName forms used on
    // disk.
    for (const auto& entry : directory.entries)
        names.push_back(entry.name);
    groupSizes = directory.groupSizes;
    return true;
}

bool CFileUtil::ReadArchiveDirectory(const std::wstring& archivePath, std::vector<std::wstring>& names,
                                     std::vector<int>& groupSizes)
{
    ArchiveReader reader(archivePath, cad::InputFile::Refusal::silent);
    ArchiveDirectory directory;
    if (!ReadDirectory(reader, directory))
        return false;
    names.clear();
    for (const auto& entry : directory.entries)
        names.push_back(entry.name);
    groupSizes = directory.groupSizes;
    return true;
}

bool CFileUtil::IsArxFileLoaded(const std::wstring& name) { return cad::DynamicLinker::instance().isLoaded(name); }
