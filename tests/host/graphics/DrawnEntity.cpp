/*
 * Defines the class members that the macro in DrawnEntity's header declares.
 */
#include "DrawnEntity.h"

CAD_RX_DEFINE_MEMBERS(DrawnEntity)
