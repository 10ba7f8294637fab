/*
 * Reads a string from a binary filer into a local first, so the caller's text is filled only on
 * success.
 */
#include "common/drawing/CDwgInUtil.h"

#include "host/filer/DwgFiler.h"

CDwgInUtil::~CDwgInUtil() = default;

bool CDwgInUtil::ReadStringItem(cad::DwgFiler* pFiler, std::wstring& strText)
{
    strText.clear();
    std::wstring text;
    if (!pFiler || pFiler->readString(&text) != cad::Status::ok)
        return false;
    strText = std::move(text);
    return true;
}
