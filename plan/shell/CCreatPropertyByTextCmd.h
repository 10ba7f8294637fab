#pragma once

#include "appcommon/CCommand.h"

// Turns single-line texts into attribute definitions with the same text,
// look and place (tag, prompt and default all the text), top-centred on the
// box the text occupied; the texts are erased.
class CCreatPropertyByTextCmd : public CCommand {
public:
    void Execute() override;
};
