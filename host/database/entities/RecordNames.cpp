/*
 * Resolves names and ids through symbol tables and dictionaries, turning an unusable id or a wrong
 * object type into a null id or an empty name instead of an error.
 */
#include "host/database/entities/RecordNames.h"

#include "host/database/Dictionary.h"
#include "host/database/SymbolTable.h"
#include "host/database/SymbolTableRecord.h"
#include "host/filer/DxfFiler.h"

namespace cad {

std::wstring RecordNames::nameOf(ObjectId recordId)
{
    const auto* rec = SymbolTableRecord::cast(recordId.isValid() ? recordId.object() : nullptr);
    return rec ? rec->getName() : std::wstring();
}

ObjectId RecordNames::find(ObjectId tableId, const std::wstring& name)
{
    const auto* table = SymbolTable::cast(tableId.isValid() ? tableId.object() : nullptr);
    // An empty name gives a null id without a lookup.
    return table && !name.empty() ? table->getAt(name) : ObjectId();
}

ObjectId RecordNames::findEntry(ObjectId dictionaryId, const std::wstring& key)
{
    const auto* dict = Dictionary::cast(dictionaryId.isValid() ? dictionaryId.object() : nullptr);
    return dict ? dict->getAt(key) : ObjectId();
}

Database* RecordNames::databaseFor(const DxfFiler* filer, const DbObject* object)
{
    // The filer comes first, so names are looked up in its database even when the object belongs
    // to none yet.
    if (filer && filer->database())
        return filer->database();
    if (object && object->database())
        return object->database();
    return workingDatabase();
}

} // namespace cad
