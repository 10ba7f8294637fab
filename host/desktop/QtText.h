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

// A tooltip that shows the text as it is. Qt takes a tip that looks like
// markup as rich text (a heading, an image loaded), and tips show what
// modules, files and other users wrote; labels and boxes are set to plain
// text for the same reason (Qt::PlainText).
QString plainTip(const std::wstring& text);

} // namespace cad
