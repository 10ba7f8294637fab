#pragma once

#include <string>

// One row of DrawingTemplate: which file of the template folder serves one
// kind of system drawing. FileName keeps the ".dwg" the database ships with;
// the host maps it to the `.dxf` on disk.
struct CSysDwgTemplate {
    int DrawingTemplateID = 0;
    std::wstring FileName;
    std::wstring Name;
};
