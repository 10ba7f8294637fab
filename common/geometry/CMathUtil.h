#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

// Tolerant comparisons, the rounding rules of quantities and labels, small
// dense-matrix routines, areas from coordinates and a least-squares
// polynomial fit. Every tolerance test is strict: a difference equal to the
// tolerance counts as different. The standard tolerance is 1e-7.
class VRELCOMMONLIB_API CMathUtil {
public:
    CMathUtil() = default;
    virtual ~CMathUtil();

    static bool IsEqual(double a, double b, double tol);
    static bool IsZero(double a, double tol);
    static bool IsZeroOrOne(double a, double tol);
    static bool IsLessOrEqual(double a, double b);
    // Outside the 32-bit integer range nothing is an integer.
    static bool IsInteger(double x);

    // The remainder of a division truncated toward zero; it has the sign of a.
    static double GetResidual(double a, double b);
    // trunc(x + 0.5): half-way values go up, so -2.5 gives -2 and -2.7 gives -2.
    static int Round(double x);
    // floor(x * 10^digits + 0.5) / 10^digits; negative digits round to tens,
    // hundreds and so on.
    static double Round(double x, int digits);
    // ceil(x) when the fraction of x exceeds tol, else floor(x).
    static int RoundUpToInteger(double x, double tol);
    // 0 for a base below 1e-10 (negative bases included).
    static double Power(double base, double exponent);
    // From the C library's generator, which this library never seeds.
    static int GetRand(int low, int high);
    static double PI();
    static void Swap(double& a, double& b);
    // Ascending; equal values may change places.
    static void Sort(std::vector<double>& values);

    // c (m x k) = a (m x n) * b (n x k); matrices row-major, sizes trusted.
    static void MatrixMultiply(const double* a, const double* b, int m, int n, int k, double* c);
    // Gauss-Jordan with full pivoting, in place. A singular matrix writes
    // "err**not inv" to standard output, is left partly transformed and
    // gives false.
    static bool InverseMatrix(double* a, int n);

    // The absolute area; nearly collinear points give the signed value.
    static double GetTriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);
    static double GetQuadrilateralArea(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                       double y4);

    // Least-squares fit of a polynomial with coefficientCount terms through
    // orthogonal polynomials: y ~ sum of coefficients[k] * (x - mean)^k. At
    // most 20 terms and as many as there are points are fitted; the others
    // are 0.
    static void Pir1(const cad::Point2dArray& points, int coefficientCount, std::vector<double>& coefficients,
                     double& mean);
    // The fitted polynomial as a formula text, numbers with 6 decimals; two
    // and three terms are written expanded in powers of x. Empty when there
    // are fewer coefficients than the count asks for.
    static std::wstring GetPir1Formula(int coefficientCount, const std::vector<double>& coefficients, double mean);

private:
    static bool DoubleCompare(double a, double b);
};
