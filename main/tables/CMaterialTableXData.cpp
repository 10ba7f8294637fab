/*
 * Puts the take-off options back to their defaults by assigning a freshly constructed object.
 */
#include "main/tables/CMaterialTableXData.h"

CMaterialTableXData::~CMaterialTableXData() = default;

void CMaterialTableXData::Reset()
{
    *this = CMaterialTableXData();
}
