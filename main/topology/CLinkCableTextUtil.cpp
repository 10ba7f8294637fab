/*
 * Closes each item with a semicolon, then strips the trailing ones; no items give an empty text.
 */
#include "main/topology/CLinkCableTextUtil.h"

std::wstring CLinkCableTextUtil::Join(const std::vector<Item>& items)
{
    std::wstring text;
    for (const Item& item : items)
        text += item[0] + L"," + item[1] + L"," + item[2] + L";";
    while (!text.empty() && text.back() == L';')
        text.pop_back();
    return text;
}
