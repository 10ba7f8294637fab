/*
 * Checks by a table of names and verbs that leading verbs are stripped until none leads: 新设新设光缆
 * gives 光缆, while 光缆新设 or an empty verb changes nothing.
 */
#include "plan/library/CClearDbCmd.h"

#include <gtest/gtest.h>

TEST(CClearDbCmdTest, TakesEveryLeadingRepetitionOfTheVerbOnly)
{
    const struct {
        const wchar_t* name;
        const wchar_t* verb;
        const wchar_t* cleaned;
    } cases[] = {
        {L"新设光缆", L"新设", L"光缆"},   {L"新设新设光缆", L"新设", L"光缆"}, {L"光缆", L"新设", L"光缆"},
        {L"设备线", L"新设", L"设备线"},   {L"光缆新设", L"新设", L"光缆新设"}, {L"新设", L"新设", L""},
        {L"新设光缆", L"", L"新设光缆"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CClearDbCmd::WithoutVerb(c.name, c.verb), c.cleaned) << c.name << L" / " << c.verb;
}
