#pragma once

#include "appcommon/projectdb/CPipe.h"

#include <string>
#include <vector>

class CRDItemDingERelation;
class CRDItemSBCLRelation;

// Table Pipe, the conduit types, with their pricing-norm and
// equipment-material relations (a conduit is design item kind 4). A row
// written with its relations is written whole or not at all.
class CPipeDbUtil {
public:
    CPipeDbUtil() = default;
    virtual ~CPipeDbUtil();

    // In ascending id; enabled rows only unless includeDisabled.
    static void GetPipes(bool includeDisabled, std::vector<CPipe>& pipes);
    // The enabled rows of exactly that name, in ascending id; true when
    // there is one.
    static bool GetPipesByName(const std::wstring& name, std::vector<CPipe>& pipes);
    // False, pipe untouched, without a row.
    static bool GetPipeById(int id, CPipe& pipe);
    // The new id; 0 when nothing was written. The relations come back
    // holding the new id.
    static int InsertPipe(const CPipe& pipe);
    static int InsertPipe(const CPipe& pipe, std::vector<CRDItemDingERelation>& dingERelations,
                          std::vector<CRDItemSBCLRelation>& sbclRelations);
    // Afterwards the type's relations are exactly the given ones; a type
    // not in the table gives false and touches no relation.
    static bool UpdatePipe(const CPipe& pipe, std::vector<CRDItemDingERelation>& dingERelations,
                           std::vector<CRDItemSBCLRelation>& sbclRelations);
    static bool UpdatePipeName(const CPipe& pipe);
    // The relations filed under the id (also when its row is gone), then
    // the row; true when the row went.
    static bool DeletePipe(int id);
};
