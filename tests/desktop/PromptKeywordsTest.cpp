// The pieces of a prompt that the window's command line offers as keywords
// to click: only those that name a keyword the prompt takes.

#include "host/desktop/PromptKeywords.h"
#include "host/editor/KeywordList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cad;

TEST(PromptKeywordsTest, OnlyTheKeywordsThePromptTakesAreOffered)
{
    struct Case {
        std::wstring prompt;
        std::wstring keywords; // the prompt's initGet list
        std::vector<std::pair<std::wstring, std::wstring>> offered; // label, answer
    };
    const std::vector<Case> cases{
        {L"Specify next point or [Close/Undo]: ", L"Close Undo", {{L"Close", L"Close"}, {L"Undo", L"Undo"}}},
        {L"指定下一点或 [闭合(C)/放弃（U）]:", L"C U", {{L"闭合(C)", L"C"}, {L"放弃（U）", L"U"}}},
        {L"Keep it? [Yes/No] <Yes>: ", L"Yes No _ Yes No", {{L"Yes", L"Yes"}, {L"No", L"No"}}},
        // A folder named "[A/B]" in a path, with and without keywords.
        {L"Save drawing as </home/other/[A/B]/1F.dxf>: ", L"", {}},
        {L"Open </srv/[A/B]/x.dxf> [Yes/No] <Yes>: ", L"Yes No", {{L"Yes", L"Yes"}, {L"No", L"No"}}},
        {L"[A/B] or [Undo]: ", L"Undo", {{L"Undo", L"Undo"}}},
        // A piece of a bracket that names no keyword stays text.
        {L"Point or [Undo/Later]: ", L"Undo", {{L"Undo", L"Undo"}}},
        {L"Enter template file name or [. (for none)] <.>: ", L"", {}},
        {L"Unclosed [Undo: ", L"Undo", {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        const auto pieces = splitPrompt(c.prompt, KeywordList(c.keywords));
        std::wstring shown;
        std::vector<std::pair<std::wstring, std::wstring>> offered;
        for (const PromptPiece& piece : pieces) {
            shown += piece.text;
            if (piece.answer)
                offered.emplace_back(piece.text, *piece.answer);
        }
        EXPECT_EQ(shown, c.prompt) << "the prompt shown whole";
        EXPECT_EQ(offered, c.offered);
    }
}
