// Workbook files of a few kilobytes that claim gigabytes: an .xlsx part that
// inflates past its bounds or past what the archive declares, an .xls whose
// sheets claim far more cells than the file holds. Each is refused with the
// workbook error and a text saying why, opened as DingEImport opens a
// workbook, in a process of its own whose address space allows 256 MiB
// more than it had: the refusal must come before the memory is taken.
#include "CompoundFileBuilder.h"

#include "fuzz/FuzzCorpus.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelRange.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorkbooks.h"
#include "host/data/ExcelWorksheet.h"
#include "host/data/ExcelWorksheets.h"
#include "host/platform/CodePage.h"
#include "host/platform/ComError.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMiB = size_t(1) << 20;

// How a workbook file was met in a process of its own.
struct Outcome {
    bool refused = false; // with the workbook error
    std::string text;     // the refusal's text, or what went wrong
};

// Runs the call in a child process whose address space may grow by
// headroom bytes; what it writes to its pipe comes back as the outcome.
Outcome inChildWithHeadroom(size_t headroom, const std::function<Outcome()>& call)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        size_t pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%zu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlimit limit{pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + headroom, RLIM_INFINITY};
        Outcome outcome{false, "no address-space limit"};
        if (pages > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0)
            outcome = call();
        const std::string message = (outcome.refused ? "R" : "-") + outcome.text;
        const bool written = ::write(pipeEnds[1], message.data(), message.size()) == ssize_t(message.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || message.empty())
        return {false, "the child ended with status " + std::to_string(status)};
    return {message[0] == 'R', message.substr(1)};
}

// Opens the workbook as DingEImport does (its first three sheets' used
// ranges), or makes a workbook from it as from a template.
Outcome openAsTheImportDoes(const fs::path& file, bool asTemplate)
{
    const auto app = cad::ExcelApplication::create();
    Outcome outcome{false, "opened"};
    try {
        const auto book = asTemplate ? app->workbooks().add(file.wstring()) : app->workbooks().open(file.wstring(), true);
        const cad::ExcelWorksheets sheets = book->worksheets();
        for (int32_t i = 1; i <= std::min(3, sheets.count()); ++i)
            sheets.item(i)->usedRange();
    } catch (const cad::ComError& e) {
        outcome = {e.code() == cad::comcode::workbookError, cad::toUtf8(e.description())};
    } catch (const std::exception& e) {
        outcome.text = std::string("an exception other than the workbook error: ") + e.what();
    }
    app->quit();
    return outcome;
}

// One part of an archive: head, then body repeated, then tail; declared,
// when given, is the size the archive states for it instead of its own.
struct Part {
    std::string name;
    std::string head;
    std::string body;
    size_t times = 0;
    std::string tail;
    std::optional<uint64_t> declared;
};

// The part's bytes in pieces of about a mebibyte.
void forEachPiece(const Part& part, const std::function<void(const std::string&)>& take)
{
    take(part.head);
    std::string piece;
    for (size_t i = 0; i < part.times; ++i) {
        piece += part.body;
        if (piece.size() >= kMiB || i + 1 == part.times) {
            take(piece);
            piece.clear();
        }
    }
    take(part.tail);
}

// Writes a part that states another size than its own: deflated here and
// stored raw, with the size given and its true checksum.
bool addMisdeclaredPart(zipFile zip, const Part& part)
{
    if (zipOpenNewFileInZip2(zip, part.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_BEST_SPEED, 1) != ZIP_OK)
        return false;
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    uLong crc = crc32(0, nullptr, 0);
    bool written = true;
    std::vector<unsigned char> out(kMiB);
    auto deflateSome = [&](const std::string& in, int flush) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(in.data()), static_cast<uInt>(in.size()));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<uInt>(in.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            const auto size = static_cast<unsigned>(out.size() - stream.avail_out);
            written = written && zipWriteInFileInZip(zip, out.data(), size) == ZIP_OK;
        } while (stream.avail_out == 0);
    };
    forEachPiece(part, [&](const std::string& piece) { deflateSome(piece, Z_NO_FLUSH); });
    deflateSome(std::string(), Z_FINISH);
    deflateEnd(&stream);
    return zipCloseFileInZipRaw64(zip, *part.declared, crc) == ZIP_OK && written;
}

Part textPart(std::string name, std::string text)
{
    return {std::move(name), std::move(text), "", 0, "", std::nullopt};
}

bool writeArchive(const fs::path& file, const std::vector<Part>& parts)
{
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    bool written = zip != nullptr;
    for (const Part& part : parts) {
        if (!written)
            break;
        if (part.declared) {
            written = addMisdeclaredPart(zip, part);
            continue;
        }
        written = zipOpenNewFileInZip(zip, part.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_BEST_SPEED) == ZIP_OK;
        forEachPiece(part, [&](const std::string& piece) {
            written = written && zipWriteInFileInZip(zip, piece.data(), static_cast<unsigned>(piece.size())) == ZIP_OK;
        });
        written = zipCloseFileInZip(zip) == ZIP_OK && written;
    }
    return zip && zipClose(zip, nullptr) == ZIP_OK && written;
}

const std::string kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// The workbook part and its relationships, with the given number of sheets,
// all of them the part xl/worksheets/sheet1.xml.
std::vector<Part> workbookParts(int sheets)
{
    std::string list;
    for (int i = 1; i <= sheets; ++i)
        list += "<sheet name=\"S" + std::to_string(i) + "\" sheetId=\"" + std::to_string(i) + "\" r:id=\"rId1\"/>";
    return {
        textPart("xl/workbook.xml",
                 "<workbook " + kMain +
                     " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
                     list + "</sheets></workbook>"),
        textPart("xl/_rels/workbook.xml.rels",
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                 "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet1.xml\"/></Relationships>"),
    };
}

const std::string kOneCellSheet = "<worksheet " + kMain + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                                          "</row></sheetData></worksheet>";

class WorkbookBombs : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Opens the file as the import does, in a process of its own: it opens,
    // or it is refused because of the given reason.
    static void expectOpenedOrRefused(const fs::path& file, const std::string& refusal)
    {
        const Outcome outcome = inChildWithHeadroom(256 * kMiB, [&] { return openAsTheImportDoes(file, false); });
        if (refusal.empty()) {
            EXPECT_EQ(outcome.text, "opened");
        } else {
            EXPECT_TRUE(outcome.refused) << outcome.text;
            EXPECT_EQ(outcome.text, "Excel cannot open the file '" + file.filename().string() + "' " + refusal);
        }
    }

    const fs::path folder_ = fs::temp_directory_path() / ("cad-workbook-bombs-" + std::to_string(::getpid()));
};

TEST_F(WorkbookBombs, XlsxPartsInflateNoFurtherThanTheirBoundsNorWhatTheArchiveDeclares)
{
    const std::string sharedString = "<si><t>a</t></si>";
    const std::string row = "<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>";
    struct Case {
        const char* name;
        int sheets;
        Part part;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"shared strings of 40 MiB",
         1,
         {"xl/sharedStrings.xml", "<sst " + kMain + ">", sharedString, 40 * kMiB / sharedString.size(), "</sst>", std::nullopt},
         "because its part 'xl/sharedStrings.xml' unpacks to more than 32 MB."},
        {"a sheet part of 30 MiB read as five sheets",
         5,
         {"xl/worksheets/sheet1.xml", "<worksheet " + kMain + "><sheetData/>", std::string(1024, ' '), 30 * 1024,
          "</worksheet>", std::nullopt},
         "because its parts unpack to more than 128 MB."},
        {"a sheet of 40 MiB whose archive says it takes 1 kB",
         1,
         {"xl/worksheets/sheet1.xml", "<worksheet " + kMain + "><sheetData>", row, 40 * kMiB / row.size(),
          "</sheetData></worksheet>", 1024},
         "because the file format or file extension is not valid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Part> parts = workbookParts(c.sheets);
        if (c.part.name != "xl/worksheets/sheet1.xml")
            parts.push_back(textPart("xl/worksheets/sheet1.xml", kOneCellSheet));
        parts.push_back(c.part);
        const fs::path file = folder_ / "bomb.xlsx";
        ASSERT_TRUE(writeArchive(file, parts));
        for (const bool asTemplate : {false, true}) {
            const Outcome outcome = inChildWithHeadroom(256 * kMiB, [&] { return openAsTheImportDoes(file, asTemplate); });
            EXPECT_TRUE(outcome.refused) << outcome.text;
            EXPECT_EQ(outcome.text, "Excel cannot open the file 'bomb.xlsx' " + c.refusal);
        }
    }
}

TEST_F(WorkbookBombs, XlsxSheetsWhoseUsedRangesFarExceedTheFileAreRefused)
{
    // The cells are kept sparsely; the import walks the used ranges' rows,
    // and took minutes and 860 MB over three sheets of 1,048,576 rows by 7
    // columns from 2 kB, putting millions of empty norms into the library.
    const std::string tooMany = "because its sheets claim far more cells than the file holds.";
    const auto sheet = [](const std::string& rows, const std::string& merges) {
        return "<worksheet " + kMain + "><sheetData>" + rows + "</sheetData>" + merges + "</worksheet>";
    };
    const auto value = [](int row, const char* cell) {
        return "<row r=\"" + std::to_string(row) + "\"><c r=\"" + cell + "\"><v>1</v></c></row>";
    };
    struct Case {
        const char* name;
        int sheets;
        std::string sheet;
        std::string refusal; // empty: the workbook opens
    };
    const std::vector<Case> cases = {
        {"three sheets with values at A1 and G1048576", 3, sheet(value(1, "A1") + value(1048576, "G1048576"), ""),
         tooMany},
        {"a merged block over the whole sheet", 1, sheet(value(1, "A1"), "<mergeCells><mergeCell ref=\"A1:XFD1048576\"/></mergeCells>"),
         tooMany},
        // Any file may hold 4,194,304 cells, whatever its size.
        {"one sheet with values at A1 and G100000", 1, sheet(value(1, "A1") + value(100000, "G100000"), ""), ""},
        {"four sheets of 2,048 by 512", 4, sheet(value(1, "A1") + value(2048, "SR2048"), ""), ""},
        {"five sheets of 2,048 by 512", 5, sheet(value(1, "A1") + value(2048, "SR2048"), ""), tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Part> parts = workbookParts(c.sheets);
        parts.push_back(textPart("xl/worksheets/sheet1.xml", c.sheet));
        const fs::path file = folder_ / "sparse.xlsx";
        ASSERT_TRUE(writeArchive(file, parts));
        expectOpenedOrRefused(file, c.refusal);
    }
}

TEST_F(WorkbookBombs, XlsSheetsClaimingFarMoreCellsThanTheFileHoldsAreRefusedBeforeTheyAreLaidOut)
{
    using namespace compoundfile;
    const std::string tooMany = "because its sheets claim far more cells than the file holds.";
    const std::string damaged = "because the file format or file extension is not valid.";
    // Records of no meaning to the reader, which make the file 600 kB.
    std::string padding;
    for (int i = 0; i < 75; ++i)
        record(padding, 0x00EF, std::string(8000, '\0'));
    struct Case {
        const char* name;
        std::vector<std::string> sheets;
        std::string padding;
        std::string refusal; // empty: the workbook opens
    };
    const std::vector<Case> cases = {
        // 16 bytes a cell: 240 MiB a sheet, 1.9 GB in all, from 5.6 kB.
        {"eight sheets of 65,536 rows by 240 columns", std::vector<std::string>(8, dimensionRecord(65536, 240)), "",
         tooMany},
        {"eight sheets without DIMENSION, each with a cell at IF65535",
         std::vector<std::string>(8, numberRecord(65534, 239)), "", tooMany},
        // Any file may lay out 4,194,304 cells, and 8 a byte past that.
        {"one sheet of 2,048 by 2,048", {dimensionRecord(2048, 2048)}, "", ""},
        {"one sheet of 2,048 by 2,049", {dimensionRecord(2048, 2049)}, "", tooMany},
        {"one sheet of 2,048 by 2,049 in a file of 600 kB", {dimensionRecord(2048, 2049)}, padding, ""},
        {"one sheet of 2,048 by 4,096 in a file of 600 kB", {dimensionRecord(2048, 4096)}, padding, tooMany},
        // The library would lay a block out anew over the one it holds,
        // keeping the first to the end of the process.
        {"a sheet with two DIMENSION records", {dimensionRecord(10, 10) + dimensionRecord(10, 10)}, "", damaged},
        {"a sheet without DIMENSION before one with", {"", dimensionRecord(10, 10)}, "", damaged},
        {"two sheets without DIMENSION", {numberRecord(0, 0), numberRecord(0, 0)}, "", damaged},
        // The library sizes a lone sheet without one by its cells.
        {"one sheet without DIMENSION", {numberRecord(9, 9)}, "", ""},
        // No cell at all, however many rows: the rows were once stepped
        // through one by one (71 s under the sanitizers).
        {"a sheet of 2,980,175,889 rows and no columns", {dimensionRecord(2980175889u, 0)}, "", ""},
        {"a sheet with DIMENSION before one without", {dimensionRecord(10, 10), numberRecord(9, 9)}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> sheets = c.sheets;
        sheets.back() += c.padding;
        const fs::path file = folder_ / "bomb.xls";
        std::ofstream(file, std::ios::binary) << compoundFile(workbookOfSheets(sheets));
        expectOpenedOrRefused(file, c.refusal);
    }
}

// Another user's workbook in a shared folder, rewritten in place (the same
// file, the same size) once it was opened: the sheets read later are those
// of the bytes that were checked, never of the file as it now stands, which
// would have the library lay out 1.9 GB.
TEST_F(WorkbookBombs, XlsSheetsAreReadFromTheBytesThatWereCheckedWhateverTheFileBecomes)
{
    using namespace compoundfile;
    const std::string harmless = compoundFile(workbookOfSheets(std::vector<std::string>(8, dimensionRecord(1, 1))));
    const std::string bomb = compoundFile(workbookOfSheets(std::vector<std::string>(8, dimensionRecord(65536, 240))));
    ASSERT_EQ(harmless.size(), bomb.size());
    const fs::path file = folder_ / "norms.xls";
    std::ofstream(file, std::ios::binary) << harmless;
    const Outcome outcome = inChildWithHeadroom(256 * kMiB, [&] {
        const auto app = cad::ExcelApplication::create();
        Outcome read{false, "opened"};
        try {
            const auto book = app->workbooks().open(file.wstring(), true);
            std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << bomb;
            if (fs::file_size(file) != bomb.size())
                return Outcome{false, "the file was not rewritten in place"};
            const cad::ExcelWorksheets sheets = book->worksheets();
            for (int32_t i = 1; i <= sheets.count(); ++i)
                if (sheets.item(i)->usedRange().rowCount() > 2)
                    read.text = "a sheet of the file as rewritten was read";
        } catch (const cad::ComError& e) {
            read = {true, cad::toUtf8(e.description())};
        }
        app->quit();
        return read;
    });
    EXPECT_FALSE(outcome.refused) << outcome.text;
    EXPECT_EQ(outcome.text, "opened");
}

// Another user's sparse file claims 4 GiB on no disk space behind the
// workbook's signature: it is refused before it is read, with its limit.
TEST_F(WorkbookBombs, XlsPastTheLimitOfAWorkbookIsRefusedUnread)
{
    const fs::path file = folder_ / "sparse.xls";
    std::ofstream(file, std::ios::binary) << "\xD0\xCF\x11\xE0";
    fs::resize_file(file, uint64_t(4) << 30);
    expectOpenedOrRefused(file, "because it holds 4294967296 bytes, more than the 128 MiB such a file may hold.");
}

// A small workbook stream is read from the root entry's stream, for which
// the library first takes as many bytes as the root entry says (64 KiB
// here) and keeps them when a sector of it is missing (here: the stream
// starts at the end of its chain). The file is refused before that.
TEST_F(WorkbookBombs, XlsWhoseRootStreamIsShorterThanItsSizeIsRefusedWithoutALeak)
{
    const fs::path file = fuzzcorpus::folder("xls-fuzz") / "root-stream-shorter-than-its-size.xls";
    ASSERT_EQ(fs::file_size(file), 1792u);
    const auto inUse = [] { return mallinfo2().uordblks; };
    openAsTheImportDoes(file, false);
    const size_t before = inUse();
    constexpr int kOpenings = 16;
    for (int i = 0; i < kOpenings; ++i) {
        const Outcome outcome = openAsTheImportDoes(file, false);
        EXPECT_TRUE(outcome.refused);
        EXPECT_EQ(outcome.text, "Excel cannot open the file 'root-stream-shorter-than-its-size.xls' because the "
                                "file format or file extension is not valid.");
    }
    EXPECT_LT(inUse(), before + 65536) << "the library keeps 64 KiB at each opening";
}

} // namespace
