#include "DesktopFixture.h"

#include "host/ui/SampleDialog.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DialogWindow.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/PanelDock.h"
#include "host/desktop/QtText.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/graphics/gs/GsClassFactory.h"
#include "host/graphics/gs/GsManager.h"
#include "host/graphics/gs/GsView.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/DialogActions.h"
#include "host/ui/DockPanel.h"
#include "host/ui/EditBox.h"
#include "host/ui/MessageBox.h"
#include "host/ui/MinMaxInfo.h"
#include "host/ui/Menu.h"
#include "host/ui/MenuBar.h"
#include "host/ui/PreviewStatic.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/StatusBar.h"
#include "host/ui/StatusPane.h"
#include "host/ui/Toolbar.h"
#include "host/ui/ToolTip.h"
#include "host/ui/UiDriver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>


using namespace cad;

namespace {

template <class W> W* control(QWidget& window, int id)
{
    W* w = window.findChild<W*>(QStringLiteral("control%1").arg(id));
    EXPECT_TRUE(w) << "no widget for control " << id;
    return w;
}

// What a tooltip shows: Qt takes a tip that looks like markup as rich text.
QString shownTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

void replaceText(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
}

// The sample dialog whose preview shows model space through a view of the
// graphics system, as the system's previews bind theirs.
class PreviewedSampleDialog : public SampleDialog {
public:
    PreviewedSampleDialog(Database& db, const ViewState& shown, std::wstring caption = {})
        : db_(db), shown_(shown), caption_(std::move(caption))
    {
    }

    bool onInitDialog() override
    {
        SampleDialog::onInitDialog();
        auto* preview = controlAs<PreviewStatic>(1019);
        preview->setText(caption_);
        GsManager* gs = gsManager();
        device_ = gs->createDevice(preview);
        device_->onSize(preview->rect().width(), preview->rect().height());
        preview->attachDevice(device_);
        view_ = gs->classFactory()->createView();
        model_ = gs->createModel();
        device_->add(view_);
        const Point3d centre(shown_.center.x, shown_.center.y, 0);
        view_->setView(centre + Vector3d::kZAxis, centre, Vector3d::kYAxis, shown_.width, shown_.height);
        view_->add(BlockTableRecord::cast(db_.modelSpaceId().object()), model_);
        preview->paintHook = [this] { view_->update(); };
        return true;
    }

    void onDestroy() override
    {
        controlAs<PreviewStatic>(1019)->attachDevice(nullptr);
        GsManager* gs = gsManager();
        gs->classFactory()->deleteView(view_);
        gs->destroyModel(model_);
        gs->destroyDevice(device_);
        SampleDialog::onDestroy();
    }

private:
    Database& db_;
    ViewState shown_;
    std::wstring caption_;
    GsDevice* device_ = nullptr;
    GsView* view_ = nullptr;
    GsModel* model_ = nullptr;
};

// The sample dialog with a device number in its grid, the columns sized
// to their texts by the model.
class NumberedSampleDialog : public SampleDialog {
public:
    bool onInitDialog() override
    {
        SampleDialog::onInitDialog();
        grid.setItemText(1, 1, kNumber);
        grid.autoSizeColumns();
        return true;
    }
    static constexpr const wchar_t* kNumber = L"GBK-01";
};

// The x of the first pixel of a colour along a row of a picture, from x0 on.
int firstOf(const QImage& image, int y, int x0, QRgb colour)
{
    for (int x = x0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour)
            return x;
    return -1;
}

} // namespace

// A dialog that may be sized down to 400 x 300 pixels (whole window) and
// paints its size grip, as the system's resizable dialogs do.
class SizedSampleDialog : public SampleDialog {
public:
    std::vector<UiSize> sizes;
    int paints = 0;

protected:
    void onGetMinMaxInfo(MinMaxInfo& info) override { info.minTrackSize = {400, 300}; }
    void onSize(SizeKind kind, int width, int height) override
    {
        SampleDialog::onSize(kind, width, height);
        sizes.push_back({width, height});
    }
    void onPaint(CellCanvas& canvas) override
    {
        ++paints;
        const UiRect r = clientRect();
        canvas.sizeGrip({r.right - 16, r.bottom - 16, r.right, r.bottom});
    }
};

class DesktopDialogTest : public DesktopFixture {
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        Resources::instance().setFolder(releaseFolder().parent_path() / "resources");
        ASSERT_TRUE(Resources::instance().load(L"HostTest"));
    }
};

TEST_F(DesktopDialogTest, ModalDialogShowsTheModelAndItsValidationAndDataExchange)
{
    open(demoPlan());
    int quantity = 0, merge = 0, align = 0, result = 0;
    std::wstring name, cell;
    std::vector<std::wstring> events;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTSAMPLE", L"DTSAMPLE", 0, [&] {
        const ResourceScope scope(L"HostTest");
        PreviewedSampleDialog dialog(drawing(), DocumentManager::instance().curDocument()->view());
        result = dialog.doModal();
        quantity = dialog.quantity;
        merge = dialog.merge;
        align = dialog.align;
        name = dialog.name;
        cell = dialog.grid.itemText(1, 1);
        events = dialog.events;
    });
    QString refusal;
    int previewBlack = 0, previewArea = 0;
    play({typeLine(QStringLiteral("DTSAMPLE")),
          [&] {
              // The picture shows the dialog as the designer meets it: active,
              // its first field taking the keys.
              QWidget* focused = QApplication::focusWidget();
              return focused && focused->window()->windowTitle() == QStringLiteral("控件测试");
          },
          inDialog(100,
                   [&](DialogWindow& w) {
                       EXPECT_EQ(w.windowTitle(), QStringLiteral("控件测试"));
                       // 400 x 300 dialog units of 宋体 9 are 600 x 450 pixels.
                       EXPECT_EQ(w.size(), QSize(600, 450));
                       EXPECT_EQ(control<QWidget>(w, 1020)->geometry(), QRect(11, 255, 570, 120)) << "the grid";
                       EXPECT_FALSE(control<QPushButton>(w, 1025)->isVisible()) << "hidden in the resource";
                       EXPECT_FALSE(control<QPushButton>(w, 1026)->isEnabled()) << "disabled in the resource";
                       const QImage preview = control<QWidget>(w, 1019)->grab().toImage();
                       previewBlack = pixelsOf(preview, qRgb(0, 0, 0));
                       previewArea = preview.width() * preview.height();
                       writePicture("desktop-dialog.png");
                       replaceText(control<QLineEdit>(w, 1001), QStringLiteral("500"));
                       QTest::mouseClick(control<QPushButton>(w, 1), Qt::LeftButton);
                   }),
          [&] {
              // The range check refuses 500 in a message box of Qt's own.
              auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
              if (!box)
                  return false;
              refusal = box->text();
              QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
              return true;
          },
          inDialog(100,
                   [&](DialogWindow& w) {
                       replaceText(control<QLineEdit>(w, 1001), QStringLiteral("42"));
                       QTest::mouseClick(control<QCheckBox>(w, 1005), Qt::LeftButton);
                       QTest::mouseClick(control<QRadioButton>(w, 1007), Qt::LeftButton);
                       auto* names = control<QComboBox>(w, 1011);
                       emit names->activated(names->findText(QStringLiteral("弱电文字")));
                       // The grid's cell (1, 1) edited in place.
                       auto* grid = control<QAbstractScrollArea>(w, 1020);
                       const QPoint cell1x1(64 + 32, 20 + 10);
                       QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell1x1);
                       auto* editor = grid->viewport()->findChild<QLineEdit*>();
                       ASSERT_TRUE(editor);
                       editor->selectAll();
                       typeText(editor, QStringLiteral("25"));
                       QTest::keyClick(editor, Qt::Key_Return);
                   }),
          inDialog(100, [&](DialogWindow& w) { QTest::mouseClick(control<QPushButton>(w, 1), Qt::LeftButton); }),
          closeWindow()});
    EXPECT_LT(previewBlack, previewArea * 9 / 10) << "the preview's view shows the plan on its black ground";
    EXPECT_EQ(refusal, QStringLiteral("请输入一个介于 1 和 100 之间的整数。"));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(quantity, 42);
    EXPECT_EQ(merge, 1);
    EXPECT_EQ(align, 1);
    EXPECT_EQ(name, L"弱电文字");
    EXPECT_EQ(cell, L"25");
    EXPECT_NE(std::find(events.begin(), events.end(), L"end-edit 1,1=25"), events.end());
    // The person's input as the dialog block a script would hold.
    const auto& lines = desktop().input().recorded();
    for (const std::wstring& line : std::vector<std::wstring>{L"[dialog 100]", L"set 1001 = 500", L"press 1",
                                                               L"[message] press ok", L"set 1001 = 42", L"click 1005",
                                                               L"click 1007", L"select 1011 = 弱电文字",
                                                               L"grid 1020 edit 1,1 = 25", L"[end]"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << fsPath(line).string();
    // Typed key by key, kept as the text stood: a script refuses a number
    // box's text on its way to the number.
    for (const std::wstring& line : std::vector<std::wstring>{L"set 1001 = 5", L"set 1001 = 50", L"set 1001 = 4"})
        EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << fsPath(line).string();
}

// A number box is judged when the person leaves it, by the rule the
// dialog's exchange applies when the dialog closes: a text that holds no
// number of the box's kind, left by Tab or by a click on another box, is
// refused there with the exchange's message; the box and the model hold
// again what they held when the person entered the box, once the keyboard
// is back in it. A click on OK leaves the judging to the exchange: one
// message, and the dialog stays.
TEST_F(DesktopDialogTest, ANumberBoxLeftWithoutANumberIsRefusedAsItIsLeft)
{
    open(demoPlan());
    int result = 0, quantity = 0;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTNUMBERS", L"DTNUMBERS", 0, [&] {
        const ResourceScope scope(L"HostTest");
        SampleDialog dialog;
        result = dialog.doModal();
        quantity = dialog.quantity;
    });
    struct Leaving {
        int box;
        QString typed;
        int clicked; // the box clicked to leave; 0: Tab
        QString message;
    };
    const std::vector<Leaving> cases{
        {1001, QStringLiteral("abc"), 0, QStringLiteral("请输入一个整数。")},
        {1001, QStringLiteral("4.5"), 1002, QStringLiteral("请输入一个整数。")},
        {1002, QStringLiteral("1e"), 0, QStringLiteral("请输入一个数字。")},
    };
    std::vector<Step> steps{typeLine(QStringLiteral("DTNUMBERS")), [] {
                                QWidget* focused = QApplication::focusWidget();
                                return focused && focused->window()->windowTitle() == QStringLiteral("控件测试");
                            }};
    std::vector<QString> before(cases.size()), message(cases.size()), after(cases.size()), model(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Leaving& c = cases[i];
        steps.push_back(inDialog(100, [&, i, c](DialogWindow& w) {
            auto* box = control<QLineEdit>(w, c.box);
            before[i] = box->text();
            replaceText(box, c.typed);
            if (c.clicked == 0)
                QTest::keyClick(box, Qt::Key_Tab);
            else
                QTest::mouseClick(control<QLineEdit>(w, c.clicked), Qt::LeftButton);
        }));
        steps.push_back(answer(QStringLiteral("确定"), &message[i]));
        // Once the keyboard is back in the box.
        steps.push_back([&, i, c] {
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!box || box->objectName() != QStringLiteral("control%1").arg(c.box))
                return false;
            after[i] = box->text();
            model[i] = qtText(DialogActions::findControl(static_cast<DialogWindow*>(box->window())->dialog(), c.box)->text());
            return true;
        });
    }
    QString exchanged;
    steps.push_back(inDialog(100, [](DialogWindow& w) {
        replaceText(control<QLineEdit>(w, 1001), QStringLiteral("abc"));
        QTest::mouseClick(control<QPushButton>(w, 1), Qt::LeftButton);
    }));
    steps.push_back(answer(QStringLiteral("确定"), &exchanged));
    steps.push_back(inDialog(100, [](DialogWindow& w) {
        replaceText(control<QLineEdit>(w, 1001), QStringLiteral("42"));
        QTest::mouseClick(control<QPushButton>(w, 1), Qt::LeftButton);
    }));
    steps.push_back(closeWindow());
    play(steps);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].typed.toStdString());
        EXPECT_EQ(message[i], cases[i].message);
        EXPECT_FALSE(before[i].isEmpty());
        EXPECT_EQ(after[i], before[i]) << "the box holds what it held";
        EXPECT_EQ(model[i], before[i]) << "and so does the model";
    }
    EXPECT_EQ(exchanged, QStringLiteral("请输入一个整数。")) << "the exchange's refusal of OK";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(quantity, 42);
}

// A box in metres is judged by what the drawing will hold in its
// millimetres: 1e98 left by Tab is refused as "abc" is, and the box holds its
// number again; 9e96 is taken.
TEST_F(DesktopDialogTest, ABoxInMetresLeftWithMoreThanTheDrawingHoldsIsRefused)
{
    open(demoPlan());
    int result = 0;
    double length = 0;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTMETRES", L"DTMETRES", 0, [&] {
        const ResourceScope scope(L"HostTest");
        MetresSampleDialog dialog;
        result = dialog.doModal();
        length = dialog.length;
    });
    QString message, after;
    play({typeLine(QStringLiteral("DTMETRES")),
          [] {
              QWidget* focused = QApplication::focusWidget();
              return focused && focused->window()->windowTitle() == QStringLiteral("控件测试");
          },
          inDialog(100,
                   [](DialogWindow& w) {
                       auto* box = control<QLineEdit>(w, 1002);
                       replaceText(box, QStringLiteral("1e98"));
                       QTest::keyClick(box, Qt::Key_Tab);
                   }),
          answer(QStringLiteral("确定"), &message),
          // Once the keyboard is back in the box.
          [&] {
              auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
              if (!box || box->objectName() != QStringLiteral("control1002"))
                  return false;
              after = box->text();
              return true;
          },
          inDialog(100,
                   [](DialogWindow& w) {
                       replaceText(control<QLineEdit>(w, 1002), QStringLiteral("9e96"));
                       QTest::mouseClick(control<QPushButton>(w, 1), Qt::LeftButton);
                   }),
          closeWindow()});
    EXPECT_EQ(message, QStringLiteral("请输入一个数字。"));
    EXPECT_EQ(after, QStringLiteral("2.5"));
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(length, 9e96);
}

// In a side panel a number box left for the drawing is judged as well:
// "abc" typed into the quantity, then a click into the drawing.
TEST_F(DesktopDialogTest, APanelsNumberBoxLeftForTheDrawingIsRefused)
{
    open(demoPlan());
    const ResourceScope scope(L"HostTest");
    SampleDialog content;
    DockPanel panel;
    ASSERT_TRUE(panel.create(L"侧边栏"));
    ASSERT_TRUE(content.create());
    panel.setContent(&content);
    panel.dock(DockPanel::Side::left);
    panel.show(true);
    QString before, message, after;
    QLineEdit* box = nullptr;
    // The window active, as a person's click on it makes it.
    desktop().window().activateWindow();
    play({[&] {
              for (QDockWidget* d : desktop().window().findChildren<QDockWidget*>())
                  if (auto* dock = dynamic_cast<PanelDock*>(d); dock && dock->isVisible())
                      box = dock->findChild<QLineEdit*>(QStringLiteral("control1001"));
              return box && QApplication::activeWindow() == &desktop().window();
          },
          [&] {
              before = box->text();
              replaceText(box, QStringLiteral("abc"));
              return true;
          },
          click({6000, 0, 0}), answer(QStringLiteral("确定"), &message),
          [&] {
              if (!box->hasFocus())
                  return false; // the keyboard back in the box
              after = box->text();
              return true;
          },
          closeWindow()});
    EXPECT_EQ(message, QStringLiteral("请输入一个整数。"));
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(after, before);
    EXPECT_EQ(qtText(content.itemText(1001)), before);
    content.destroy();
}

// A dialog block typed on the command line at a point prompt, as a
// keyboard types it: the blanks of its lines are blanks, not Enter, from
// its "[dialog 100]" to its "[end]"; then the prompt takes its point.
TEST_F(DesktopDialogTest, ADialogBlockTypedAtAPointPromptKeepsItsBlanks)
{
    open(demoPlan());
    Point3d point;
    int rc = 0;
    std::wstring length;
    int merge = -1;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTBLOCK", L"DTBLOCK", 0, [&] {
        const ResourceScope scope(L"HostTest");
        SampleDialog dialog;
        dialog.create();
        rc = getPoint(nullptr, L"\nPoint: ", point);
        length = dialog.itemText(1002);
        merge = dialog.isChecked(1005);
        dialog.destroy();
    });
    // Each character as its key, the blank as Space; Enter ends the line.
    const auto typeKeys = [this](const QString& line) -> Step {
        return [this, line] {
            QLineEdit& input = commandLine().input();
            input.setFocus();
            for (const QChar c : line)
                if (c == QLatin1Char(' '))
                    QTest::keyClick(&input, Qt::Key_Space);
                else
                    typeText(&input, QString(c));
            QTest::keyClick(&input, Qt::Key_Return);
            return true;
        };
    };
    play({typeLine(QStringLiteral("DTBLOCK")), typeKeys(QStringLiteral("[dialog 100]")),
          typeKeys(QStringLiteral("set 1002 = 7.5")), typeKeys(QStringLiteral("check 1005 on")),
          typeKeys(QStringLiteral("[end]")), typeKeys(QStringLiteral("5,5")), closeWindow()});
    EXPECT_EQ(length, L"7.5");
    EXPECT_EQ(merge, 1);
    EXPECT_EQ(rc, rt::normal);
    EXPECT_TRUE(point.isEqualTo(Point3d(5, 5, 0)));
}

// The model measures texts with the dialog font's fixed metrics; on screen
// a column sized to its texts holds them whole in the screen's font.
// A preview with a caption (a tile of the device library) writes it on the
// dialog's face in a band under the picture, which keeps to the space above.
TEST_F(DesktopDialogTest, ACaptionedPreviewNamesItsPictureUnderIt)
{
    open(demoPlan());
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTCAPTION", L"DTCAPTION", 0, [&] {
        const ResourceScope scope(L"HostTest");
        PreviewedSampleDialog dialog(drawing(), DocumentManager::instance().curDocument()->view(), L"感烟探测器");
        dialog.doModal();
    });
    QString name;
    QImage tile;
    play({typeLine(QStringLiteral("DTCAPTION")),
          inDialog(100,
                   [&](DialogWindow& w) {
                       auto* preview = control<QWidget>(w, 1019);
                       name = preview->accessibleName();
                       tile = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
                       QTest::mouseClick(control<QPushButton>(w, 2), Qt::LeftButton);
                   }),
          closeWindow()});
    ASSERT_FALSE(tile.isNull());
    EXPECT_EQ(name, QStringLiteral("感烟探测器"));
    // Inside the one-pixel border: the band of the caption, and the rows above.
    const int band = PreviewStatic::kCaptionHeight;
    const QImage caption = tile.copy(1, tile.height() - band, tile.width() - 2, band - 1);
    const QImage above = tile.copy(1, 1, tile.width() - 2, tile.height() - band - 1);
    const QRgb face = caption.pixel(0, 0);
    const int bandArea = caption.width() * caption.height();
    EXPECT_NE(face, qRgb(0, 0, 0)) << "the band is not the picture's black ground";
    EXPECT_GT(pixelsOf(caption, face), bandArea / 2) << "the band is the dialog's face";
    EXPECT_LT(pixelsOf(caption, face), bandArea) << "with the name written on it";
    EXPECT_GT(pixelsOf(above, qRgb(0, 0, 0)), above.width() * above.height() / 3) << "the picture sits above";
}

TEST_F(DesktopDialogTest, GridColumnsSizedToTheirTextsHoldThemOnScreen)
{
    open(demoPlan());
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTNUMBERS", L"DTNUMBERS", 0, [&] {
        const ResourceScope scope(L"HostTest");
        NumberedSampleDialog dialog;
        dialog.doModal();
    });
    int modelWidth = 0, screenWidth = 0, textWidth = 0;
    play({typeLine(QStringLiteral("DTNUMBERS")),
          inDialog(100,
                   [&](DialogWindow& w) {
                       auto* grid = control<QAbstractScrollArea>(w, 1020);
                       const QFontMetrics metrics(grid->viewport()->font());
                       textWidth = metrics.horizontalAdvance(QString::fromWCharArray(NumberedSampleDialog::kNumber));
                       modelWidth = 6 * 6 + 2 * 3; // six Latin characters and the cell's margins
                       // Along the first data row, above its text: the fixed column's line
                       // (grey 160) closes column 0, the next light line (grey 208) column 1.
                       const QImage image = grid->viewport()->grab().toImage();
                       const int y = Grid::kDefaultRowHeight + 1;
                       const int left = firstOf(image, y, 0, qRgb(160, 160, 160)) + 1;
                       ASSERT_GT(left, 0);
                       const int right = firstOf(image, y, left, qRgb(208, 208, 208));
                       ASSERT_GT(right, left);
                       screenWidth = right + 1 - left;
                       writePicture("desktop-grid-columns.png");
                       QTest::mouseClick(control<QPushButton>(w, 2), Qt::LeftButton);
                   }),
          closeWindow()});
    CommandStack::instance().removeGroup(L"DESKTOPTEST");
    ASSERT_GT(textWidth + 2 * 3, modelWidth) << "the screen font is wider than the dialog font's metrics";
    EXPECT_GE(screenWidth, textWidth + 2 * 3) << "the number is cut";
}

// Dragging the frame sizes the model within the sizes the dialog allows,
// recorded as a script's resize; the dialog paints its own grip.
TEST_F(DesktopDialogTest, FrameDragsSizeTheModelWithinItsTrackingSizes)
{
    open(demoPlan());
    SizedSampleDialog dialog;
    QSize least;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTSIZED", L"DTSIZED", 0, [&] {
        const ResourceScope scope(L"HostTest");
        dialog.doModal();
    });
    play({typeLine(QStringLiteral("DTSIZED")),
          inDialog(100,
                   [&](DialogWindow& w) {
                       least = w.minimumSize();
                       w.resize(640, 480);
                   }),
          inDialog(100,
                   [&](DialogWindow& w) {
                       EXPECT_EQ(w.size(), QSize(640, 480));
                       QTest::mouseClick(control<QPushButton>(w, 2), Qt::LeftButton);
                   }),
          closeWindow()});
    const UiRect window = dialog.windowRect();
    const UiRect client = dialog.clientRect();
    EXPECT_EQ(least, QSize(400 - (window.width() - client.width()), 300 - (window.height() - client.height())));
    ASSERT_FALSE(dialog.sizes.empty());
    EXPECT_EQ(dialog.sizes.back().width, 640);
    EXPECT_EQ(dialog.sizes.back().height, 480);
    EXPECT_GT(dialog.paints, 0);
    const auto& lines = desktop().input().recorded();
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"resize 640,480"), lines.end());
}

TEST_F(DesktopDialogTest, SidePanelDocksBesideTheCanvasAndActsOnItsDialog)
{
    open(demoPlan());
    const ResourceScope scope(L"HostTest");
    SampleDialog content;
    DockPanel panel;
    ASSERT_TRUE(panel.create(L"侧边栏"));
    ASSERT_TRUE(content.create());
    panel.setContent(&content);
    panel.dock(DockPanel::Side::left);
    panel.show(true);
    Qt::DockWidgetArea area = Qt::NoDockWidgetArea;
    play({[&] {
              PanelDock* dock = nullptr;
              for (QDockWidget* d : desktop().window().findChildren<QDockWidget*>())
                  dock = dock ? dock : dynamic_cast<PanelDock*>(d);
              if (!dock || !dock->isVisible())
                  return false;
              area = desktop().window().dockWidgetArea(dock);
              replaceText(control<QLineEdit>(*dock, 1002), QStringLiteral("7.5"));
              return true;
          },
          [&] {
              writePicture("desktop-panel.png");
              return true;
          },
          closeWindow()});
    EXPECT_EQ(area, Qt::LeftDockWidgetArea);
    EXPECT_EQ(content.itemText(1002), L"7.5");
    EXPECT_TRUE(desktop().dialogWindows().empty()) << "the panel's dialog has no window of its own";
    content.destroy();
}

TEST_F(DesktopDialogTest, MenusToolbarsAndPanesOfTheModelSendTheirCommands)
{
    open(demoPlan());
    Menu& menu = MenuBar::instance().addMenu(L"测试(&T)");
    menu.appendCommand(L"画线(&L)", L"LINE ");
    Toolbar& tools = Toolbar::create(L"工具");
    tools.addButton(0, L"圆", L"画一个圆", L"CIRCLE ");
    StatusPane pane;
    pane.setText(L"正交");
    StatusBar::current().add(&pane);
    QString paneText;
    play({[&] {
              for (QAction* top : desktop().window().menuBar()->actions())
                  if (top->text() == QStringLiteral("测试(&T)"))
                      top->menu()->actions().front()->trigger();
              return true;
          },
          pressKey(Qt::Key_Escape),
          [&] {
              desktop().window().findChild<QToolBar*>()->actions().front()->trigger();
              return true;
          },
          pressKey(Qt::Key_Escape),
          [&] {
              for (QLabel* label : desktop().window().statusBar()->findChildren<QLabel*>())
                  if (label->text() == QStringLiteral("正交"))
                      paneText = label->text();
              return true;
          },
          closeWindow()});
    StatusBar::current().remove(&pane);
    MenuBar::instance().removeMenu(L"测试(&T)");
    Toolbar::remove(L"工具");
    const auto& lines = desktop().input().recorded();
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"[menu] 测试>画线"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"[toolbar] 工具>圆"), lines.end());
    EXPECT_EQ(paneText, QStringLiteral("正交"));
}

// A named pipe given as a button's picture would keep the window waiting in
// open() for a writer: it is refused and the button shows no picture.
TEST_F(DesktopDialogTest, AToolbarPictureThatIsAPipeIsRefusedNotWaitedOn)
{
    open(demoPlan());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("toolbar-pipe-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path pipe = folder / "circle.bmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Toolbar& tools = Toolbar::create(L"管道图标");
    tools.addButton(0, L"圆", L"", L"CIRCLE ");
    tools.setImages(0, pipe, {});
    bool pictured = true;
    play({[&] {
              for (QToolBar* bar : desktop().window().findChildren<QToolBar*>())
                  if (bar->windowTitle() == QStringLiteral("管道图标")) {
                      pictured = !bar->actions().front()->icon().isNull();
                      return true;
                  }
              return false;
          },
          closeWindow()});
    Toolbar::remove(L"管道图标");
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(pictured);
}

// A module's pull-down menu bar is a toolbar whose buttons open popups:
// each popup drops below its button, its entries with their pictures.
TEST_F(DesktopDialogTest, AToolbarButtonsPopupDropsBelowItWithItsPictures)
{
    open(demoPlan());
    Menu popup;
    popup.appendCommand(L"画线", L"LINE ").bitmap =
        releaseFolder().parent_path() / "resources" / "HostTest" / "images" / "sample.bmp";
    Toolbar& bar = Toolbar::create(L"下拉菜单");
    bar.addButton(0, L"绘图", L"", L"");
    bar.onLButtonDown = [&](UiPoint) {
        bar.setPressedButton(0);
        popup.trackPopup({0, 0}, nullptr, true);
        bar.setPressedButton(-1);
    };
    QPoint below(-1, -1), opened;
    bool pictured = false;
    play({[&] {
              for (QToolBar* tools : desktop().window().findChildren<QToolBar*>())
                  if (tools->windowTitle() == QStringLiteral("下拉菜单")) {
                      const QWidget* button = tools->widgetForAction(tools->actions().front());
                      below = button->mapToGlobal(QPoint(0, button->height()));
                      tools->actions().front()->trigger();
                      return true;
                  }
              return false;
          },
          [&] {
              auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              if (!shown)
                  return false;
              opened = shown->geometry().topLeft();
              pictured = !shown->actions().front()->icon().isNull();
              shown->close();
              return true;
          },
          closeWindow()});
    Toolbar::remove(L"下拉菜单");
    EXPECT_EQ(opened, below) << "the popup's corner is the button's lower left one";
    EXPECT_TRUE(pictured) << "the entry shows its bitmap";
}

TEST_F(DesktopDialogTest, TheDialogsTooltipsShowOnTheirControls)
{
    open(demoPlan());
    QString quantityTip, lengthTip;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTTIPS", L"DTTIPS", 0, [&] {
        const ResourceScope scope(L"HostTest");
        SampleDialog dialog;
        ToolTip tips(&dialog);
        tips.addTool(1001, L"1 到 100 之间的数量");
        dialog.doModal();
    });
    play({typeLine(QStringLiteral("DTTIPS")),
          inDialog(100,
                   [&](DialogWindow& w) {
                       quantityTip = control<QLineEdit>(w, 1001)->toolTip();
                       lengthTip = control<QLineEdit>(w, 1002)->toolTip();
                       QTest::mouseClick(control<QPushButton>(w, 2), Qt::LeftButton);
                   }),
          closeWindow()});
    CommandStack::instance().removeGroup(L"DESKTOPTEST");
    EXPECT_EQ(shownTip(quantityTip), QStringLiteral("1 到 100 之间的数量"));
    EXPECT_TRUE(lengthTip.isEmpty());
}

namespace {

// The sample dialog whose picture static holds a text.
class WrittenSampleDialog : public SampleDialog {
public:
    explicit WrittenSampleDialog(std::wstring text) : text_(std::move(text)) {}
    bool onInitDialog() override
    {
        const bool focused = SampleDialog::onInitDialog();
        setItemText(1021, text_);
        return focused;
    }

private:
    std::wstring text_;
};

} // namespace

// Texts come from files, modules and other users: a text that looks like
// markup (a heading in red, an image) shows as it is written in a dialog's
// static, a control's tooltip, a message box, a status pane and its tip and
// a toolbar button's tip.
TEST_F(DesktopDialogTest, TextsOfTheModelShowAsWrittenNeverAsMarkup)
{
    open(demoPlan());
    const std::wstring markup = L"<h1><font color=red>DISK FAILURE</font></h1><img src=\"" +
                                fromFsPath(releaseFolder().parent_path() / "resources" / "HostTest" / "images" /
                                           "sample.bmp") +
                                L"\">";
    const QString written = qtText(markup);
    StatusPane pane;
    pane.setText(markup);
    pane.setToolTip(markup);
    StatusBar::current().add(&pane);
    Toolbar::create(L"标记").addButton(0, L"圆", markup, L"CIRCLE ");
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTMARKUP", L"DTMARKUP", 0, [&] {
        const ResourceScope scope(L"HostTest");
        WrittenSampleDialog dialog(markup);
        ToolTip tips(&dialog);
        tips.addTool(1001, markup);
        dialog.doModal();
        MessageBox::show(markup);
    });
    QLabel* staticLabel = nullptr;
    Qt::TextFormat staticFormat = Qt::AutoText, boxFormat = Qt::AutoText, paneFormat = Qt::AutoText;
    QString staticText, controlTip, boxText, paneText, paneTip, buttonTip;
    play({typeLine(QStringLiteral("DTMARKUP")),
          inDialog(100,
                   [&](DialogWindow& w) {
                       staticLabel = control<QLabel>(w, 1021);
                       staticFormat = staticLabel->textFormat();
                       staticText = staticLabel->text();
                       controlTip = control<QLineEdit>(w, 1001)->toolTip();
                       QTest::mouseClick(control<QPushButton>(w, 2), Qt::LeftButton);
                   }),
          [&] {
              auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
              if (!box)
                  return false;
              boxFormat = box->textFormat();
              boxText = box->text();
              box->buttons().front()->click();
              return true;
          },
          [&] {
              for (QLabel* label : desktop().window().statusBar()->findChildren<QLabel*>())
                  if (label->text() == written) {
                      paneFormat = label->textFormat();
                      paneText = label->text();
                      paneTip = label->toolTip();
                  }
              for (QToolBar* tools : desktop().window().findChildren<QToolBar*>())
                  if (tools->windowTitle() == QStringLiteral("标记"))
                      buttonTip = tools->actions().front()->toolTip();
              return true;
          },
          closeWindow()});
    CommandStack::instance().removeGroup(L"DESKTOPTEST");
    StatusBar::current().remove(&pane);
    Toolbar::remove(L"标记");
    const std::string asWritten = written.toStdString();
    EXPECT_EQ(staticFormat, Qt::PlainText);
    EXPECT_EQ(staticText.toStdString(), asWritten);
    EXPECT_EQ(shownTip(controlTip).toStdString(), asWritten);
    EXPECT_EQ(boxFormat, Qt::PlainText);
    EXPECT_EQ(boxText.toStdString(), asWritten);
    EXPECT_EQ(paneFormat, Qt::PlainText);
    EXPECT_EQ(paneText.toStdString(), asWritten);
    EXPECT_EQ(shownTip(paneTip).toStdString(), asWritten);
    EXPECT_EQ(shownTip(buttonTip).toStdString(), asWritten);
}

namespace {

// The sample dialog whose check box says on the command line what it did,
// as the side panels of the modules do (here without a line break first).
class TalkingSampleDialog : public SampleDialog {
public:
    bool onInitDialog() override
    {
        SampleDialog::onInitDialog();
        bindClicked(1005, [] { printToCommandLine(L"已合并"); });
        return true;
    }
};

} // namespace

// After a click in a side panel the keyboard is the command line's again
// as soon as the person types, and what the panel prints goes on lines of
// its own, the prompt shown after it.
TEST_F(DesktopDialogTest, APanelGivesTheKeyboardBackAndKeepsThePrompt)
{
    open(demoPlan());
    const ResourceScope scope(L"HostTest");
    TalkingSampleDialog content;
    DockPanel panel;
    ASSERT_TRUE(panel.create(L"侧边栏"));
    ASSERT_TRUE(content.create());
    panel.setContent(&content);
    panel.dock(DockPanel::Side::left);
    panel.show(true);
    QString promptAfterMessage, prompt;
    play({[&] {
              PanelDock* dock = nullptr;
              for (QDockWidget* d : desktop().window().findChildren<QDockWidget*>())
                  dock = dock ? dock : dynamic_cast<PanelDock*>(d);
              if (!dock || !dock->isVisible())
                  return false;
              QTest::mouseClick(control<QCheckBox>(*dock, 1005), Qt::LeftButton);
              return true;
          },
          [&] {
              promptAfterMessage = commandLine().promptText();
              // The keyboard stayed with the check box; the person types a command.
              QWidget* focus = desktop().window().focusWidget();
              EXPECT_TRUE(qobject_cast<QCheckBox*>(focus));
              typeText(focus, QStringLiteral("L"));
              typeText(desktop().window().focusWidget(), QStringLiteral("INE"));
              QTest::keyClick(desktop().window().focusWidget(), Qt::Key_Return);
              return true;
          },
          [&] {
              prompt = commandLine().promptText();
              return true;
          },
          pressKey(Qt::Key_Escape),
          closeWindow()});
    content.destroy();
    EXPECT_EQ(promptAfterMessage, QStringLiteral("Command: "));
    const QString history = commandLine().historyText();
    EXPECT_TRUE(history.contains(QStringLiteral("\n已合并\n"))) << history.toStdString();
    EXPECT_EQ(prompt, QStringLiteral("Specify first point: "));
    EXPECT_TRUE(wasRecorded(L"LINE"));
}

// SIGTERM while a dialog waits for the person: nobody answers any more, and
// nothing is confirmed. The dialog, whose default button is 确定, is
// cancelled; the box its command asks next, whose default is 是, answers 否
// and counts as unanswered.
TEST_F(DesktopDialogTest, ASignalConfirmsNeitherTheDialogNorTheBoxThatFollows)
{
    open(demoPlan());
    int result = 0, answer = 0;
    bool unanswered = false;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTCONFIRM", L"DTCONFIRM", 0, [&] {
        const ResourceScope scope(L"HostTest");
        Dialog dialog(104);
        result = dialog.doModal();
        answer = MessageBox::show(L"确认删除指定的行?", L"", MessageBox::yesNo | MessageBox::iconQuestion);
        unanswered = UiDriver::current().lastBoxUnanswered();
    });
    play({typeLine(QStringLiteral("DTCONFIRM")), inDialog(104, [](DialogWindow&) { std::raise(SIGTERM); })});
    CommandStack::instance().removeGroup(L"DESKTOPTEST");
    EXPECT_TRUE(desktop().endedBySignal());
    EXPECT_EQ(result, Dialog::kCancel);
    EXPECT_EQ(answer, Dialog::kNo);
    EXPECT_TRUE(unanswered);
}
