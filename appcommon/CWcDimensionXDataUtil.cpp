/*
 * Gives the XData application name one spelling for writers and readers.
 */
#include "appcommon/CWcDimensionXDataUtil.h"

CWcDimensionXDataUtil::~CWcDimensionXDataUtil() = default;

std::wstring CWcDimensionXDataUtil::GetAppName() { return L"cable_App"; }
