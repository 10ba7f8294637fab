/*
 * Fixes the numeric conventions that other geometry code can build on: strict tolerances, rounding
 * of halves and negative values, matrices stored as flat arrays, areas and polynomial fits. Most
 * checks are tables of inputs chosen where two plausible rules would disagree. The fit and its
 * text belong together: Pir1 returns coefficients in powers of x minus the mean, and
 * GetPir1Formula needs that same mean to write them out.
 */
#include "common/geometry/CMathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

TEST(CMathUtilTest, ToleranceTestsAreStrict)
{
    EXPECT_FALSE(CMathUtil::IsEqual(1.0, 1.0 + 1e-7, 1e-7));
    EXPECT_TRUE(CMathUtil::IsEqual(1.0, 1.0 + 0.5e-7, 1e-7));
    EXPECT_TRUE(CMathUtil::IsZero(-0.9e-4, 1e-4));
    // A value exactly as large as the tolerance is not zero, because the comparison is strict.
    EXPECT_FALSE(CMathUtil::IsZero(1e-4, 1e-4));
    EXPECT_TRUE(CMathUtil::IsZeroOrOne(1 - 1e-8, 1e-7));
    EXPECT_TRUE(CMathUtil::IsZeroOrOne(1e-8, 1e-7));
    EXPECT_FALSE(CMathUtil::IsZeroOrOne(0.5, 1e-7));
    // Without a tolerance argument a small one still applies, somewhere between 0.5e-7 and 2e-7.
    EXPECT_TRUE(CMathUtil::IsLessOrEqual(1.0 + 0.5e-7, 1.0));
    EXPECT_FALSE(CMathUtil::IsLessOrEqual(1.0 + 2e-7, 1.0));
    EXPECT_TRUE(CMathUtil::IsLessOrEqual(-5, 1));

    struct Case {
        double x;
        bool integer;
    };
    // The value must also fit an int: 3e9 is whole but too large, while both ends of the 32-bit
    // range pass.
    const Case integers[] = {{3 + 5e-8, true}, {-2.0, true}, {3e9, false}, {-3e9, false},
                             {2.5, false},     {2147483647.0, true}, {-2147483648.0, true}, {NAN, false}};
    for (const auto& c : integers)
        EXPECT_EQ(CMathUtil::IsInteger(c.x), c.integer) << c.x;
}

TEST(CMathUtilTest, RoundingRules)
{
    struct Whole {
        double x;
        int round;
    };
    // Negative values act as if 0.5 were added and the fraction cut off: -2.7 + 0.5 = -2.2 gives
    // -2, not the nearest integer -3.
    const Whole wholes[] = {{2.5, 3}, {-2.5, -2}, {-2.7, -2}, {-0.4, 0}, {2.49, 2}, {0.0, 0}};
    for (const auto& c : wholes)
        EXPECT_EQ(CMathUtil::Round(c.x), c.round) << c.x;

    struct Digits {
        double x;
        int digits;
        double expected;
    };
    // Halves go up, towards positive infinity: -2.25 at one digit is -22.5 tenths and becomes
    // -2.2. A negative digit count rounds left of the point, so 1250 at -2 is 12.5 hundreds and
    // becomes 1300.
    const Digits digits[] = {{0.125, 2, 0.13}, {-2.25, 1, -2.2}, {1250, -2, 1300}, {2.5, 0, 3}, {-2.5, 0, -2},
                             {3.14159, 3, 3.142}};
    for (const auto& c : digits)
        EXPECT_DOUBLE_EQ(CMathUtil::Round(c.x, c.digits), c.expected) << c.x << " at " << c.digits;

    struct Up {
        double x;
        double tol;
        int expected;
    };
    // An excess below the tolerance is dropped, so 5 + 5e-5 stays 5. Negative values move away
    // from zero: -2.3 becomes -3, where std::ceil would give -2.
    const Up ups[] = {{5 + 5e-5, 1e-4, 5}, {5 + 2e-4, 1e-4, 6}, {-2.3, 1e-4, -3}, {3.2, 1e-4, 4}, {4.0, 1e-4, 4}};
    for (const auto& c : ups)
        EXPECT_EQ(CMathUtil::RoundUpToInteger(c.x, c.tol), c.expected) << c.x;

    // The remainder takes the sign of the first argument: -7 = -2 * 3 - 1.
    EXPECT_DOUBLE_EQ(CMathUtil::GetResidual(7.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(CMathUtil::GetResidual(-7.5, 2), -1.5);
    EXPECT_DOUBLE_EQ(CMathUtil::GetResidual(-7, 3), -1);
}

TEST(CMathUtilTest, PowerRandomPiAndSort)
{
    EXPECT_EQ(CMathUtil::Power(0, 2), 0);
    // A negative base with a fractional exponent gives 0, not the NaN of std::pow and not the real
    // root -2.
    EXPECT_EQ(CMathUtil::Power(-8, 1.0 / 3), 0);
    EXPECT_DOUBLE_EQ(CMathUtil::Power(2, 10), 1024);

    // Both bounds belong to the range. The loop proves that no draw leaves it, not that each value
    // turns up.
    for (int i = 0; i < 200; ++i) {
        const int r = CMathUtil::GetRand(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LE(r, 4);
    }
    EXPECT_EQ(CMathUtil::PI(), 3.141592653589793);

    double a = 1, b = 2;
    CMathUtil::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    std::vector<double> values{3, 1, 2, -1, 2};
    CMathUtil::Sort(values);
    EXPECT_EQ(values, (std::vector<double>{-1, 1, 2, 2, 3}));
}

TEST(CMathUtilTest, MatrixProductAndInverse)
{
    // Matrices are stored row by row. The first element of the product is 1 * 7 + 2 * 9 + 3 * 11 =
    // 58.
    const double a[] = {1, 2, 3, 4, 5, 6};       // 2 x 3
    const double b[] = {7, 8, 9, 10, 11, 12};    // 3 x 2
    // The -1 values would show up in the sums if the product were added to the old content.
    double c[4] = {-1, -1, -1, -1};
    CMathUtil::MatrixMultiply(a, b, 2, 3, 2, c);
    EXPECT_EQ(std::vector<double>(c, c + 4), (std::vector<double>{58, 64, 139, 154}));

    double swap[] = {0, 1, 1, 0};
    EXPECT_TRUE(CMathUtil::InverseMatrix(swap, 2));
    EXPECT_EQ(std::vector<double>(swap, swap + 4), (std::vector<double>{0, 1, 1, 0}));

    double m[] = {4, 7, 2, 2, 6, 1, 1, 3, 5};
    // InverseMatrix overwrites its argument, so a second copy is needed to multiply the inverse
    // back.
    const double original[9] = {4, 7, 2, 2, 6, 1, 1, 3, 5};
    ASSERT_TRUE(CMathUtil::InverseMatrix(m, 3));
    double product[9];
    CMathUtil::MatrixMultiply(original, m, 3, 3, 3, product);
    // In a 3 x 3 array the diagonal sits at 0, 4 and 8, the multiples of 4.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product[i], i % 4 == 0 ? 1.0 : 0.0, 1e-12) << i;

    double singular[] = {1, 2, 2, 4};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CMathUtil::InverseMatrix(singular, 2));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "err**not inv\n");
}

TEST(CMathUtilTest, Areas)
{
    EXPECT_DOUBLE_EQ(CMathUtil::GetTriangleArea(0, 0, 4, 0, 0, 3), 6);
    // The same triangle in the other direction still has area 6, so the result carries no sign.
    EXPECT_DOUBLE_EQ(CMathUtil::GetTriangleArea(0, 0, 0, 3, 4, 0), 6);
    EXPECT_DOUBLE_EQ(CMathUtil::GetTriangleArea(0, 0, 1, 1, 2, 2), 0);
    EXPECT_DOUBLE_EQ(CMathUtil::GetQuadrilateralArea(0, 0, 1, 0, 1, 1, 0, 1), 1);
    EXPECT_DOUBLE_EQ(CMathUtil::GetQuadrilateralArea(0, 0, 0, 1, 1, 1, 1, 0), 1);
}

TEST(CMathUtilTest, PolynomialFit)
{
    std::vector<double> coefficients{9};
    double mean = -1;
    // The points lie on y = 1 + 2x with mean x = 1. About that mean the line is 3 + 2 * (x - 1),
    // so the constant is 3 and not 1. The old 9 and -1 must be replaced.
    CMathUtil::Pir1({{0, 1}, {1, 3}, {2, 5}}, 2, coefficients, mean);
    EXPECT_DOUBLE_EQ(mean, 1);
    ASSERT_EQ(coefficients.size(), 2u);
    EXPECT_NEAR(coefficients[0], 3, 1e-12);
    EXPECT_NEAR(coefficients[1], 2, 1e-12);
    EXPECT_EQ(CMathUtil::GetPir1Formula(2, {3, 2}, 1), L"2.000000x+1.000000");
    // The text is multiplied out: -1 + 2 * (x - 1) = 2x - 3. The minus comes from the number
    // itself.
    EXPECT_EQ(CMathUtil::GetPir1Formula(2, {-1, 2}, 1), L"2.000000x-3.000000");

    // An exact quadratic and a cubic through more points come back exactly.
    const auto fitted = [](const cad::Point2dArray& points, int count) {
        std::vector<double> c;
        double m = 0;
        CMathUtil::Pir1(points, count, c, m);
        return std::make_pair(c, m);
    };
    cad::Point2dArray cubic;
    for (double x : {-2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0})
        cubic.push_back({x, 2 - x + 0.5 * x * x * x});
    const auto [c3, m3] = fitted(cubic, 4);
    ASSERT_EQ(c3.size(), 4u);
    for (const auto& p : cubic) {
        // The coefficients only make sense about the mean, so x has to be shifted before the
        // polynomial is evaluated.
        const double u = p.x - m3;
        EXPECT_NEAR(c3[0] + c3[1] * u + c3[2] * u * u + c3[3] * u * u * u, p.y, 1e-9) << p.x;
    }

    // More coefficients than points: the extra ones are 0.
    const auto [c5, m5] = fitted({{0, 1}, {1, 3}, {2, 5}}, 5);
    ASSERT_EQ(c5.size(), 5u);
    EXPECT_EQ(c5[3], 0);
    EXPECT_EQ(c5[4], 0);
    // This coefficient is computed, not padded, and comes out near 0 because the three points lie
    // on a line.
    EXPECT_NEAR(c5[2], 0, 1e-12);
}

TEST(CMathUtilTest, FormulaTexts)
{
    struct Case {
        int count;
        std::vector<double> coefficients;
        double mean;
        const wchar_t* formula;
    };
    // Up to three coefficients are multiplied out, as in 1 + 2 * (x - 1) + (x - 1)^2 = x^2. With
    // four, the powers of x minus the mean are written as they are.
    const Case cases[] = {
        {3, {1, -2, 3}, 0, L"3.000000x^2-2.000000x+1.000000"},
        // Zero brings no sign, as only positive numbers get a "+".
        {3, {1, 2, 1}, 1, L"1.000000x^20.000000x0.000000"},
        {4, {1, 2, -1, 0}, 0.5,
         L"1.000000+2.000000*(x-0.500000)-1.000000*(x-0.500000)*(x-0.500000)"
         L"0.000000*(x-0.500000)*(x-0.500000)*(x-0.500000)"},
        {1, {-4}, 7, L"-4.000000"},
        {0, {}, 7, L""},
        {2, {1, 2, 3}, 0, L"2.000000x+1.000000"},  // values beyond the count are not read
        // Fewer values than the count asks for: no formula.
        {2, {3}, 1, L""},
        {3, {1, 2}, 0, L""},
        {5, {1, 2, 3, 4}, 0, L""},
        {1, {}, 0, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMathUtil::GetPir1Formula(c.count, c.coefficients, c.mean), c.formula) << c.count;
}
