#pragma once

#include "appcommon/CCommand.h"

// ClearDictionary: dialog 211, where entries of the drawing's named-object
// dictionary are erased.
class CClearDictionaryCmd : public CCommand {
public:
    void Execute() override;
};
