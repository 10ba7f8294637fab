#pragma once

#include "host/database/Database.h"

namespace cad {

// Opens an object for a scope, or, when it is already open for write (a
// caller editing it while its owner draws, measures or copies it), uses it
// as it is. Closes what it opened.
template <class T> class OpenedObject {
public:
    OpenedObject(ObjectId id, OpenMode mode)
    {
        DbObject* raw = nullptr;
        const Status s = openDbObject(raw, id, mode);
        if (s == Status::ok) {
            obj_ = T::cast(raw);
            opened_ = obj_ != nullptr;
            if (!obj_)
                raw->close();
        } else if (s == Status::wasOpenForWrite) {
            obj_ = T::cast(id.object());
        }
    }
    ~OpenedObject() { close(); }
    OpenedObject(const OpenedObject&) = delete;
    OpenedObject& operator=(const OpenedObject&) = delete;

    void close()
    {
        if (obj_ && opened_)
            obj_->close();
        obj_ = nullptr;
    }
    T* get() const { return obj_; }
    T* operator->() const { return obj_; }
    T& operator*() const { return *obj_; }
    explicit operator bool() const { return obj_ != nullptr; }

private:
    T* obj_ = nullptr;
    bool opened_ = false;
};

} // namespace cad
