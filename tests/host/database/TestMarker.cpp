#include "TestMarker.h"

CAD_RX_DEFINE_MEMBERS(TestMarker)

std::uint16_t TestMarker::writtenVersion = TestMarker::kCurrentVersion;
