/*
 * Edits one line of text: the data exchange ties m_cableText to the edit control, and the dialog
 * itself does not check the content.
 */
#include "main/topology/CSetDeviceLinkCableDlg.h"

#include "host/ui/DataExchange.h"

namespace {
constexpr int kLinkCableTextEdit = 399;
}  // namespace

CSetDeviceLinkCableDlg::CSetDeviceLinkCableDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CSetDeviceLinkCableDlg::~CSetDeviceLinkCableDlg() = default;

void CSetDeviceLinkCableDlg::doDataExchange(cad::DataExchange& dx) { dx.text(kLinkCableTextEdit, m_cableText); }

bool CSetDeviceLinkCableDlg::onKeepFocus() { return true; }
