#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <vector>

// An ascending list of doubles. A value matches the first stored value at
// or above it when it lies strictly within the tolerance of it; no other
// stored value is compared, so a value just above a stored one (with
// nothing at or above it within the tolerance) does not match.
class VRELCOMMONLIB_API CDoubleSortedArray {
public:
    CDoubleSortedArray() = default;
    explicit CDoubleSortedArray(double tol);
    virtual ~CDoubleSortedArray();

    // Stores v unless it matches; the index at which v, or the value it
    // matched, stands.
    int Insert(double v);
    void Insert(const std::vector<double>& values);
    bool Exist(double v) const;
    bool Remove(double v);
    int Size() const;
    // i in 0 .. Size() - 1.
    double GetAt(int i) const;
    void GetArray(cad::DoubleArray& out) const;
    void GetVector(std::vector<double>& out) const;

private:
    // The index of the first value at or above v, and whether v matches it.
    std::size_t Find(double v, bool& matches) const;

    double m_dTol = 1e-7;
    std::vector<double> m_values;
};
