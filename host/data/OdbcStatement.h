#pragma once

#include "host/data/OdbcApi.h"
#include "host/data/OdbcParameter.h"
#include "host/data/OdbcRecordset.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

// One ODBC statement on a connection handle: it binds the parameters, runs,
// and fetches its whole result. Made for one execution (execute), or
// prepared once and run again with new parameters (prepare, then run as
// often as needed). Failures throw cad::ComError with the driver's text.
class OdbcStatement {
public:
    explicit OdbcStatement(SQLHDBC connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    void execute(const std::wstring& sql, const std::vector<OdbcParameter>& parameters);
    void prepare(const std::wstring& sql);
    // Runs the prepared text with these parameters; a result of the run
    // before that was not fetched is dropped.
    void run(const std::vector<OdbcParameter>& parameters);
    // The catalog's tables and views, and the columns of all tables.
    void listTables();
    void listColumns();

    // The number of rows the statement changed (-1 when it cannot tell).
    int64_t rowCount() const;
    // The statement's rows, or a closed recordset when it gave none.
    std::shared_ptr<OdbcRecordset> result();

    // The field type the original reports for an ODBC column type.
    static DataType dataTypeOf(SQLSMALLINT sqlType);
    // The text with every "@name" parameter mark outside quotes, brackets
    // and comments replaced by "?".
    static std::wstring withPositionalMarks(const std::wstring& sql);

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

} // namespace cad
