/*
 * Keeps three labels at the right of the main window's status bar in step with the editor. The
 * constructor builds them once; sync then reads the current document, the ortho state and OSMODE
 * afresh on each call. Nothing here listens for changes, so the labels are only as fresh as the
 * last sync.
 */
#include "host/desktop/DrawingStatus.h"

#include "host/database/Database.h"
#include "host/desktop/OsnapFinder.h"
#include "host/desktop/QtText.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/InputParser.h"
#include "host/editor/OrthoMode.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

namespace cad {

namespace {

// The status bar becomes the label's owner, so the pointers DrawingStatus keeps are good only as
// long as that bar lives.
QLabel* addLabel(QMainWindow& window, const char* name, int minWidth)
{
    auto* label = new QLabel(window.statusBar());
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(minWidth);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    window.statusBar()->addPermanentWidget(label);
    return label;
}

void showText(QLabel& label, const QString& text)
{
    if (label.text() != text)
        label.setText(text);
}

} // namespace

DrawingStatus::DrawingStatus(QMainWindow& window)
    : coordinates_(addLabel(window, "cursorCoordinates", 200)),
      ortho_(addLabel(window, "orthoMode", 60)),
      snaps_(addLabel(window, "objectSnaps", 120))
{
    ortho_->setText(QStringLiteral("ORTHO"));
    window.statusBar()->show();
}

// Without a cursor or a document the coordinates go blank, while ortho and snaps are still
// updated.
void DrawingStatus::sync(const std::optional<Point3d>& cursor)
{
    const Document* doc = DocumentManager::instance().curDocument();
    QString where;
    if (cursor && doc) {
        const Point3d p = worldToUcs(*cursor);
        const int decimals = doc->database()->luprec();
        where = qtText(InputParser::linearNumber(p.x, decimals) + L", " + InputParser::linearNumber(p.y, decimals) +
                       L", " + InputParser::linearNumber(p.z, decimals));
    }
    showText(*coordinates_, where);
    // Lit (enabled) while on, greyed while off, as status bar toggles show.
    ortho_->setEnabled(OrthoMode::isOn());
    // A failed getVar gives no names and so reads "SNAP off", just like an OSMODE that yields no
    // names.
    TypedValue modes;
    const std::wstring names = getVar(L"OSMODE", modes) == rt::normal ? OsnapFinder::modeNames(modes.asInt()) : L"";
    showText(*snaps_, QStringLiteral("SNAP ") + (names.empty() ? QStringLiteral("off") : qtText(names)));
}

} // namespace cad
