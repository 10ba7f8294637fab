#include "host/desktop/MainWindow.h"

#include "host/desktop/ApplicationBars.h"
#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DesktopSettings.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/desktop/DrawingStatus.h"
#include "host/desktop/PanelDocks.h"
#include "host/desktop/PanelKeys.h"
#include "host/desktop/QtText.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ApplicationFrame.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace cad {

namespace {

// What the window keeps between sessions: its place and size, and where
// its docks and bars are.
const wchar_t* const kGeometryValue = L"WindowGeometry";
const wchar_t* const kLayoutValue = L"WindowLayout";

// The share of the screen's free area a first start fills.
constexpr double kFirstShare = 0.8;

} // namespace

MainWindow::MainWindow(Desktop& desktop) : desktop_(desktop)
{
    setWindowTitle(QStringLiteral("cadhost"));
    if (!restoreGeometry(DesktopSettings::bytes(kGeometryValue)))
        fitScreen();
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_ = new QTabBar(centre);
    tabs_->setDocumentMode(true);
    tabs_->setExpanding(false);
    column->addWidget(tabs_);
    canvas_ = new DrawingCanvas(desktop, centre);
    column->addWidget(canvas_, 1);
    setCentralWidget(centre);
    // Another document becomes the current one between commands only.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        onTabDocument(index, [](Document* doc) { DocumentManager::instance().activateDocument(doc); });
    });
    // A closed tab closes its drawing as CLOSE does, asking about unsaved
    // changes.
    tabs_->setTabsClosable(true);
    connect(tabs_, &QTabBar::tabCloseRequested, this, [this](int index) {
        onTabDocument(index, [this](Document* doc) {
            DocumentManager::instance().activateDocument(doc);
            desktop_.submit(L"CLOSE");
        });
    });
    commandLine_ = new CommandLineDock(desktop, this);
    addDockWidget(Qt::BottomDockWidgetArea, commandLine_);
    resizeDocks({commandLine_}, {CommandLineDock::rememberedHeight()}, Qt::Vertical);
    // The side panels come later, as the modules make them (PanelDocks).
    restoreState(DesktopSettings::bytes(kLayoutValue));
    status_ = std::make_unique<DrawingStatus>(*this);
    bars_ = std::make_unique<ApplicationBars>(desktop, *this);
    panels_ = std::make_unique<PanelDocks>(desktop, *this);
    panelKeys_ = std::make_unique<PanelKeys>(*commandLine_);
    QApplication::instance()->installEventFilter(panelKeys_.get());
    canvas_->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::fitScreen()
{
    const QRect area = screen()->availableGeometry();
    const QSize size(static_cast<int>(area.width() * kFirstShare), static_cast<int>(area.height() * kFirstShare));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

void MainWindow::rememberLayout() const
{
    commandLine_->rememberHeight();
    DesktopSettings::setBytes(kGeometryValue, saveGeometry());
    DesktopSettings::setBytes(kLayoutValue, saveState());
}

void MainWindow::onTabDocument(int index, std::function<void(Document*)> work)
{
    if (index < 0 || index >= static_cast<int>(tabDocuments_.size()))
        return;
    Document* doc = tabDocuments_[index];
    desktop_.post([doc, work = std::move(work)] {
        const auto open = DocumentManager::instance().documents();
        if (!CommandProcessor::instance().isCommandActive() && std::find(open.begin(), open.end(), doc) != open.end())
            work(doc);
    });
}

void MainWindow::syncTabs()
{
    DocumentManager& docs = DocumentManager::instance();
    std::vector<Document*> open = docs.documents();
    std::vector<std::wstring> titles;
    for (Document* doc : open)
        titles.push_back(doc->docTitle());
    if (open != tabDocuments_ || titles != tabTitles_) {
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0)
            tabs_->removeTab(0);
        for (const auto& title : titles)
            tabs_->addTab(qtText(title));
        tabDocuments_ = open;
        tabTitles_ = titles;
    }
    const auto current = std::find(open.begin(), open.end(), docs.curDocument());
    if (current != open.end() && tabs_->currentIndex() != current - open.begin()) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(static_cast<int>(current - open.begin()));
    }
    // A module's title for the main window is the window's; the host's own
    // names the current drawing.
    const std::wstring& frameTitle = ApplicationFrame::instance().title();
    const QString title = !frameTitle.empty() ? qtText(frameTitle)
                          : QStringLiteral("cadhost - ") +
                                (docs.curDocument() ? qtText(docs.curDocument()->docTitle()) : QString());
    if (windowTitle() != title)
        setWindowTitle(title);
}

void MainWindow::sync()
{
    syncTabs();
    commandLine_->sync();
    bars_->sync();
    panels_->sync();
    // Bars and panels the modules made since are placed now, not at the
    // next round of events: a script goes on without one, and its hovers
    // and picks are to land on the drawing as it will be shown. The drawing
    // is drawn for the area they leave it (a restored dock on its left
    // narrows it).
    layout()->activate();
    canvas_->sync();
    status_->sync(canvas_->cursorPoint());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The run ends: what waits for input is cancelled. The window stays
    // while the host asks about unsaved drawings; it goes when the host
    // ends, or the run goes on in it (Desktop::reopen).
    desktop_.close();
    event->ignore();
}

} // namespace cad
