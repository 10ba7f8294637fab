/*
 * Upper-cases a to z and leaves other bytes alone, so UTF-8 text stays intact.
 */
#include "tools/helpgen/AsciiCase.h"

std::string AsciiCase::upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}
