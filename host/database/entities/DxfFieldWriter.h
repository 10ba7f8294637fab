/*
 * Turns an entity's field list into drawing-file groups: the walk calls operator() with each
 * field, and the overload for that kind of field sends its code and value to the filer at once.
 * Output order is therefore call order, and the writer keeps no state besides the filer pointer.
 */
#pragma once

#include "host/database/entities/DxfAccessorField.h"
#include "host/database/entities/DxfDegreesField.h"
#include "host/database/entities/DxfField.h"
#include "host/database/entities/DxfGroupRun.h"
#include "host/database/entities/DxfRepeatedField.h"
#include "host/database/entities/DxfSubclass.h"
#include "host/filer/DxfFiler.h"

#include <cstdint>
#include <string>

namespace cad {

// The writer's walk over an entity's list of drawing-file fields (DxfField,
// DxfAccessorField):
// each field becomes its group, in list order, unless its DxfWrite leaves it
// out.
class DxfFieldWriter {
public:
    explicit DxfFieldWriter(DxfFiler* filer) : filer_(filer) {}

    void operator()(const DxfSubclass& subclass) const { filer_->writeString(100, subclass.name); }

    template <class T> void operator()(const DxfField<T>& f) const
    {
        if (!written(f))
            return;
        // Only a double can be an angle, so other types never meet the degree conversion; π/2 is
        // filed as 90.
        if constexpr (std::is_same_v<typename DxfField<T>::Value, double>)
            write(f.code, f.degrees ? inDegrees(f.field) : f.field);
        else
            write(f.code, f.field);
    }

    template <class Owner, class T> void operator()(const DxfAccessorField<Owner, T>& f) const
    {
        // There is no default to compare with here, so unlessDefault writes too; for never, the
        // getter is not called.
        if (f.write != DxfWrite::never)
            write(f.code, (f.owner.*f.get)());
    }

    template <class Write> void operator()(const DxfRunOut<Write>& run) const { run.write(filer_); }

    template <class Real> void operator()(const DxfDegreesField<Real>& f) const
    {
        if (f.write != DxfWrite::never)
            write(f.code, f.radians * kDegreesPerRadian);
    }

    template <class List> void operator()(const DxfRepeatedField<List>& f) const
    {
        // One group per element, all under the same code; an empty list writes nothing.
        if (f.write != DxfWrite::never)
            for (const auto& value : f.values)
                write(f.code, value);
    }

private:
    template <class T> bool written(const DxfField<T>& f) const
    {
        switch (f.write) {
        case DxfWrite::always: return true;
        // A thickness of 0 is left out unless the filer asks for defaults.
        case DxfWrite::unlessDefault: return f.field != f.defaultValue || filer_->includesDefaultValues();
        case DxfWrite::never: return false;
        }
        return false;
    }
    static double inDegrees(double radians);

    void write(int code, double value) const;
    void write(int code, const Point2d& value) const;
    void write(int code, const Point3d& value) const;
    void write(int code, const Vector2d& value) const;
    void write(int code, const Vector3d& value) const;
    void write(int code, const std::wstring& value) const;
    void write(int code, std::int16_t value) const;
    void write(int code, std::int32_t value) const;
    void write(int code, bool value) const;
    void write(int code, ObjectId value) const;

    // Not owned: it must be non-null and outlive the writer.
    DxfFiler* filer_;
};

} // namespace cad
