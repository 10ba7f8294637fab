/*
 * Hands the reading and writing of the drawing templates straight to the table class; a read
 * replaces the caller's whole list, even with nothing.
 */
#include "main/sysdwg/CSysDwgTemplateDbUtil.h"

#include "appcommon/projectdb/CDrawingTemplateTable.h"

CSysDwgTemplateDbUtil::~CSysDwgTemplateDbUtil() = default;

bool CSysDwgTemplateDbUtil::GetTemplates(std::vector<CSysDwgTemplate>& templates)
{
    templates = CDrawingTemplateTable::ReadAll();
    return !templates.empty();
}

bool CSysDwgTemplateDbUtil::UpdateFileNames(const std::vector<CSysDwgTemplate>& templates)
{
    return CDrawingTemplateTable::UpdateFileNames(templates);
}
