#pragma once

#include "common/VrelCommonLibExport.h"

#include <memory>

// A dense matrix of doubles of any size, owned by value, row-major. Index
// errors are answered by false or -9999.
class VRELCOMMONLIB_API CGeMatrix {
public:
    CGeMatrix() = default;
    CGeMatrix(int rows, int cols);
    CGeMatrix(const CGeMatrix& other);
    CGeMatrix& operator=(const CGeMatrix& other);
    virtual ~CGeMatrix();

    // Any earlier storage is released; the elements start at 0.
    void Create(int rows, int cols);
    bool IsValid() const;
    int RowCount() const { return m_nRows; }
    int ColCount() const { return m_nCols; }
    bool SetItem(int i, int j, double value);
    bool GetItem(int i, int j, double& value) const;
    // -9999 for a bad index.
    double GetItem(int i, int j) const;
    void Transpose();
    // In place, Gauss-Jordan with full pivoting; false when singular.
    bool Inverse();

    // result = a * b; result is created with a's rows and b's columns.
    static void Multiply(CGeMatrix& a, CGeMatrix& b, CGeMatrix& result);
    // Copies source's elements that fit into target, then inverts target's
    // storage with source's order.
    static bool Inverse(CGeMatrix& source, CGeMatrix& target);

private:
    bool IsValidM(int i) const;
    bool IsValidN(int j) const;
    int GetPosition(int i, int j) const;
    double* GetItemsPoint() const;
    void Release();
    void CopyFrom(const CGeMatrix& other);

    std::unique_ptr<double[]> m_pItems;
    int m_nRows = 0;
    int m_nCols = 0;
};
