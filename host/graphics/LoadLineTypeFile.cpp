/*
 * Copies chosen definitions from a linetype file into a drawing's linetype table. The file is
 * located and parsed and the matching definitions are collected before the table is opened for
 * writing, so a missing file or name leaves the table untouched. recordOf then builds a record for
 * each definition the table lacks, and the table takes it over.
 */
#include "host/graphics/LoadLineTypeFile.h"

#include "host/database/Database.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/TextStyleTable.h"
#include "host/graphics/LinetypeFile.h"
#include "host/platform/Path.h"
#include "host/platform/SupportPath.h"

namespace cad {

namespace {

// Any slash or backslash makes the name a path, and the support folders are then not searched. An
// empty result means not found.
std::wstring locate(const std::wstring& fileName)
{
    if (fileName.find_first_of(L"/\\") != std::wstring::npos) {
        const std::wstring resolved = resolvePath(fileName);
        return pathExists(resolved) ? resolved : std::wstring();
    }
    const auto found = findSupportFile(fileName);
    return found.empty() ? std::wstring() : fromFsPath(found);
}

ObjectId textStyleNamed(Database* db, const std::wstring& name)
{
    ObjectGuard<TextStyleTable> styles(db->textStyleTableId(), OpenMode::forRead);
    if (!styles)
        return ObjectId();
    const ObjectId id = styles->getAt(name);
    // May still be null, when the drawing has no Standard style either.
    return id.isNull() ? styles->getAt(L"Standard") : id;
}

// The caller owns the returned record until a table accepts it. Null means the record refused the
// name.
LinetypeTableRecord* recordOf(const LinetypeDefinition& def, Database* db)
{
    auto* rec = new LinetypeTableRecord();
    if (rec->setName(def.name) != Status::ok) {
        delete rec;
        return nullptr;
    }
    rec->setComments(def.description);
    std::vector<LinetypeTableRecord::Dash> dashes;
    for (const LinetypeFileDash& d : def.dashes) {
        LinetypeTableRecord::Dash dash;
        dash.length = d.length;
        if (!d.text.empty() || !d.shapeName.empty()) {
            dash.text = d.text;
            // A shape element gets a null style; its scale, rotation and offset are still copied.
            dash.shapeStyle = d.text.empty() ? ObjectId() : textStyleNamed(db, d.styleName);
            dash.shapeScale = d.scale;
            dash.shapeRotation = d.rotation;
            dash.shapeIsUcsOriented = d.absoluteRotation;
            dash.shapeOffset = d.offset;
        }
        dashes.push_back(dash);
    }
    rec->setDashes(std::move(dashes));
    rec->setPatternLength(def.patternLength());
    return rec;
}

} // namespace

Status loadLineTypeFile(const std::wstring& name, const std::wstring& fileName, Database* db)
{
    if (!db)
        db = workingDatabase();
    if (!db)
        return Status::noDatabase;
    const std::wstring path = locate(fileName);
    LinetypeFile file;
    if (path.empty() || LinetypeFile::read(path, file) != Status::ok)
        return Status::fileNotFound;

    // These pointers lead into file, which must stay alive and unchanged until the loop below is
    // done.
    std::vector<const LinetypeDefinition*> wanted;
    for (const LinetypeDefinition& def : file.definitions())
        if (matchesWildcard(def.name, name))
            wanted.push_back(&def);
    if (wanted.empty())
        return Status::keyNotFound;

    ObjectGuard<LinetypeTable> table(db->linetypeTableId(), OpenMode::forWrite);
    if (!table)
        return table.openStatus();
    bool addedAny = false;
    for (const LinetypeDefinition* def : wanted) {
        if (table->has(def->name))
            continue;
        LinetypeTableRecord* rec = recordOf(*def, db);
        if (!rec)
            continue;
        // A refused record still belongs to this function and is deleted; an accepted one belongs
        // to the table and is just closed.
        if (table->add(rec) != Status::ok) {
            delete rec;
            continue;
        }
        rec->close();
        addedAny = true;
    }
    // Only a plain name that matched one definition can report duplicateKey. With "*" the result
    // is ok even when the drawing had them all.
    const bool single = wanted.size() == 1 && name.find_first_of(L"*?") == std::wstring::npos;
    return single && !addedAny ? Status::duplicateKey : Status::ok;
}

} // namespace cad
