#pragma once

#include "host/base/TypedValue.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfAccessorField.h"
#include "host/database/entities/DxfDegreesField.h"
#include "host/database/entities/DxfField.h"
#include "host/database/entities/DxfGroupRun.h"
#include "host/database/entities/DxfRepeatedField.h"
#include "host/database/entities/DxfSubclass.h"

#include <cstdint>
#include <string>

namespace cad {

// The reader's walk over an entity's list of drawing-file fields (DxfField,
// DxfAccessorField),
// for one group: the field with the group's code takes its value (through
// its onRead check); taken() tells whether one did. The reader walks an
// entity open for write, so that its const fields are constants.
class DxfFieldReader {
public:
    explicit DxfFieldReader(const TypedValue& group) : group_(group) {}

    void operator()(const DxfSubclass&) const {}

    // A const field is a constant of the file: passed over.
    template <class T> void operator()(const DxfField<T>& f) const
    {
        if constexpr (!std::is_const_v<T>) {
            if (f.code != group_.code())
                return;
            taken_ = true;
            T value{};
            read(value);
            if constexpr (std::is_same_v<T, double>)
                if (f.degrees)
                    value = inRadians(value);
            if (!f.onRead || f.onRead(value))
                f.field = value;
        }
    }

    template <class Owner, class T> void operator()(const DxfAccessorField<Owner, T>& f) const
    {
        if constexpr (!std::is_const_v<Owner>) {
            if (f.code != group_.code())
                return;
            taken_ = true;
            T value{};
            read(value);
            (f.owner.*f.set)(value);
        }
    }

    template <class Read> void operator()(const DxfRunIn<Read>& run) const
    {
        if (run.read(group_))
            taken_ = true;
    }

    template <class Real> void operator()(const DxfDegreesField<Real>& f) const
    {
        if constexpr (!std::is_const_v<Real>) {
            if (f.code != group_.code())
                return;
            taken_ = true;
            f.radians = group_.asReal() / kDegreesPerRadian;
        }
    }

    template <class List> void operator()(const DxfRepeatedField<List>& f) const
    {
        if constexpr (!std::is_const_v<List>) {
            if (f.code != group_.code())
                return;
            taken_ = true;
            typename List::value_type value{};
            read(value);
            f.values.push_back(value);
        }
    }

    bool taken() const { return taken_; }

private:
    static double inRadians(double degrees);

    void read(double& value) const;
    void read(Point2d& value) const;
    void read(Point3d& value) const;
    void read(Vector2d& value) const;
    void read(Vector3d& value) const;
    void read(std::wstring& value) const;
    void read(std::int16_t& value) const;
    void read(std::int32_t& value) const;
    void read(bool& value) const;
    void read(ObjectId& value) const;

    const TypedValue& group_;
    mutable bool taken_ = false;
};

// Reads the groups of the object up to its end into the fields the walk
// lists (the walk hands its visitor to the entity's field list); subclass
// markers are passed over and a group no field takes goes to onOther.
template <class Walk, class OnOther> Status readDxfFields(DxfFiler* filer, const Walk& walk, OnOther&& onOther)
{
    return curvesupport::readGroups(filer, [&](const TypedValue& v) {
        const DxfFieldReader reader(v);
        walk(reader);
        if (!reader.taken())
            onOther(v);
    });
}

template <class Walk> Status readDxfFields(DxfFiler* filer, const Walk& walk)
{
    return readDxfFields(filer, walk, [](const TypedValue&) {});
}

} // namespace cad
