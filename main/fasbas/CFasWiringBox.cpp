/*
 * Keeps the box's defaulted constructor and virtual destructor out of line.
 */
#include "main/fasbas/CFasWiringBox.h"

CFasWiringBox::CFasWiringBox() = default;

CFasWiringBox::~CFasWiringBox() = default;
