/*
 * Builds a device type from its code and name.
 */
#include "appcommon/CDeviceType.h"

#include <utility>

CDeviceType::CDeviceType(std::int32_t code, std::wstring name) : m_nCode(code), m_strName(std::move(name)) {}
