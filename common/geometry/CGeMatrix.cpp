/*
 * Stores a matrix in one row-major block and hands that block to CMathUtil for products and
 * inverses. Element access goes through checked indexes, while the numeric routines work on the
 * raw pointer. Sizes and block are set together by Create, on which copying and multiplying rely.
 */
#include "common/geometry/CGeMatrix.h"

#include "common/geometry/CMathUtil.h"

CGeMatrix::CGeMatrix(int rows, int cols)
{
    Create(rows, cols);
}

CGeMatrix::CGeMatrix(const CGeMatrix& other)
{
    CopyFrom(other);
}

CGeMatrix& CGeMatrix::operator=(const CGeMatrix& other)
{
    // Without this check a self-assignment would release the elements before copying them.
    if (this != &other) {
        Release();
        CopyFrom(other);
    }
    return *this;
}

CGeMatrix::~CGeMatrix() = default;

void CGeMatrix::CopyFrom(const CGeMatrix& other)
{
    Create(other.RowCount(), other.ColCount());
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nCols; ++j)
            SetItem(i, j, other.GetItem(i, j));
}

void CGeMatrix::Create(int rows, int cols)
{
    Release();
    m_nRows = rows;
    m_nCols = cols;
    // The sizes are widened before multiplying, so the product does not overflow int; neither may
    // be negative.
    m_pItems = std::make_unique<double[]>(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
}

bool CGeMatrix::IsValid() const
{
    return m_pItems != nullptr;
}

bool CGeMatrix::SetItem(int i, int j, double value)
{
    if (!IsValidM(i) || !IsValidN(j))
        return false;
    m_pItems[GetPosition(i, j)] = value;
    return true;
}

bool CGeMatrix::GetItem(int i, int j, double& value) const
{
    if (!IsValidM(i) || !IsValidN(j))
        return false;
    value = m_pItems[GetPosition(i, j)];
    return true;
}

double CGeMatrix::GetItem(int i, int j) const
{
    // A refused index leaves this value in place. Where -9999 can be a real element, the overload
    // returning bool tells the two apart.
    double value = -9999;
    GetItem(i, j, value);
    return value;
}

void CGeMatrix::Transpose()
{
    auto transposed = std::make_unique<double[]>(static_cast<std::size_t>(m_nRows) * static_cast<std::size_t>(m_nCols));
    // Row j of the new block is m_nRows long. In a 2 by 3 matrix, element (0, 2) moves from
    // position 2 to 2 * 2 + 0 = 4. The counts are swapped only afterwards, since GetPosition needs
    // the old column count.
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nCols; ++j)
            transposed[j * m_nRows + i] = m_pItems[GetPosition(i, j)];
    std::swap(m_nRows, m_nCols);
    m_pItems = std::move(transposed);
}

bool CGeMatrix::Inverse()
{
    // Only the row count is passed, so the matrix must be square.
    return CMathUtil::InverseMatrix(GetItemsPoint(), m_nRows);
}

void CGeMatrix::Multiply(CGeMatrix& a, CGeMatrix& b, CGeMatrix& result)
{
    // result must be another object than a and b, because Create drops its old elements before the
    // product reads them.
    result.Create(a.RowCount(), b.ColCount());
    CMathUtil::MatrixMultiply(a.GetItemsPoint(), b.GetItemsPoint(), a.RowCount(), a.ColCount(), b.ColCount(),
                              result.GetItemsPoint());
}

bool CGeMatrix::Inverse(CGeMatrix& source, CGeMatrix& target)
{
    for (int i = 0; i < source.RowCount(); ++i)
        for (int j = 0; j < source.ColCount(); ++j)
            target.SetItem(i, j, source.GetItem(i, j));
    return CMathUtil::InverseMatrix(target.GetItemsPoint(), source.RowCount());
}

bool CGeMatrix::IsValidM(int i) const
{
    return i >= 0 && i < m_nRows;
}

bool CGeMatrix::IsValidN(int j) const
{
    return j >= 0 && j < m_nCols;
}

int CGeMatrix::GetPosition(int i, int j) const
{
    return i * m_nCols + j;
}

double* CGeMatrix::GetItemsPoint() const
{
    return m_pItems.get();
}

void CGeMatrix::Release()
{
    m_pItems.reset();
}
