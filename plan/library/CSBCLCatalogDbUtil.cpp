/*
 * Defines the destructor of the category table class out of line; the class takes its operations
 * from CCatalogForms.
 */
#include "plan/library/CSBCLCatalogDbUtil.h"

CSBCLCatalogDbUtil::~CSBCLCatalogDbUtil() = default;
