/*
 * Passes the storing of a catalogue row on to its table class; Insert returns the new id without
 * setting UserBlockCatalogID.
 */
#include "userblock/CUserBlockCatalog.h"

#include "userblock/db/CUserBlockCatalogTable.h"

CUserBlockCatalog::~CUserBlockCatalog() = default;

std::int32_t CUserBlockCatalog::Insert() const { return CUserBlockCatalogTable::Insert(*this); }

bool CUserBlockCatalog::Update() const { return CUserBlockCatalogTable::Update(*this); }
