#include "DxfTestMarker.h"

CAD_RX_DEFINE_MEMBERS(DxfTestMarker)

std::uint16_t DxfTestMarker::writtenVersion = DxfTestMarker::kVersion;
