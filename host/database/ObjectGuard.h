#pragma once

#include "host/database/Database.h"

namespace cad {

// Opens an object for the guard's lifetime and closes it at scope end.
//   ObjectGuard<Line> line(id, OpenMode::forRead);
//   if (line.openStatus() == Status::ok) use(line->startPoint());
template <class T> class ObjectGuard {
public:
    ObjectGuard() = default;
    ObjectGuard(ObjectId id, OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
    ~ObjectGuard() { close(); }
    ObjectGuard(const ObjectGuard&) = delete;
    ObjectGuard& operator=(const ObjectGuard&) = delete;

    Status open(ObjectId id, OpenMode mode, bool openErased = false)
    {
        close();
        status_ = openObject(obj_, id, mode, openErased);
        return status_;
    }
    Status close()
    {
        Status s = Status::ok;
        if (obj_)
            s = obj_->close();
        obj_ = nullptr;
        return s;
    }
    // Gives up the open object; the caller closes it.
    T* release()
    {
        T* obj = obj_;
        obj_ = nullptr;
        return obj;
    }
    Status openStatus() const { return status_; }
    T* object() const { return obj_; }
    T* operator->() const { return obj_; }
    explicit operator bool() const { return obj_ != nullptr; }

private:
    T* obj_ = nullptr;
    Status status_ = Status::nullObjectId;
};

} // namespace cad
