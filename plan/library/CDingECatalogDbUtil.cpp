/*
 * Holds the virtual destructor; the category queries come from CCatalogForms.
 */
#include "plan/library/CDingECatalogDbUtil.h"

CDingECatalogDbUtil::~CDingECatalogDbUtil() = default;
