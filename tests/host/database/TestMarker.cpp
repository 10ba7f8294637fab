/*
 * Supplies the definitions for the class members that TestMarker's macro declares.
 */
#include "TestMarker.h"

CAD_RX_DEFINE_MEMBERS(TestMarker)
