// The preview picker dialog base over dialog 200 of the test module's
// resources: a press marks one cell only, and a double click on a cell or
// on the page between the cells confirms as OK does.
#include "appcommon/CPreviewPickerDlg.h"

#include "appcommon/AppCommonProbeTestSupport.h"

#include "host/ui/UiMessage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int kProbeDialog = 200;
// Cell ids run on from here by place: kFirstCell + 7 is the cell of place 7, and kFirstCell +
// kPageSize is the first id that belongs to no cell.
constexpr int kFirstCell = 1024;

// Records the place each press left marked and counts the confirmations.
class ProbePicker : public CPreviewPickerDlg {
public:
    ProbePicker() : CPreviewPickerDlg(kProbeDialog, nullptr, kFirstCell) {}

    bool onInitDialog() override
    {
        // Goes straight to cad::Dialog, passing over the picker base's own initialisation, and
        // then has the base create its cells in m_cells.
        cad::Dialog::onInitDialog();
        CreateCells(m_cells);
        return true;
    }
    void OnPreviewSelected() override { m_marked.push_back(MarkedPlace()); }
    // The base onOK is not called, so a confirmation only counts and one dialog can be confirmed
    // several times in a test.
    void onOK() override { ++m_nConfirmed; }

    cad::UiRect PlaceRect(int place) const { return m_page.PlaceRect(place); }
    // Looks at every cell, so a result of 1 also proves that the cell marked before has lost its
    // frame.
    int FramedCount() const
    {
        int framed = 0;
        for (const CPreviewPickerCell& cell : m_cells)
            framed += cell.IsSelected() ? 1 : 0;
        return framed;
    }

    std::array<CPreviewPickerCell, kPageSize> m_cells;
    std::vector<int> m_marked;
    int m_nConfirmed = 0;
};

// A control id of 0 means the dialog itself was hit; only then do the tests pass a point to tell
// where.
cad::UiMessage DoubleClick(int controlId, cad::UiPoint point = {})
{
    return {cad::UiMessageKind::lButtonDblClk, controlId, 0, point, 0};
}

class CPreviewPickerDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadAppCommonProbeDialogs());
        ASSERT_TRUE(m_picker.create());
    }
    void TearDown() override { m_picker.destroy(); }

    ProbePicker m_picker;
};

} // namespace

TEST_F(CPreviewPickerDlgTest, APressMarksTheOneCellPressed)
{
    // These calls go to the cells' own handlers, without passing through preTranslateMessage.
    m_picker.m_cells[3].onLButtonDown({});
    m_picker.m_cells[5].onLButtonDown({});
    EXPECT_EQ(m_picker.m_marked, (std::vector<int>{3, 5}));
    EXPECT_EQ(m_picker.FramedCount(), 1);
    EXPECT_TRUE(m_picker.m_cells[5].IsSelected());
    EXPECT_EQ(m_picker.m_nConfirmed, 0) << "a press only chooses";

    m_picker.ClearPreviewSelection();
    EXPECT_EQ(m_picker.FramedCount(), 0);
}

TEST_F(CPreviewPickerDlgTest, ADoubleClickOnACellOrBetweenTheCellsConfirms)
{
    // No press comes before this message, so the 7 recorded in m_marked must come from the
    // handling of the double click itself, ahead of the confirmation.
    cad::UiMessage onCell = DoubleClick(kFirstCell + 7);
    EXPECT_TRUE(m_picker.preTranslateMessage(onCell));
    EXPECT_EQ(m_picker.m_marked, (std::vector<int>{7})) << "its first press marks the cell";
    EXPECT_EQ(m_picker.m_nConfirmed, 1);

    cad::UiMessage again = DoubleClick(kFirstCell + 7);
    EXPECT_TRUE(m_picker.preTranslateMessage(again));
    EXPECT_EQ(m_picker.m_marked.size(), 1u) << "a marked cell is not pressed again";
    EXPECT_EQ(m_picker.m_nConfirmed, 2);

    // In the gap right of the first place, on the dialog itself.
    const cad::UiRect first = m_picker.PlaceRect(0);
    cad::UiMessage inGap = DoubleClick(0, {first.right + 1, first.top});
    EXPECT_TRUE(m_picker.preTranslateMessage(inGap));
    EXPECT_EQ(m_picker.m_nConfirmed, 3);
    EXPECT_TRUE(m_picker.m_cells[7].IsSelected()) << "the choice stays";
}

TEST_F(CPreviewPickerDlgTest, OtherClicksAndPlacesAreLeftToTheDialog)
{
    const cad::UiRect first = m_picker.PlaceRect(0);
    // The page counts the gap strip left of its first place as its own, 4 pixels wide at normal
    // density, so the point has to lie farther out than that.
    cad::UiMessage outsideThePage = DoubleClick(0, {first.left - 10, first.top});
    cad::UiMessage onAnotherControl = DoubleClick(kFirstCell + CPreviewPickerDlg::kPageSize);
    // A single press is passed on even over a cell, since marking is left to the cell's
    // onLButtonDown.
    cad::UiMessage press{cad::UiMessageKind::lButtonDown, kFirstCell + 2, 0, {}, 0};
    for (cad::UiMessage* message : {&outsideThePage, &onAnotherControl, &press})
        EXPECT_FALSE(m_picker.preTranslateMessage(*message));
    EXPECT_TRUE(m_picker.m_marked.empty());
    EXPECT_EQ(m_picker.m_nConfirmed, 0);
}
