#pragma once

#include "common/VrelCommonLibExport.h"

// Kept for the modules that name it; transactions run through
// CDbConnection::BeginTrans, CommitTrans and RollbackTrans.
class VRELCOMMONLIB_API CDbTransaction {
public:
    virtual ~CDbTransaction();
};
