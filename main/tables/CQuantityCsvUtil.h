#pragma once

#include <string>
#include <vector>

class CMaterialItem;

// The comma-separated lines that ExportTable writes and ImportTable reads:
// name, model, unit, quantity (two decimals) and remark, each followed by a
// comma. A field holding a comma or a double quote goes in double quotes
// with its quotes doubled, so that a remark with a comma comes back whole;
// any other field is written as it stands, as files of earlier versions
// were, and such files read as they always did.
class CQuantityCsvUtil {
public:
    CQuantityCsvUtil() = default;
    virtual ~CQuantityCsvUtil();

    static std::wstring FormatLine(const CMaterialItem& item);
    // The fields of a line, empty ones kept; a line without a comma is one
    // field. A quote opening a field starts a quoted field (a doubled quote
    // inside stands for one; an unclosed one runs to the line end); a quote
    // elsewhere is plain text.
    static std::vector<std::wstring> SplitLine(const std::wstring& strLine);
    // One item per line of at least four fields (trailing blanks of a line
    // ignored); each shorter line is named on the command line by its
    // number, counted from 1, and skipped.
    static std::vector<CMaterialItem> ParseLines(const std::vector<std::wstring>& lines);

private:
    static std::wstring QuoteField(const std::wstring& strField);
};
