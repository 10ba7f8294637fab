/*
 * Defaulted special members, compiled once here; a copy takes the three sizes and both strings.
 */
#include "entities/tray/CChannelBracket.h"

CChannelBracket::CChannelBracket() = default;

CChannelBracket::CChannelBracket(const CChannelBracket& other) = default;

CChannelBracket& CChannelBracket::operator=(const CChannelBracket& other) = default;

CChannelBracket::~CChannelBracket() = default;
