/*
 * Passes a block's storing on to its table class and builds its definition name; Insert leaves
 * UserBlockID unset, so the caller must store the returned id.
 */
#include "userblock/CUserBlock.h"

#include "userblock/db/CUserBlockTable.h"

CUserBlock::~CUserBlock() = default;

std::int32_t CUserBlock::Insert() const { return CUserBlockTable::Insert(*this); }

bool CUserBlock::Update() const { return CUserBlockTable::Update(*this); }

// Needs the stored id: Name "Door" with id 12 gives "Door_12". Renaming a block therefore changes
// its definition name too.
std::wstring CUserBlock::DefinitionName() const { return Name + L"_" + std::to_wstring(UserBlockID); }
