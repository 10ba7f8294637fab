/*
 * Builds the room name dialog by passing its IDD to CNamedTextDlg.
 */
#include "plan/device/CEditRdRoomDlg.h"

CEditRdRoomDlg::CEditRdRoomDlg(cad::Dialog* pParent) : CNamedTextDlg(IDD, pParent) {}

CEditRdRoomDlg::~CEditRdRoomDlg() = default;
