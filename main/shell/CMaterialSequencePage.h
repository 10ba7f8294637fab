#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// The page "材料表顺序" (246) of the option sheet: whether quantity tables
// merge the materials of different sub-systems, and the order of the
// sub-systems and of the material kinds, each a grid the user adds to,
// deletes from and reorders ([OptionDlg] bMergeSubSystem,
// SubSystemSequence, MaterialSequence).
class CMaterialSequencePage : public cad::Dialog {
public:
    static constexpr int IDD = 246;

    CMaterialSequencePage();
    ~CMaterialSequencePage() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    // Writes the three keys when both lists pass; false, with the message
    // of the first empty or repeated name, otherwise.
    bool Save();

private:
    // The names of a grid's data rows in order; the message for the first
    // empty name or one equal (case counted) to a name above it, else empty.
    static std::wstring ReadNames(const cad::Grid& grid, const wchar_t* szEmptyMessage,
                                  std::vector<std::wstring>& names);
    static void FillGrid(cad::Grid& grid, const wchar_t* szNameHeader, const std::vector<std::wstring>& names);
    static void Renumber(cad::Grid& grid);
    // The first row of the selected range; the row count when none.
    static int SelectedRow(const cad::Grid& grid);
    static void AddRow(cad::Grid& grid);
    static void DeleteRow(cad::Grid& grid);
    static void MoveRow(cad::Grid& grid, int step);
    void BindGridButtons(cad::Grid& grid, int addId, int deleteId, int upId, int downId);

    cad::Grid m_subSystemGrid;
    cad::Grid m_materialGrid;
    int m_nMergeSubSystem = 1;
};
