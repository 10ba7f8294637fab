/*
 * Ties the check box to m_nChecked, which Load sets and Edit reads.
 */
#include "plan/library/CEnabledItemCheck.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kItemEnabledCheck = 664;

} // namespace

void CEnabledItemCheck::Exchange(cad::DataExchange& dx) { dx.check(kItemEnabledCheck, m_nChecked); }
