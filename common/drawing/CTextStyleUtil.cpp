/*
 * Looks up, creates and lists text styles, and finds the shape font files they can use. Add is the
 * centre: it returns an existing style or builds a record, checking the big font through
 * ShxFontFileExist, which in turn scans the folders from FontFolders. Lookups and creation work on
 * the database passed in, while FillList and GetAcGiTextStyle use the working database. Failures
 * come back as a null id, false or an unchanged output instead of an exception raised here.
 */
#include "common/drawing/CTextStyleUtil.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CApplicationUtil.h"
#include "common/base/CDirectoryUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/DrawingSupport.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/gi/GiTextStyle.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/SupportPath.h"
#include "host/platform/TextCase.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <filesystem>

namespace {

const wchar_t* const kDefaultBigFont = L"gbcbig.shx";

// Where shape fonts are looked for: the profile's support path, then the
// folders the host's text engine takes its fonts from, then the current
// directory. A folder named twice is searched once.
std::vector<std::wstring> FontFolders()
{
    std::vector<std::wstring> folders;
    CApplicationUtil::GetSupportPaths(folders);
    for (const std::filesystem::path& folder : cad::supportFolders())
        folders.push_back(cad::fromFsPath(folder));
    folders.push_back(CAppDirectoryUtil::GetAcadCurrentDirectory());

    std::vector<std::filesystem::path> seen;
    std::vector<std::wstring> unique;
    for (const std::wstring& folder : folders) {
        std::error_code ec;
        // The resolved path serves for comparing alone, so two spellings of one folder, such as
        // C:\a\..\b and C:\b, count once. The list keeps the first spelling, and so the search
        // order. The error code form reports file system errors without throwing.
        const std::filesystem::path real = std::filesystem::weakly_canonical(cad::fsPath(folder), ec);
        if (std::find(seen.begin(), seen.end(), real) != seen.end())
            continue;
        seen.push_back(real);
        unique.push_back(folder);
    }
    return unique;
}

} // namespace

CTextStyleUtil::~CTextStyleUtil() = default;

bool CTextStyleUtil::Exist(const std::wstring& strStyleName, cad::Database* pDb)
{
    if (!pDb)
        return false;
    cad::ObjectGuard<cad::TextStyleTable> table(pDb->textStyleTableId(), cad::OpenMode::forRead);
    return table && table->has(strStyleName);
}

cad::ObjectId CTextStyleUtil::GetAt(const std::wstring& strStyleName, cad::Database* pDb)
{
    if (strStyleName.empty() || !Exist(strStyleName, pDb))
        return cad::ObjectId();
    // Exist has already answered false for a null database, so pDb can be used here.
    cad::ObjectGuard<cad::TextStyleTable> table(pDb->textStyleTableId(), cad::OpenMode::forRead);
    return table ? table->getAt(strStyleName) : cad::ObjectId();
}

cad::ObjectId CTextStyleUtil::Add(const std::wstring& strStyleName, const std::wstring& strFontFile,
                                  const std::wstring& strBigFontFile, double dWidthFactor, cad::Database* pDb)
{
    if (!pDb)
        return cad::ObjectId();
    cad::ObjectGuard<cad::TextStyleTable> table(pDb->textStyleTableId(), cad::OpenMode::forWrite);
    if (!table)
        return cad::ObjectId();
    // An existing style is returned as it is; the fonts and width factor passed in are not applied
    // to it.
    if (const cad::ObjectId existing = table->getAt(strStyleName); !existing.isNull())
        return existing;

    // This function owns the record until the table accepts it, so both failure paths below delete
    // it. After a successful add the database owns it, and it must be closed, not deleted.
    auto* record = new cad::TextStyleTableRecord();
    record->setName(strStyleName);
    // A missing big font is replaced after a message box, which holds up the caller until it is
    // answered. The main font file is set without such a check.
    if (ShxFontFileExist(strBigFontFile)) {
        record->setBigFontFileName(strBigFontFile);
    } else {
        cad::MessageBox::show(
            cad::format(L"字体文件\"%s\"不存在, 自动用\"%s'代替.", strBigFontFile.c_str(), kDefaultBigFont));
        record->setBigFontFileName(kDefaultBigFont);
    }
    record->setFileName(strFontFile);
    if (record->setXScale(dWidthFactor) != cad::Status::ok) {
        delete record;
        return cad::ObjectId();
    }
    cad::ObjectId id;
    if (table->add(id, record) != cad::Status::ok) {
        CRefusalUtil::Print(cad::format(L"创建文字样式%s失败。", strStyleName.c_str()),
                            L"the text style " + strStyleName + L" was not created");
        delete record;
        return cad::ObjectId();
    }
    record->close();
    return id;
}

cad::ObjectId CTextStyleUtil::CreateIfNotExist(const std::wstring& strStyleName, const std::wstring& strFontFile,
                                               const std::wstring& strBigFontFile, double dWidthFactor,
                                               cad::Database* pDb)
{
    // Add already returns an existing style, so no test is needed before it.
    return Add(strStyleName, strFontFile, strBigFontFile, dWidthFactor, pDb);
}

bool CTextStyleUtil::GetName(cad::ObjectId styleId, std::wstring& strStyleName)
{
    cad::ObjectGuard<cad::TextStyleTableRecord> style(styleId, cad::OpenMode::forRead);
    if (!style)
        return false;
    strStyleName = style->getName();
    return true;
}

void CTextStyleUtil::GetAll(std::vector<std::wstring>& styleNames, cad::Database* pDb)
{
    styleNames.clear();
    if (pDb)
        drawing_support::ForEachRecord<cad::TextStyleTableRecord>(
            pDb->textStyleTableId(), [&](const cad::TextStyleTableRecord& style) {
                // Records without a name are left out of the list.
                if (!style.getName().empty())
                    styleNames.push_back(style.getName());
            });
}

void CTextStyleUtil::FillList(cad::ComboBox& comboBox)
{
    std::vector<std::wstring> names;
    GetAll(names, cad::workingDatabase());
    drawing_support::ReplaceComboItems(comboBox, names);
}

void CTextStyleUtil::GetAllShxFontFiles(std::vector<std::wstring>& files, bool bFullPath)
{
    files.clear();
    for (const std::wstring& folder : FontFolders()) {
        std::vector<std::wstring> found;
        // Duplicates are dropped by the path found, with files from earlier folders first.
        CDirectoryUtil::GetFiles(folder, L"*.shx", found);
        for (const std::wstring& path : found)
            if (std::find(files.begin(), files.end(), path) == files.end())
                files.push_back(path);
    }
    // Paths are shortened after the duplicate check, so a txt.shx in two different folders appears
    // twice in the list of names.
    if (!bFullPath)
        for (std::wstring& file : files)
            file = CDirectoryUtil::GetFileName(file, true);
}

bool CTextStyleUtil::ShxFontFileExist(const std::wstring& strFontFile)
{
    // Each call searches the folders anew, so a font added meanwhile is found, at the cost of a
    // full scan. Upper and lower case count as the same.
    std::vector<std::wstring> names;
    GetAllShxFontFiles(names, false);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::wstring& name) { return cad::equalsNoCase(name, strFontFile); });
}

void CTextStyleUtil::SetCurStyleToGbcbig(cad::Database* pDb)
{
    if (!pDb)
        return;
    // Changes the record of the current style itself, so other text using that style shares the
    // new fonts.
    cad::ObjectGuard<cad::TextStyleTableRecord> style(pDb->textstyle(), cad::OpenMode::forWrite);
    if (!style)
        return;
    style->setFileName(L"txt.shx");
    style->setBigFontFileName(kDefaultBigFont);
}

void CTextStyleUtil::GetAcGiTextStyle(cad::ObjectId styleId, double dTextSize, double dWidthFactor,
                                      cad::GiTextStyle& style)
{
    // The order matters: the style is loaded first so that the caller's size and width replace its
    // own, and loadStyleRec comes last to work with the final values.
    drawing_support::LoadTextStyle(styleId, style);
    style.setTextSize(dTextSize);
    style.setXScale(dWidthFactor);
    style.loadStyleRec(cad::workingDatabase());
}
