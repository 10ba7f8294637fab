#pragma once

#include <QtCore/QString>

#include <string>

namespace cad {

// Texts cross between the host (wide strings) and Qt here.
inline QString qtText(const std::wstring& text) { return QString::fromStdWString(text); }
inline std::wstring hostText(const QString& text) { return text.toStdWString(); }

// A resource text as a label shows it: "&&" is an ampersand, a single "&"
// marks the mnemonic and is not shown.
QString labelText(const std::wstring& text);

} // namespace cad
