#pragma once

#include "appcommon/projectdb/CSysDwgTemplate.h"

#include <vector>

// The DrawingTemplate rows of the project database. The rows ship with the
// database: the system lists them and changes their file names, never adds
// or removes one.
class CSysDwgTemplateDbUtil {
public:
    CSysDwgTemplateDbUtil() = default;
    virtual ~CSysDwgTemplateDbUtil();

    // In the database's row order; true when a row was read.
    static bool GetTemplates(std::vector<CSysDwgTemplate>& templates);
    // Writes every record's FileName by its id in one transaction. False,
    // with nothing changed, when the database does not open or a statement
    // fails; an id no longer in the table changes nothing and is no failure.
    static bool UpdateFileNames(const std::vector<CSysDwgTemplate>& templates);
};
