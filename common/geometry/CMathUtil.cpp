/*
 * Collects stateless numeric helpers: tolerant comparison, rounding, dense matrices, plane areas
 * and a least-squares polynomial fit. Conversions from double to int pass through one saturating
 * truncation, on which the integer test, the remainder and the integer roundings are built. The
 * fit comes in two steps that share no state: Pir1 delivers coefficients about the mean of x, and
 * GetPir1Formula needs those coefficients together with that same mean to write the text.
 */
#include "common/geometry/CMathUtil.h"

#include "common/base/CConvertUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Used where the caller gives no tolerance: in IsLessOrEqual, in IsInteger and in the orientation
// test of GetTriangleArea.
constexpr double kStandardTol = 1e-7;

// Conversion toward zero to a 32-bit integer; values beyond the range stop at
// its ends instead of being undefined.
int TruncToInt(double x)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

std::wstring Number(double value)
{
    return CConvertUtil::ToString(value, 6, false);
}

// A number preceded by "+" when it is positive; a negative one brings its sign.
std::wstring SignedNumber(double value)
{
    return (value > 0 ? L"+" : L"") + Number(value);
}

// Sums over the points of the fit, for one orthogonal polynomial.
struct FitSums {
    double squares = 0;   // sum of Q^2
    double products = 0;  // sum of y * Q
    double moments = 0;   // sum of u * Q^2
};

} // namespace

CMathUtil::~CMathUtil() = default;

bool CMathUtil::IsEqual(double a, double b, double tol)
{
    return std::fabs(a - b) < tol;
}

bool CMathUtil::IsZero(double a, double tol)
{
    return std::fabs(a) < tol;
}

bool CMathUtil::IsZeroOrOne(double a, double tol)
{
    return IsZero(a, tol) || IsEqual(a, 1.0, tol);
}

bool CMathUtil::IsLessOrEqual(double a, double b)
{
    // a may exceed b by less than 1e-7: a = 1.00000005 and b = 1 give -0.00000005, which is still
    // above -1e-7.
    return b - a > -kStandardTol;
}

bool CMathUtil::IsInteger(double x)
{
    // NaN passes this range test, but the difference below is then NaN as well and compares false.
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        return false;
    return std::fabs(TruncToInt(x) - x) < kStandardTol;
}

double CMathUtil::GetResidual(double a, double b)
{
    // For a = -7 and b = 3 the quotient -2.33 is cut to -2, leaving -7 + 6 = -1.
    return a - TruncToInt(a / b) * b;
}

int CMathUtil::Round(double x)
{
    return TruncToInt(x + 0.5);
}

double CMathUtil::Round(double x, int digits)
{
    const double scale = std::pow(10.0, digits);
    // With digits = -2 the scale is 0.01, so 1250 becomes floor(12.5 + 0.5) = 13 and then 1300.
    return std::floor(x * scale + 0.5) / scale;
}

int CMathUtil::RoundUpToInteger(double x, double tol)
{
    // With tol = 0.01, 2.005 stays at 2 because its fraction is within the tolerance, while 2.3
    // goes up to 3.
    const double fraction = x - TruncToInt(x);
    return TruncToInt(fraction > tol ? std::ceil(x) : std::floor(x));
}

double CMathUtil::Power(double base, double exponent)
{
    // The base is tested before the exponent is looked at, so a zero base with a zero exponent
    // gives 0, where std::pow would give 1.
    return base < 1e-10 ? 0.0 : std::pow(base, exponent);
}

int CMathUtil::GetRand(int low, int high)
{
    // The generator of the original platform gives 0 to 32767.
    const int r = std::rand() % 32768;
    // Dividing by 32767.0 lets the fraction reach both 0 and 1, so low and high can both be
    // returned. For 1 to 6, r = 16384 gives 2.50008, rounded to 3, and the result is 4.
    return low + Round(r / 32767.0 * (high - low));
}

double CMathUtil::PI()
{
    return 4.0 * std::atan(1.0);
}

void CMathUtil::Swap(double& a, double& b)
{
    std::swap(a, b);
}

void CMathUtil::Sort(std::vector<double>& values)
{
    std::sort(values.begin(), values.end(), DoubleCompare);
}

// Has to stay a strict comparison: std::sort requires that equal values do not compare as less
// than each other.
bool CMathUtil::DoubleCompare(double a, double b)
{
    return a < b;
}

// c must not overlap a or b, because its elements are cleared and summed while the inputs are
// still being read.
void CMathUtil::MatrixMultiply(const double* a, const double* b, int m, int n, int k, double* c)
{
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < k; ++j) {
            double& element = c[i * k + j];
            element = 0.0;
            for (int l = 0; l < n; ++l)
                element += a[i * n + l] * b[l * k + j];
        }
}

bool CMathUtil::InverseMatrix(double* a, int n)
{
    std::vector<int> pivotRow(n), pivotColumn(n);
    const auto at = [a, n](int row, int column) -> double& { return a[row * n + column]; };
    const auto swapRows = [&](int r1, int r2) {
        for (int j = 0; j < n; ++j)
            std::swap(at(r1, j), at(r2, j));
    };
    const auto swapColumns = [&](int c1, int c2) {
        for (int i = 0; i < n; ++i)
            std::swap(at(i, c1), at(i, c2));
    };
    for (int k = 0; k < n; ++k) {
        // The pivot is the largest absolute value in the rows and columns from k on. Its position
        // is remembered because the swaps have to be undone at the end.
        double largest = 0.0;
        for (int i = k; i < n; ++i)
            for (int j = k; j < n; ++j)
                if (std::fabs(at(i, j)) > largest) {
                    largest = std::fabs(at(i, j));
                    pivotRow[k] = i;
                    pivotColumn[k] = j;
                }
        // Adding 1 makes this an absolute test: a pivot too small to change 1.0, around 1e-16,
        // counts as zero whatever the scale of the matrix.
        if (largest + 1.0 == 1.0) {
            std::fputs("err**not inv\n", stdout);
            return false;
        }
        if (pivotRow[k] != k)
            swapRows(k, pivotRow[k]);
        if (pivotColumn[k] != k)
            swapColumns(k, pivotColumn[k]);
        // The order matters: the pivot is inverted first, its row is scaled by it, the other rows
        // are reduced with the scaled row, and column k comes last because the reduction still
        // reads its old values.
        at(k, k) = 1.0 / at(k, k);
        for (int j = 0; j < n; ++j)
            if (j != k)
                at(k, j) *= at(k, k);
        for (int i = 0; i < n; ++i)
            if (i != k)
                for (int j = 0; j < n; ++j)
                    if (j != k)
                        at(i, j) -= at(i, k) * at(k, j);
        for (int i = 0; i < n; ++i)
            if (i != k)
                at(i, k) = -at(i, k) * at(k, k);
    }
    // Swaps are undone in reverse order with rows and columns exchanged, since a row swap in the
    // matrix is a column swap in its inverse. For {0,2; 4,0} the rows were swapped, the diagonal
    // became 0.25 and 0.5, and swapping columns gives {0,0.25; 0.5,0}.
    for (int k = n - 1; k >= 0; --k) {
        if (pivotColumn[k] != k)
            swapRows(k, pivotColumn[k]);
        if (pivotRow[k] != k)
            swapColumns(k, pivotRow[k]);
    }
    return true;
}

double CMathUtil::GetTriangleArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const double cross = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    // A negative cross product means clockwise corners, and exchanging two of them makes the sum
    // below positive. (0,0), (0,2), (3,0) give -6, and after the exchange the area is 3.
    if (cross < 0 && !IsZero(cross, kStandardTol)) {
        std::swap(x2, x3);
        std::swap(y2, y3);
    }
    return 0.5 * (y1 * x3 + x1 * y2 + x2 * y3 - y2 * x3 - x1 * y3 - y1 * x2);
}

// Cuts along the diagonal from corner 1 to corner 3. The corners must follow the outline and that
// diagonal must lie inside, because both parts are added as positive areas.
double CMathUtil::GetQuadrilateralArea(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                       double y4)
{
    return GetTriangleArea(x1, y1, x2, y2, x3, y3) + GetTriangleArea(x1, y1, x3, y3, x4, y4);
}

void CMathUtil::Pir1(const cad::Point2dArray& points, int coefficientCount, std::vector<double>& coefficients,
                     double& mean)
{
    coefficients.clear();
    const int count = static_cast<int>(points.size());
    mean = 0.0;
    for (const auto& p : points)
        mean += p.x;
    if (count > 0)
        mean /= count;
    if (coefficientCount < 1)
        return;
    // Starts at zero so that terms that cannot be fitted, or all of them when there are no points,
    // come back as 0.
    std::vector<double> a(coefficientCount, 0.0);
    const int terms = std::min({coefficientCount, count, 20});
    if (terms > 0) {
        double xBar = 0.0;
        for (const auto& p : points)
            xBar += p.x / count;
        std::vector<double> u(count);
        for (int i = 0; i < count; ++i)
            u[i] = points[i].x - xBar;

        // b: the polynomial before the previous one, t: the previous one,
        // s: the new one, each as coefficients of powers of u.
        std::vector<double> b(terms, 0.0), t(terms, 0.0), s(terms, 0.0);
        // The first polynomial is the constant 1: its sum of squares is the point count and its
        // weight is the mean of y.
        b[0] = 1.0;
        double d1 = count, p = 0.0, c = 0.0, q = 0.0;
        for (int i = 0; i < count; ++i) {
            p += u[i];
            c += points[i].y;
        }
        p /= count;
        c /= count;
        a[0] = c;

        // Sums of a polynomial over the points, then its weight and the
        // recurrence numbers of the next one.
        const auto fit = [&](const std::vector<double>& poly, int degree) {
            FitSums sums;
            for (int i = 0; i < count; ++i) {
                // Evaluates the polynomial at u[i] by Horner's scheme, from the highest power
                // down.
                double value = poly[degree];
                for (int k = degree - 1; k >= 0; --k)
                    value = value * u[i] + poly[k];
                sums.squares += value * value;
                sums.products += points[i].y * value;
                sums.moments += u[i] * value * value;
            }
            // The division needs a polynomial that is not zero at every point, so there must be at
            // least as many different x values as terms.
            c = sums.products / sums.squares;
            p = sums.moments / sums.squares;
            // Must come before d1 is replaced, as it relates the new sum of squares to the
            // previous one.
            q = sums.squares / d1;
            d1 = sums.squares;
        };

        if (terms > 1) {
            // For (0,1), (1,3), (2,5) u is -1, 0, 1 and t is u itself; squares are 2 and products
            // 4, so the weight is 2. The result is 3 + 2 * (x - 1).
            t[0] = -p;
            t[1] = 1.0;
            fit(t, 1);
            a[1] = c * t[1];
            a[0] += c * t[0];
        }
        // Each new polynomial is (u - p) times the previous one minus q times the one before it,
        // which keeps it orthogonal to both over the points. Its weighted powers are added to a,
        // then b and t move up one degree.
        for (int j = 2; j < terms; ++j) {
            s[j] = t[j - 1];
            s[j - 1] = -p * t[j - 1] + t[j - 2];
            for (int k = j - 2; k >= 1; --k)
                s[k] = -p * t[k] + t[k - 1] - q * b[k];
            s[0] = -p * t[0] - q * b[0];
            fit(s, j);
            a[j] = c * s[j];
            for (int k = j - 1; k >= 0; --k) {
                a[k] += c * s[k];
                b[k] = t[k];
                t[k] = s[k];
            }
            t[j] = s[j];
        }
    }
    coefficients = std::move(a);
}

std::wstring CMathUtil::GetPir1Formula(int coefficientCount, const std::vector<double>& coefficients, double mean)
{
    const auto& a = coefficients;
    if (coefficientCount < 0 || coefficients.size() < static_cast<size_t>(coefficientCount))
        return {};
    if (coefficientCount == 2)
        return Number(a[1]) + L"x" + SignedNumber(a[0] - mean * a[1]);
    // Multiplies out a2 * (x - mean)^2 + a1 * (x - mean) + a0 and collects the powers of x.
    if (coefficientCount == 3)
        return Number(a[2]) + L"x^2" + SignedNumber(a[1] - 2 * mean * a[2]) + L"x" +
               SignedNumber(a[0] - mean * a[1] + mean * mean * a[2]);
    std::wstring formula;
    for (int i = 0; i < coefficientCount; ++i) {
        formula += i == 0 ? Number(a[i]) : SignedNumber(a[i]);
        // A power is written as repeated factors, so the term of index 3 carries "*(x-mean)" three
        // times.
        for (int power = 0; power < i; ++power)
            formula += L"*(x-" + Number(mean) + L")";
    }
    return formula;
}
