/*
 * Defaulted construction and destruction for an item that only carries data.
 */
#include "main/fasbas/CFasSysDwgItem.h"

CFasSysDwgItem::CFasSysDwgItem() = default;

CFasSysDwgItem::~CFasSysDwgItem() = default;
