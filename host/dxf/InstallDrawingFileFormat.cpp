// The database reads and writes drawing files through the interface it owns;
// this layer serves it with DXF when the host library loads.
#include "host/database/DrawingFileFormat.h"
#include "host/dxf/DxfFile.h"

namespace cad {

namespace {

struct InstallDrawingFileFormat {
    InstallDrawingFileFormat() { DrawingFileFormat::install(&DxfFile::read, &DxfFile::write); }
};

const InstallDrawingFileFormat installDrawingFileFormat;

} // namespace

} // namespace cad
