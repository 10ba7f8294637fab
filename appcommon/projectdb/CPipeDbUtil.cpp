#include "appcommon/projectdb/CPipeDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDesignItemWriter.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

constexpr int kPipeItemType = 4;

// The columns of both writers, in the order of their placeholders.
void AddPipeColumns(CSqliteStatement& statement, const CPipe& pipe)
{
    statement.AddIntParameter(L"@ColorIndex", pipe.ColorIndex);
    statement.AddDoubleParameter(L"@Elevation", pipe.Elevation);
    statement.AddBoolParameter(L"@Enabled", pipe.Enabled);
    statement.AddTextParameter(L"@Formula", pipe.Formula);
    statement.AddTextParameter(L"@LineType", pipe.LineType);
    statement.AddDoubleParameter(L"@LineWidth", pipe.LineWidth);
    statement.AddTextParameter(L"@MaterialName", pipe.MaterialName);
    statement.AddTextParameter(L"@Name", pipe.Name);
    statement.AddTextParameter(L"@Remark", pipe.Remark);
    statement.AddTextParameter(L"@Spec", pipe.Spec);
    statement.AddTextParameter(L"@Unit", pipe.Unit);
}

CPipe ReadPipeRow(const CSqliteDataReader& reader)
{
    CPipe pipe;
    pipe.PipeID = reader[L"PipeID"].ToLong();
    pipe.Name = reader[L"Name"].ToString();
    pipe.MaterialName = reader[L"MaterialName"].ToString();
    pipe.Spec = reader[L"Spec"].ToString();
    pipe.Unit = reader[L"Unit"].ToString();
    pipe.Formula = reader[L"Formula"].ToString();
    pipe.Remark = reader[L"Remark"].ToString();
    pipe.ColorIndex = reader[L"ColorIndex"].ToInteger();
    pipe.LineWidth = reader[L"LineWidth"].ToDouble();
    pipe.LineType = reader[L"LineType"].ToString();
    pipe.Elevation = reader[L"Elevation"].ToDouble();
    pipe.Enabled = reader[L"Enabled"].ToBool();
    return pipe;
}

void ReadPipeRows(CSqliteStatement& statement, std::vector<CPipe>& pipes)
{
    pipes.clear();
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read())
        pipes.push_back(ReadPipeRow(reader));
}

int InsertPipeRow(CSqliteDatabase* pDatabase, const CPipe& pipe)
{
    CSqliteStatement statement(L"Insert Into Pipe(ColorIndex, Elevation, Enabled, Formula, LineType, LineWidth, "
                               L"MaterialName, Name, Remark, Spec, Unit) Values (@ColorIndex, @Elevation, @Enabled, "
                               L"@Formula, @LineType, @LineWidth, @MaterialName, @Name, @Remark, @Spec, @Unit)",
                               pDatabase);
    AddPipeColumns(statement, pipe);
    return statement.ExecuteInsert();
}

} // namespace

CPipeDbUtil::~CPipeDbUtil() = default;

void CPipeDbUtil::GetPipes(bool includeDisabled, std::vector<CPipe>& pipes)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(includeDisabled ? L"Select * From Pipe" : L"Select * From Pipe Where [Enabled] = 'Y'",
                               &database);
    ReadPipeRows(statement, pipes);
}

bool CPipeDbUtil::GetPipesByName(const std::wstring& name, std::vector<CPipe>& pipes)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From Pipe Where [Name] = @Name And [Enabled] = 'Y'", &database);
    statement.AddTextParameter(L"@Name", name);
    ReadPipeRows(statement, pipes);
    return !pipes.empty();
}

bool CPipeDbUtil::GetPipeById(int id, CPipe& pipe)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From Pipe Where PipeId = @PipeId", &database);
    statement.AddIntParameter(L"@PipeId", id);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    pipe = ReadPipeRow(reader);
    return true;
}

int CPipeDbUtil::InsertPipe(const CPipe& pipe)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return InsertPipeRow(&database, pipe);
}

int CPipeDbUtil::InsertPipe(const CPipe& pipe, std::vector<CRDItemDingERelation>& dingERelations,
                            std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    return CDesignItemWriter::Insert([&pipe](CSqliteDatabase* pDatabase) { return InsertPipeRow(pDatabase, pipe); },
                                     dingERelations, sbclRelations);
}

bool CPipeDbUtil::UpdatePipe(const CPipe& pipe, std::vector<CRDItemDingERelation>& dingERelations,
                             std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    const auto updateRow = [&pipe](CSqliteDatabase* pDatabase) {
        CSqliteStatement statement(L"Update Pipe Set ColorIndex = @ColorIndex, Elevation = @Elevation, Enabled = "
                                   L"@Enabled, Formula = @Formula, LineType = @LineType, LineWidth = @LineWidth, "
                                   L"MaterialName = @MaterialName, Name = @Name, Remark = @Remark, Spec = @Spec, "
                                   L"Unit = @Unit Where PipeId = @PipeId",
                                   pDatabase);
        AddPipeColumns(statement, pipe);
        statement.AddIntParameter(L"@PipeId", pipe.PipeID);
        return statement.ExecuteNonQuery() > 0;
    };
    return CDesignItemWriter::Update(updateRow, pipe.PipeID, kPipeItemType, dingERelations, sbclRelations);
}

bool CPipeDbUtil::UpdatePipeName(const CPipe& pipe)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update Pipe Set Name = @Name Where PipeId = @PipeId", &database);
    statement.AddTextParameter(L"@Name", pipe.Name);
    statement.AddIntParameter(L"@PipeId", pipe.PipeID);
    return statement.ExecuteNonQuery() > 0;
}

bool CPipeDbUtil::DeletePipe(int id)
{
    return CDesignItemWriter::Delete(L"Delete From Pipe Where PipeId = @ItemID", id, kPipeItemType);
}
