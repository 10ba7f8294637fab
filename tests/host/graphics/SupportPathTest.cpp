/*
 * Looks up six shape font names and expects findSupportFile to return a non-empty result.
 */
#include "host/platform/SupportPath.h"

#include <gtest/gtest.h>

TEST(SupportFolder, StagedFolderHoldsStandInFonts)
{
    for (const wchar_t* font : {L"txt.shx", L"gbcbig.shx", L"hzdx.shx", L"hztxt.shx", L"simplex.shx", L"romans.shx"})
        EXPECT_FALSE(cad::findSupportFile(font).empty());
}
