#pragma once

#include "appcommon/CCommand.h"

// ConvertToPolyline: each selected curve that is not a lightweight
// polyline is replaced by an equivalent one with its properties; the
// curves are not joined.
class CConvertToPolylineCmd : public CCommand {
public:
    void Execute() override;
};
