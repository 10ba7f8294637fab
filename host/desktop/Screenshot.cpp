/*
 * Composes one picture from separate grabs of the main window and its visible dialogs, then writes
 * it as PNG. The first pass collects the pieces and the rectangle that holds them all; the second
 * paints them in that order, so dialogs cover the main window. The title bars are painted here, as
 * a grab holds only the widget itself.
 */
#include "host/desktop/Screenshot.h"

#include "host/desktop/Desktop.h"
#include "host/desktop/MainWindow.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/Path.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <vector>

namespace cad {

namespace {

constexpr int kTitleHeight = 24;

struct Piece {
    QPixmap picture;
    QPoint at; // in the main window's coordinates, title bar included
    QString title;
};

} // namespace

bool Screenshot::write(const std::wstring& path, std::wstring& error) const
{
    MainWindow& window = desktop_.window();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    std::vector<Piece> pieces{{window.grab(), QPoint(0, 0), QString()}};
    QRect all(QPoint(0, 0), pieces.front().picture.size());
    for (QWidget* dialog : desktop_.dialogWindows()) {
        if (!dialog->isVisible())
            continue;
        // Moved up by the bar's height so that the content lands where it is on screen. A dialog
        // whose content starts at (100, 10) gets (100, -14), and the canvas then begins at -14.
        const QPoint at = dialog->mapToGlobal(QPoint(0, 0)) - origin - QPoint(0, kTitleHeight);
        pieces.push_back({dialog->grab(), at, dialog->windowTitle()});
        all = all.united(QRect(at, pieces.back().picture.size() + QSize(0, kTitleHeight)));
    }
    QPixmap shot(all.size());
    shot.fill(QColor(96, 96, 96));
    {
        QPainter p(&shot);
        for (const Piece& piece : pieces) {
            // Shifts positions to the canvas's own corner: with a top of -14 the main window is
            // drawn at y = 14.
            const QPoint at = piece.at - all.topLeft();
            if (piece.title.isNull()) {
                p.drawPixmap(at, piece.picture);
                continue;
            }
            const QRect bar(at, QSize(piece.picture.width(), kTitleHeight));
            p.fillRect(bar, QColor(60, 90, 140));
            p.setPen(Qt::white);
            p.drawText(bar.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, piece.title);
            p.drawPixmap(at + QPoint(0, kTitleHeight), piece.picture);
            p.setPen(QColor(40, 60, 100));
            p.drawRect(QRect(at, piece.picture.size() + QSize(0, kTitleHeight)).adjusted(0, 0, -1, -1));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory first, so a failure here touches no file.
    if (!shot.save(&buffer, "PNG")) {
        error = L"the picture cannot be encoded";
        return false;
    }
    AtomicFile file(fsPath(path));
    if (!file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        error = file.errorMessage();
        return false;
    }
    return true;
}

} // namespace cad
