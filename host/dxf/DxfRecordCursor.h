#pragma once

#include "host/CadApi.h"
#include "host/dxf/DxfTokenizer.h"

#include <vector>

namespace cad {

// The records of a drawing file one after another: a group 0 and the groups
// up to the next group 0 (only the first record of a damaged file begins
// with another group). A record's groups are read when it is asked for and
// dropped at the next, so a file is read section by section without ever
// holding all its groups.
class CAD_API DxfRecordCursor {
public:
    using Mark = DxfTokenizer::Mark;

    // The text stays with the caller and must outlive the cursor.
    explicit DxfRecordCursor(std::string_view text);

    // The next record; false at the end of the file and at a fault of the
    // tokenizer. The groups stay valid until the next call.
    bool next(std::vector<DxfRawGroup>& record);
    // Where the next record begins, to come back to with seek().
    Mark mark() const { return pendingMark_; }
    void seek(const Mark& mark);

    const DxfTokenizer& tokenizer() const { return tokenizer_; }

private:
    void readPending();

    DxfTokenizer tokenizer_;
    DxfRawGroup pending_;
    bool hasPending_ = false;
    Mark pendingMark_;
};

} // namespace cad
