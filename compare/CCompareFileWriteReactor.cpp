/*
 * Passes the start and end of each file write of the watched drawings on to the comparison.
 */
#include "compare/CCompareFileWriteReactor.h"

#include "compare/CCompare.h"

#include "host/database/Database.h"

CCompareFileWriteReactor::CCompareFileWriteReactor(CCompare& comparison, const std::vector<cad::Database*>& drawings)
    : m_comparison(comparison), m_drawings(drawings)
{
    for (cad::Database* db : m_drawings)
        db->addReactor(this);
}

CCompareFileWriteReactor::~CCompareFileWriteReactor()
{
    for (cad::Database* db : m_drawings)
        db->removeReactor(this);
}

void CCompareFileWriteReactor::beginSave(const cad::Database* db) { m_comparison.BeginFileWrite(db); }

// The outcome is ignored: the comparison takes its colours back either way.
void CCompareFileWriteReactor::endSave(const cad::Database* db, bool) { m_comparison.EndFileWrite(db); }

// The destructor must not call removeReactor on a drawing that is gone.
void CCompareFileWriteReactor::goodbye(const cad::Database* db) { std::erase(m_drawings, db); }
