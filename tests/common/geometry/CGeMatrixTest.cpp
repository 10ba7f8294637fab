/*
 * Drives CGeMatrix through creation, element access, transposition, multiplication and inversion.
 * FromRows turns nested braces into a matrix and ExpectRows checks the shape before the elements,
 * so the tests can state matrices as literal rows. Inversion is tried in place and into a target,
 * and its failure is read from the return value and the captured output.
 */
#include "common/geometry/CGeMatrix.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

CGeMatrix FromRows(std::initializer_list<std::initializer_list<double>> rows)
{
    // The first row fixes the column count, so the outer list must not be empty.
    CGeMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (const double v : row)
            m.SetItem(i, j++, v);
        ++i;
    }
    return m;
}

void ExpectRows(const CGeMatrix& m, std::initializer_list<std::initializer_list<double>> rows)
{
    ASSERT_EQ(m.RowCount(), static_cast<int>(rows.size()));
    int i = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(m.ColCount(), static_cast<int>(row.size()));
        int j = 0;
        // The message is streamed after j++ has run, so j - 1 names the column just compared.
        for (const double v : row)
            EXPECT_NEAR(m.GetItem(i, j++), v, 1e-12) << i << "," << j - 1;
        ++i;
    }
}

} // namespace

TEST(CGeMatrixTest, CreationAndIndexChecks)
{
    EXPECT_FALSE(CGeMatrix().IsValid());
    const CGeMatrix m(2, 3);
    EXPECT_TRUE(m.IsValid());
    ExpectRows(m, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(m.GetItem(2, 0), -9999);
    double v = 42;
    EXPECT_FALSE(m.GetItem(-1, 0, v));
    EXPECT_EQ(v, 42);
    CGeMatrix n(2, 3);
    EXPECT_FALSE(n.SetItem(0, 3, 1.0));
}

TEST(CGeMatrixTest, TransposeMultiplyAndCopies)
{
    CGeMatrix m = FromRows({{1, 2, 3}, {4, 5, 6}});
    CGeMatrix copy = m;
    copy.SetItem(0, 0, 100);
    EXPECT_EQ(m.GetItem(0, 0), 1);

    CGeMatrix t = m;
    t.Transpose();
    ExpectRows(t, {{1, 4}, {2, 5}, {3, 6}});

    CGeMatrix product;
    CGeMatrix::Multiply(m, t, product);
    ExpectRows(product, {{14, 32}, {32, 77}});

    // Self-assignment must not drop the elements before copying them.
    copy = copy;
    EXPECT_EQ(copy.GetItem(0, 0), 100);
}

TEST(CGeMatrixTest, InversionInPlaceAndIntoATarget)
{
    // The determinant is 4 * 6 - 7 * 2 = 10, hence {6, -7, -2, 4} / 10.
    CGeMatrix m = FromRows({{4, 7}, {2, 6}});
    ASSERT_TRUE(m.Inverse());
    ExpectRows(m, {{0.6, -0.7}, {-0.2, 0.4}});

    // The leading 0 cannot serve as a pivot, so elimination has to exchange rows or columns.
    CGeMatrix source = FromRows({{0, 1}, {1, 0}});
    CGeMatrix target(2, 2);
    ASSERT_TRUE(CGeMatrix::Inverse(source, target));
    ExpectRows(target, {{0, 1}, {1, 0}});

    CGeMatrix singular = FromRows({{1, 2}, {2, 4}});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(singular.Inverse());
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "err**not inv\n");
}
