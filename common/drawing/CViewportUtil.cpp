/*
 * Switches the current viewport to flat shading by running a host command.
 */
#include "common/drawing/CViewportUtil.h"

#include "host/editor/CommandProcessor.h"

CViewportUtil::~CViewportUtil() = default;

void CViewportUtil::ShadeFlat() { cad::CommandProcessor::instance().command({L"ShadeMode", L"F"}); }
