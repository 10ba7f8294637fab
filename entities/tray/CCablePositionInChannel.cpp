/*
 * Defaults the special members out of line, so a copy takes both strings and other modules link to
 * them.
 */
#include "entities/tray/CCablePositionInChannel.h"

CCablePositionInChannel::CCablePositionInChannel() = default;

CCablePositionInChannel::CCablePositionInChannel(const CCablePositionInChannel& other) = default;

CCablePositionInChannel& CCablePositionInChannel::operator=(const CCablePositionInChannel& other) = default;

CCablePositionInChannel::~CCablePositionInChannel() = default;
