/*
 * Supplies the definitions behind the class members that DxfTestMarker's declaration macro
 * announces.
 */
#include "DxfTestMarker.h"

CAD_RX_DEFINE_MEMBERS(DxfTestMarker)
