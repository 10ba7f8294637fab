/*
 * Tests the type bits of a mode in turn; what matches no test, block and character devices
 * included, is "a device".
 */
#include "host/platform/FileKind.h"

#include <sys/stat.h>

namespace cad {

const wchar_t* fileKindOf(unsigned mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return L"a folder";
    if (S_ISFIFO(mode))
        return L"a named pipe";
    if (S_ISSOCK(mode))
        return L"a socket";
    return L"a device";
}

} // namespace cad
