/*
 * Prepares host texts for Qt labels and tooltips.
 */
#include "host/desktop/QtText.h"

#include <QtGui/QTextDocument>

namespace cad {

QString labelText(const std::wstring& text)
{
    QString out;
    // "Save && E&xit" comes out as "Save & Exit"; a lone "&" at the end is dropped.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&') {
            if (i + 1 < text.size() && text[i + 1] == L'&')
                out += QChar(u'&'), ++i;
            continue;
        }
        out += QString::fromStdWString(std::wstring(1, text[i]));
    }
    return out;
}

QString plainTip(const std::wstring& text)
{
    // An empty text stays empty instead of becoming markup.
    return text.empty() ? QString() : Qt::convertFromPlainText(qtText(text), Qt::WhiteSpacePre);
}

} // namespace cad
