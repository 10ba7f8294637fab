/*
 * Remembers the last Enter, Escape, Space or right button press seen in the message stream. The
 * value persists until another such press or ResetPickKey, so a caller should reset it before the
 * input it wants to judge.
 */
#include "common/commands/FilterPickKeys.h"

#include "host/editor/WindowMessage.h"

namespace {

PickKey g_lastPickKey = kPickKeyNone;

} // namespace

bool FilterPickKeys(cad::WindowMessage* pMsg)
{
    if (!pMsg)
        return false;
    if (pMsg->message == cad::WindowMessage::character) {
        switch (pMsg->wParam) {
        case L'\r': g_lastPickKey = kPickKeyEnter; break;
        case 0x1B: g_lastPickKey = kPickKeyEscape; break;
        case L' ': g_lastPickKey = kPickKeySpace; break;
        default: break;
        }
    } else if (pMsg->message == cad::WindowMessage::rightButtonDown) {
        g_lastPickKey = kPickKeyRightButton;
    }
    return false;
}

PickKey LastPickKey() { return g_lastPickKey; }

void ResetPickKey() { g_lastPickKey = kPickKeyNone; }
