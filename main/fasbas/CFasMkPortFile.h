#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class CIniFile;

// The FAS port configuration "FAS模块端口配置.dat" beside a drawing, as the
// port dialog reads and writes it: in section "FasMkDeviceDiDo" one key per
// device name (and "模块" for the module itself) whose value is
// "DI,DO,grounding".
class CFasMkPortFile {
public:
    using Counts = std::array<std::wstring, 3>;
    // One grid row: the key and its three count texts.
    struct Row {
        std::wstring name;
        Counts counts;
    };

    static constexpr const wchar_t* kSection = L"FasMkDeviceDiDo";
    static constexpr const wchar_t* kModuleKey = L"模块";

    CFasMkPortFile() = default;
    virtual ~CFasMkPortFile();

    // The three texts of the key as they stand; "0", "0", "0" for a missing
    // key or a value that does not split at "," into exactly three pieces.
    static Counts ReadCounts(const CIniFile& file, const std::wstring& name);
    // The key set to "DI,DO,grounding" of the texts.
    static bool WriteCounts(const CIniFile& file, const std::wstring& name, const Counts& counts);

    // The first row whose counts are not all non-negative whole numbers.
    static std::optional<std::size_t> FirstInvalidRow(const std::vector<Row>& rows);
    // The rows of the dialog: "模块", then the names in their order. The
    // file is created empty when it is missing, and read once.
    static std::vector<Row> ReadRows(const std::wstring& path, const std::vector<std::wstring>& names);
    // Writes the rows in order up to the first invalid one, which is
    // returned; the rows above it are written, the file replaced once.
    static std::optional<std::size_t> WriteRows(const std::wstring& path, const std::vector<Row>& rows);
};
