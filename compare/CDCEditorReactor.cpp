/*
 * Construction and destruction only; no editor event is overridden here.
 */
#include "compare/CDCEditorReactor.h"

CDCEditorReactor::CDCEditorReactor() = default;

CDCEditorReactor::~CDCEditorReactor() = default;
