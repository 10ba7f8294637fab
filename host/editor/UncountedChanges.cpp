/*
 * Records each open document's modified flags on construction and puts them back on destruction,
 * first looking each pointer up in the current list, because a document may have closed meanwhile.
 */
#include "host/editor/UncountedChanges.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

#include <algorithm>

namespace cad {

UncountedChanges::UncountedChanges()
{
    for (Document* doc : DocumentManager::instance().documents())
        before_.emplace_back(doc, doc->modifiedFlags());
}

UncountedChanges::~UncountedChanges()
{
    const std::vector<Document*> open = DocumentManager::instance().documents();
    for (const auto& [doc, flags] : before_)
        if (std::find(open.begin(), open.end(), doc) != open.end())
            doc->setModifiedFlags(flags);
}

} // namespace cad
