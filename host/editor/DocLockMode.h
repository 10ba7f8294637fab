#pragma once

namespace cad {

// How a document is locked; the values are bits (the platform's values).
enum class DocLockMode : int {
    none = 0,
    autoWrite = 0x01,      // the lock a running command holds
    notLocked = 0x02,
    write = 0x04,
    protectedAutoWrite = 0x08,
    read = 0x10,
    exclusiveWrite = 0x20,
};

inline bool allowsWrite(DocLockMode mode)
{
    return mode == DocLockMode::autoWrite || mode == DocLockMode::write || mode == DocLockMode::protectedAutoWrite ||
           mode == DocLockMode::exclusiveWrite;
}

} // namespace cad
