/*
 * Defines the virtual destructor of the transaction class and nothing else.
 */
#include "common/base/CDbTransaction.h"

CDbTransaction::~CDbTransaction() = default;
