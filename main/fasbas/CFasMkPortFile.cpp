/*
 * Reads and writes port counts as comma-separated values in one section of an INI file. Counts
 * stay texts throughout: reading passes them on unchecked, and only writing a whole list tests
 * that they are non-negative whole numbers. Both list operations open a batch on the path before
 * the file object that works under it.
 */
#include "main/fasbas/CFasMkPortFile.h"

#include "appcommon/CDataFormatUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniFileBatch.h"
#include "common/base/CStringUtil.h"

#include <algorithm>

namespace {

// The reading buffer of a value, in characters.
constexpr int kPortValueBufferSize = 1000;

bool AreCountTexts(const CFasMkPortFile::Counts& counts)
{
    return std::all_of(counts.begin(), counts.end(),
                       [](const std::wstring& text) { return CDataFormatUtility::IsNonNegativeInteger(text); });
}

} // namespace

CFasMkPortFile::~CFasMkPortFile() = default;

CFasMkPortFile::Counts CFasMkPortFile::ReadCounts(const CIniFile& file, const std::wstring& name)
{
    std::wstring value;
    std::vector<std::wstring> pieces;
    if (file.GetValueOfKey(kSection, name, value, kPortValueBufferSize))
        CStringUtil::Split(value, L",", pieces, false);
    // A missing key leaves the list empty and lands here too, as does "4,2" with its two pieces.
    if (pieces.size() != 3)
        return {L"0", L"0", L"0"};
    return {pieces[0], pieces[1], pieces[2]};
}

bool CFasMkPortFile::WriteCounts(const CIniFile& file, const std::wstring& name, const Counts& counts)
{
    // The texts are joined unchecked; WriteRows passes only rows that come before the first
    // invalid one.
    return file.SetValueOfKey(kSection, name, counts[0] + L"," + counts[1] + L"," + counts[2]);
}

std::optional<std::size_t> CFasMkPortFile::FirstInvalidRow(const std::vector<Row>& rows)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return !AreCountTexts(row.counts); });
    if (it == rows.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - rows.begin());
}

std::vector<CFasMkPortFile::Row> CFasMkPortFile::ReadRows(const std::wstring& path,
                                                          const std::vector<std::wstring>& names)
{
    // Declared before the file object, so the batch outlives it and spans every read below.
    const CIniFileBatch batch(path);
    const CIniFile file(path);
    std::vector<Row> rows{{kModuleKey, ReadCounts(file, kModuleKey)}};
    for (const std::wstring& name : names)
        rows.push_back({name, ReadCounts(file, name)});
    return rows;
}

std::optional<std::size_t> CFasMkPortFile::WriteRows(const std::wstring& path, const std::vector<Row>& rows)
{
    const CIniFileBatch batch(path);
    const CIniFile file(path);
    const std::optional<std::size_t> invalid = FirstInvalidRow(rows);
    // Without an invalid row all are written; with index 2 invalid, rows 0 and 1 are written and
    // the rest left alone.
    const std::size_t nValid = invalid.value_or(rows.size());
    for (std::size_t i = 0; i < nValid; ++i)
        WriteCounts(file, rows[i].name, rows[i].counts);
    return invalid;
}
