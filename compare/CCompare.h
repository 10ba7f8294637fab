#pragma once

#include "compare/CCompareOption.h"
#include "compare/CEntityIndex.h"

#include "host/base/Color.h"
#include "host/base/ObjectId.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cad {
class Database;
}

class CCompareFileWriteReactor;
class CDiffEntity;

// A comparison of the model spaces of two drawings: the entities of the
// drawing with fewer entities probe an index of the other's, every entity
// without an equal is a difference. The drawings are then coloured (7 for
// the same, 2 for differences of the larger drawing, 1 for those of the
// smaller, block contents ByBlock) until RestoreColor gives back the colours
// kept in memory as the comparison's went on. The colours are the
// comparison's, never the drawings': putting them on and back is no change
// of a drawing (nor an undo step), every file written of a compared drawing
// holds the drawing's own, and an entity given another colour meanwhile
// keeps that one.
class CCompare {
public:
    using SavedColor = std::optional<cad::Color>;

    CCompare();
    ~CCompare();
    CCompare(const CCompare&) = delete;
    CCompare& operator=(const CCompare&) = delete;

    // Lists, index and saved colours; nothing when either database is null.
    void Init(cad::Database* pDb1, cad::Database* pDb2);
    // The options of the settings file (CCompareOptionFile), defaults for
    // missing keys.
    static CCompareOption ReadOption();
    // Reads the options from the settings file, then compares.
    void Compare();
    // Compares with these options, colours the drawings and prints the count.
    void Compare(const CCompareOption& option);
    void SetDiffColor();
    void RestoreColor();
    bool GetNextDiff(CDiffEntity& out);
    bool GetPreviousDiff(CDiffEntity& out);
    const cad::ObjectId* GetCurrentDiff() const;
    // Around a file written of one of the two drawings while the colours
    // are applied: the entities that show the comparison's colour take their
    // own for the write and the comparison's again after it. Neither is a
    // change of the drawing: no undo record, the drawing as modified as it
    // was.
    void BeginFileWrite(const cad::Database* pDb);
    void EndFileWrite(const cad::Database* pDb);

    bool IsCompared() const { return m_bCompared; }
    bool IsColored() const { return m_bColored; }
    int GetDiffCount() const { return static_cast<int>(m_diffIds1.size() + m_diffIds2.size()); }
    int GetCurrentIndex() const { return m_nCurDiff; }
    const cad::ObjectIdArray& GetDiffIds1() const { return m_diffIds1; }
    const cad::ObjectIdArray& GetDiffIds2() const { return m_diffIds2; }
    // Whether drawing 2 holds the larger list (differences in colour 2).
    bool IsSecondLarger() const { return m_pLargeIds == &m_entIds2; }

private:
    struct Side {
        cad::Database* pDb = nullptr;
        const cad::ObjectIdArray* pIds = nullptr;
        cad::ObjectIdArray* pDiffIds = nullptr;
        std::vector<SavedColor>* pColors = nullptr;
        std::vector<unsigned char>* pMatched = nullptr;
        std::vector<std::pair<cad::ObjectId, SavedColor>>* pBlockEnts = nullptr;
        int diffColor = 0;
    };
    Side Large();
    Side Small();
    // The side of the drawing; none for another drawing.
    std::optional<Side> SideOf(const cad::Database* pDb);
    // The comparison's colour of the side's entity at the index.
    static int ShownColor(const Side& side, size_t index);
    void ColorSide(const Side& side, int progressOffset, int total);
    void RestoreSide(const Side& side);
    bool Step(CDiffEntity& out, int delta);
    // False, with the message asking for a comparison, before the first one.
    bool ComparedOrSay() const;

    bool m_bCompared = false;
    bool m_bColored = false;
    CCompareOption m_option;
    int m_nCurDiff = -1;
    cad::ObjectIdArray m_diffIds1, m_diffIds2;
    cad::ObjectIdArray m_entIds1, m_entIds2;
    cad::Database* m_pLargeDb = nullptr;
    cad::Database* m_pSmallDb = nullptr;
    const cad::ObjectIdArray* m_pSmallIds = nullptr;
    const cad::ObjectIdArray* m_pLargeIds = nullptr;
    cad::ObjectIdArray* m_pLargeDiffIds = nullptr;
    cad::ObjectIdArray* m_pSmallDiffIds = nullptr;
    // Whole colours (true colours too), kept as the comparison's colours
    // go on; an entity that could not be written keeps no value and is left
    // alone by RestoreColor.
    std::vector<SavedColor> m_largeColors, m_smallColors;
    std::vector<unsigned char> m_largeMatched, m_smallMatched;
    CEntityIndex m_index;
    bool m_bIndexBuilt = false;
    std::vector<std::pair<cad::ObjectId, SavedColor>> m_largeBlockEnts, m_smallBlockEnts;
    // The entities given their own colour for a file being written, with
    // the comparison's colour they take back after it.
    std::map<const cad::Database*, std::vector<std::pair<cad::ObjectId, int>>> m_ownColorWhileWriting;
    std::unique_ptr<CCompareFileWriteReactor> m_pFileWrites;
};
