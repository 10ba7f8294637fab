#pragma once

#include "appcommon/projectdb/CSysDwgTemplate.h"

#include <vector>

// Table DrawingTemplate of the project database on the module's path. The
// rows ship with the database: the system lists them and changes their file
// names, never adds or removes one.
class CDrawingTemplateTable {
public:
    CDrawingTemplateTable() = default;
    virtual ~CDrawingTemplateTable();

    // Every row, in the database's row order.
    static std::vector<CSysDwgTemplate> ReadAll();
    // Writes every record's FileName by its id in one transaction. False,
    // with nothing changed, when the database does not open or a statement
    // fails; an id no longer in the table changes nothing and is no failure.
    static bool UpdateFileNames(const std::vector<CSysDwgTemplate>& templates);
};
