/*
 * Raises the total by one for each ended command reported, whatever its name.
 */
#include "ProbeEditorReactor.h"

void ProbeEditorReactor::commandEnded(const std::wstring&) { ++ended_; }
