/*
 * Searches and trims folder lists separated by semicolons.
 */
#include "launcher/PathList.h"

bool ListsFolder(const std::wstring& list, const std::wstring& folder)
{
    size_t start = 0;
    // The bound includes the size, so the empty entry after a final ";" is compared too.
    while (start <= list.size()) {
        size_t end = list.find(L';', start);
        if (end == std::wstring::npos)
            end = list.size();
        if (list.compare(start, end - start, folder) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::wstring WithoutTrailingSeparators(std::wstring list)
{
    while (!list.empty() && list.back() == L';')
        list.pop_back();
    return list;
}
