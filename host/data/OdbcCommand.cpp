/*
 * Keeps a statement text with its parameters and runs it on a connection. Execution uses either a
 * statement the connection keeps or one that lives for a single call; both end in run(), which
 * binds the parameters, reports the row count and fetches the result.
 */
#include "host/data/OdbcCommand.h"

#include "host/data/DataErrors.h"
#include "host/data/OdbcConnection.h"
#include "host/data/OdbcStatement.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

// May move the stored parameters, so references obtained from parameter() must not be used after
// it.
void OdbcCommand::appendParameter(OdbcParameter parameter)
{
    parameters_.push_back(std::move(parameter));
}

std::vector<OdbcParameter>::iterator OdbcCommand::find(const std::wstring& name)
{
    return std::find_if(parameters_.begin(), parameters_.end(),
                        [&](const OdbcParameter& p) { return equalsNoCase(p.name(), name); });
}

OdbcParameter& OdbcCommand::parameter(const std::wstring& name)
{
    const auto it = find(name);
    if (it == parameters_.end())
        dataerror::itemNotFound();
    return *it;
}

// This position is 0-based.
OdbcParameter& OdbcCommand::parameter(size_t index)
{
    if (index >= parameters_.size())
        dataerror::itemNotFound();
    return parameters_[index];
}

void OdbcCommand::deleteParameter(const std::wstring& name)
{
    const auto it = find(name);
    if (it == parameters_.end())
        dataerror::itemNotFound();
    parameters_.erase(it);
}

std::shared_ptr<OdbcRecordset> OdbcCommand::execute(int64_t* recordsAffected)
{
    if (!connection_ || !connection_->isOpen())
        dataerror::invalidConnection();
    // The original text is passed because preparedStatement() converts the marks itself and uses
    // the unconverted text as its key.
    if (keepPrepared_)
        return run(connection_->preparedStatement(text_), recordsAffected);
    // This statement is destroyed on return, so the recordset must not depend on it.
    OdbcStatement statement(static_cast<SQLHDBC>(connection_->handle()));
    statement.prepare(connection_->driverText(text_));
    return run(statement, recordsAffected);
}

std::shared_ptr<OdbcRecordset> OdbcCommand::run(OdbcStatement& statement, int64_t* recordsAffected) const
{
    statement.run(parameters_);
    if (recordsAffected)
        *recordsAffected = statement.rowCount();
    return statement.result();
}

} // namespace cad
