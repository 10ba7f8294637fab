/*
 * Maps table Pipe to CPipe records and carries out the reads and writes of conduit types. Reads,
 * the plain insert and the rename work on a connection opened for that call. Writes that involve
 * relations hand their row operation to CDesignItemWriter, which runs it together with the
 * relations.
 */
#include "appcommon/projectdb/CPipeDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDesignItemWriter.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"

namespace {

// Distinguishes a conduit's relations from those of another kind of item with the same id.
constexpr int kPipeItemType = 4;

const CSqliteTable<CPipe>& PipeRows()
{
    using R = CPipe;
    // The columns are paired by name, so their order here need not follow that of the members in
    // CPipe. A new member needs its column added to take part in reads and writes.
    static const CSqliteTable<R> table(L"Pipe", {L"PipeID", &R::PipeID},
                                       {{L"ColorIndex", &R::ColorIndex},
                                        {L"Elevation", &R::Elevation},
                                        {L"Enabled", &R::Enabled},
                                        {L"Formula", &R::Formula},
                                        {L"LineType", &R::LineType},
                                        {L"LineWidth", &R::LineWidth},
                                        {L"MaterialName", &R::MaterialName},
                                        {L"Name", &R::Name},
                                        {L"Remark", &R::Remark},
                                        {L"Spec", &R::Spec},
                                        {L"Unit", &R::Unit}});
    return table;
}

// Enabled holds Y or N.
const CSqliteTable<CPipe>::Condition kEnabledPipe{L"Enabled", std::wstring(L"Y")};

// Shared by both forms of InsertPipe, which differ in whose connection they pass.
int InsertPipeRow(CSqliteDatabase* pDatabase, const CPipe& pipe) { return PipeRows().Insert(*pDatabase, pipe); }

} // namespace

CPipeDbUtil::~CPipeDbUtil() = default;

void CPipeDbUtil::GetPipes(bool includeDisabled, std::vector<CPipe>& pipes)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Either branch replaces the caller's vector, so earlier contents are lost even when no row is
    // found.
    pipes = includeDisabled ? PipeRows().ReadAll(database) : PipeRows().ReadWhere(database, {kEnabledPipe});
}

bool CPipeDbUtil::GetPipesByName(const std::wstring& name, std::vector<CPipe>& pipes)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Both conditions must hold: a disabled type of the same name is not found, and a name whose
    // only row is disabled gives false.
    pipes = PipeRows().ReadWhere(database, {{L"Name", name}, kEnabledPipe});
    return !pipes.empty();
}

bool CPipeDbUtil::GetPipeById(int id, CPipe& pipe)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return PipeRows().ReadById(database, id, pipe);
}

// Files the row alone, with no relations.
int CPipeDbUtil::InsertPipe(const CPipe& pipe)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return InsertPipeRow(&database, pipe);
}

int CPipeDbUtil::InsertPipe(const CPipe& pipe, std::vector<CRDItemDingERelation>& dingERelations,
                            std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    // The writer calls this with its own connection; opening a second one here would put the row
    // outside the writer's transaction.
    return CDesignItemWriter::Insert([&pipe](CSqliteDatabase* pDatabase) { return InsertPipeRow(pDatabase, pipe); },
                                     dingERelations, sbclRelations);
}

bool CPipeDbUtil::UpdatePipe(const CPipe& pipe, std::vector<CRDItemDingERelation>& dingERelations,
                             std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    // Compares the row count with 0 so that an id missing from the table reports failure and the
    // relations are left alone.
    const auto updateRow = [&pipe](CSqliteDatabase* pDatabase) { return PipeRows().Update(*pDatabase, pipe) > 0; };
    return CDesignItemWriter::Update(updateRow, pipe.PipeID, kPipeItemType, dingERelations, sbclRelations);
}

bool CPipeDbUtil::UpdatePipeName(const CPipe& pipe)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Only Name is listed for writing, so the other members of the record need not be current;
    // PipeID must be, as it selects the row.
    return PipeRows().Update(database, pipe, {L"Name"}) > 0;
}

bool CPipeDbUtil::DeletePipe(int id)
{
    // The id travels as the value of @ItemID and not in the text. PipeId matches the column PipeID
    // because SQLite ignores case in column names.
    return CDesignItemWriter::Delete(L"Delete From Pipe Where PipeId = @ItemID", id, kPipeItemType);
}
