#pragma once

#include "host/CadApi.h"
#include "host/data/OdbcParameter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class OdbcConnection;
class OdbcRecordset;
class OdbcStatement;

// A statement with its parameters, run on a connection it shares with its
// owner (so a connection reopened on another database takes its commands
// along). Failures throw cad::ComError with the driver's description.
class CAD_API OdbcCommand {
public:
    OdbcCommand() = default;
    explicit OdbcCommand(std::shared_ptr<OdbcConnection> connection, std::wstring text = {})
        : connection_(std::move(connection)), text_(std::move(text))
    {
    }

    const std::shared_ptr<OdbcConnection>& activeConnection() const { return connection_; }
    void setActiveConnection(std::shared_ptr<OdbcConnection> connection) { connection_ = std::move(connection); }

    const std::wstring& commandText() const { return text_; }
    void setCommandText(std::wstring text) { text_ = std::move(text); }

    // A kept command runs on the statement its connection keeps prepared
    // for its text (OdbcConnection::preparedStatement) instead of preparing
    // a statement of its own for every execution.
    bool keepsPrepared() const { return keepPrepared_; }
    void setKeepPrepared(bool keep) { keepPrepared_ = keep; }

    void appendParameter(OdbcParameter parameter);
    size_t parameterCount() const { return parameters_.size(); }
    // The parameter of that name, ignoring case, or at that position;
    // cad::ComError when there is none.
    OdbcParameter& parameter(const std::wstring& name);
    OdbcParameter& parameter(size_t index);
    void deleteParameter(const std::wstring& name);

    // Runs the text with the parameters in their order. The recordset holds
    // the rows of a query and is closed for other statements; the number of
    // records changed goes to recordsAffected (-1 when the driver cannot tell).
    std::shared_ptr<OdbcRecordset> execute(int64_t* recordsAffected = nullptr);

private:
    std::vector<OdbcParameter>::iterator find(const std::wstring& name);
    std::shared_ptr<OdbcRecordset> run(OdbcStatement& statement, int64_t* recordsAffected) const;

    std::shared_ptr<OdbcConnection> connection_;
    std::wstring text_;
    std::vector<OdbcParameter> parameters_;
    bool keepPrepared_ = false;
};

} // namespace cad
