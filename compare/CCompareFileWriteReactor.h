#pragma once

#include "host/database/DatabaseReactor.h"

#include <vector>

namespace cad {
class Database;
}

class CCompare;

// Tells a comparison when a file is written of one of its drawings (a
// save, an automatic save, the copy kept when the session ends unasked), so
// that the file holds the drawing's own colours rather than the
// comparison's. It watches the drawings it is given until it is destroyed
// or a drawing goes.
class CCompareFileWriteReactor : public cad::DatabaseReactor {
public:
    CCompareFileWriteReactor(CCompare& comparison, const std::vector<cad::Database*>& drawings);
    ~CCompareFileWriteReactor() override;
    CCompareFileWriteReactor(const CCompareFileWriteReactor&) = delete;
    CCompareFileWriteReactor& operator=(const CCompareFileWriteReactor&) = delete;

    void beginSave(const cad::Database* db) override;
    void endSave(const cad::Database* db, bool saved) override;
    void goodbye(const cad::Database* db) override;

private:
    CCompare& m_comparison;
    std::vector<cad::Database*> m_drawings;
};
