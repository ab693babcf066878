// The window style "Iceberg Classico", its discovery and lookup, and the two message dialogs:
// the message form of the confirmation and the system message box of the error display.
#include "platform/message_dialogs.h"
#include "platform/style_manager.h"
#include "support/modal_dialogs.h"
#include "support/qt_test.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace platform;

namespace {

// The name every lookup is expected to report back, whatever the case it was asked for in; the
// discovery test also shows that it comes from the name.txt inside the style folder and not from
// the folder's name.
const QString kIceberg = QStringLiteral("Iceberg Classico");
// Expected pixel colours once the style is active. The tests compare grabbed pixels and palette
// entries against these exactly, so a change to style.palette or style.qss must be mirrored here.
const QColor kIcebergWindow(0xe8, 0xee, 0xf3);    // Window in style.palette
const QColor kIcebergReadOnly(0xe0, 0xec, 0xf8);  // read-only fields in style.qss
const QColor kIcebergDisabled(0xe1, 0xe5, 0xe9);  // disabled fields
const QColor kIcebergMenu(0xf7, 0xfa, 0xfc);      // pop-up menus

// What a test saw of a modal dialog while it was open.
struct Seen {
    bool opened = false;
    QString title;
    QString focusName;
    QString clipboard;
    QStringList buttonTexts;
    QList<int> buttonLefts;
    QList<int> buttonWidths;
    QRect frame;
    int clientWidth = 0;
    // Stays an empty rectangle when the dialog has no label named "Message", as the system box may
    // not.
    QRect messageRect;
    QRect imageRect;
    QImage image;
    // The whole dialog rendered to an image; the button face and the pixel at (1,1) are read from
    // it.
    QImage grab;
    QColor windowColour;
    QColor buttonFace;  // the leftmost button, a quarter of its height below its top edge
    QColor fusionFace;  // the same point of that button as Qt's own look draws it
    bool fixedSize = false;
    // Starts true so that a dialog never observed cannot pass the test that expects no minimise or
    // maximise hint.
    bool hasMinMax = true;
    Qt::WindowModality modality = Qt::NonModal;
    // Null when the dialog has no native window handle or no transient parent.
    QWindow* transientParent = nullptr;
};

// A point a quarter of the button's height below its top edge, clear of its text.
QPoint facePoint(const QWidget* button)
{
    // For a 80x24 button this gives (40,6), inside the face but above the centred label.
    return QPoint(button->width() / 2, button->height() / 4);
}

// The colour at facePoint of a push button in its present state, drawn by Qt's own look.
QColor fusionButtonFace(const QPushButton* button)
{
    // Renders the button with a freshly created Fusion style into an image filled with the
    // button's window colour. A pixel grabbed from the real button that differs from this one
    // proves the active style sheet repainted the button; an equal pixel proves it did not. The
    // unique_ptr deletes the style again.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Without this flag Fusion would draw a default button like a plain one, and the comparison
    // would not match how the real button is drawn.
    if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(button->palette().color(QPalette::Window));
    QPainter painter(&image);
    fusion->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    painter.end();
    return image.pixelColor(facePoint(button));
}

// Records what a test checks about an open modal dialog; it must run inside the watcher callback,
// before the dialog is answered, because afterwards the widget may already be gone.
void observe(QWidget* dialog, Seen& seen)
{
    seen.opened = true;
    seen.title = dialog->windowTitle();
    // The object name of the focused widget, which for the message form is the button's name such
    // as "OK".
    seen.focusName = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    seen.frame = dialog->frameGeometry();
    seen.clientWidth = dialog->width();
    seen.fixedSize = dialog->minimumSize() == dialog->maximumSize();
    // True if either hint is set, so the fixed-size form passes only when both are cleared.
    seen.hasMinMax = dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    seen.modality = dialog->windowModality();
    seen.windowColour = dialog->palette().color(QPalette::Window);
    seen.transientParent = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
    QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    // Sorted by x, so that texts, lefts and widths all list the buttons left to right, whatever
    // order the dialog created them in.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    for (QPushButton* b : buttons) {
        seen.buttonTexts << b->text();
        // Mapped into dialog coordinates, because the buttons may sit inside a nested layout
        // widget.
        seen.buttonLefts << b->mapTo(dialog, QPoint(0, 0)).x();
        seen.buttonWidths << b->width();
    }
    // Message and image are found by object name; when one is missing its rectangle stays empty.
    if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("Message")))
        seen.messageRect = QRect(message->mapTo(dialog, QPoint(0, 0)), message->size());
    if (auto* image = dialog->findChild<QLabel*>(QStringLiteral("Image"))) {
        seen.imageRect = QRect(image->mapTo(dialog, QPoint(0, 0)), image->size());
        seen.image = image->pixmap().toImage();
    }
    seen.grab = dialog->grab().toImage();
    if (!buttons.isEmpty()) {
        const QPushButton* b = buttons.first();
        // The face point is mapped into the dialog's grab, so the colour is the one actually
        // painted on screen, style sheet included.
        seen.buttonFace = seen.grab.pixelColor(b->mapTo(dialog, facePoint(b)));
        seen.fusionFace = fusionButtonFace(b);
    }
}

// The 32x32 icon of the current application style. The message form must show an icon at exactly
// this size for its pixmap to compare equal.
QImage standardIcon(QStyle::StandardPixmap sp)
{
    return QApplication::style()->standardIcon(sp).pixmap(32, 32).toImage();
}

// Copies the folder of "Iceberg Classico" into `root` as `folder`, with `file` holding
// `content` instead (the file removed when `content` is null).
bool copyIceberg(const QString& root, const QString& folder, const QString& file = QString(),
                 const QByteArray& content = QByteArray())
{
    // Builds the style folder from the built-in resource copy. It returns false on any failed
    // mkpath, open or short write, so a test can fail early with QVERIFY.
    const QDir target(QDir(root).filePath(folder));
    if (!QDir().mkpath(target.path())) return false;
    for (const char* name : {"name.txt", "style.qss", "style.palette"}) {
        QFile source(QStringLiteral(":/styles/ICEBERGCLASSICO/") + QLatin1String(name));
        if (!source.open(QIODevice::ReadOnly)) return false;
        QByteArray bytes = source.readAll();
        // The default empty `file` matches none of the three names, so the folder is copied
        // unchanged.
        if (QLatin1String(name) == file) {
            // A null QByteArray leaves the file out entirely; QByteArray(" \n") is not null, so it
            // is written as given.
            if (content.isNull()) continue;
            bytes = content;
        }
        QFile out(target.filePath(QLatin1String(name)));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return false;
    }
    return true;
}

}  // namespace

// Qt Test runs init before and cleanup after every private slot, so each test starts with the
// system look and the default resource root.
class StyleAndDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void discoveryRegistersTheNameStoredInside();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void missingStyleShowsErrorAndKeepsLook();
    void missingStyleWithoutDialog();
    void unloadableStyle_data();
    void unloadableStyle();
    void styleReachesNewWindowsAndConfirmationButNotSystemBox();
    void fieldsDrawnByState();

    void messageResults_data();
    void messageResults();
    void messageFormLayout_data();
    void messageFormLayout();
    void messageFormPlacementAndReactivation();
    void copyText_data();
    void copyText();

private:
    // One temporary folder for the whole test object; the discovery test removes its copy again so
    // that the folder is empty when the missing-style test uses it.
    QTemporaryDir dir_;
    std::unique_ptr<support::ModalWatcher> watcher_;
    // The number of top-level widgets before a test, compared in cleanup to catch windows, menus
    // or dialogs that were left behind.
    qsizetype topLevels_ = 0;
};

void StyleAndDialogsTest::init()
{
    // Counted before anything is created, so widgets made by earlier tests are not held against
    // this one.
    topLevels_ = QApplication::topLevelWidgets().size();
    watcher_ = std::make_unique<support::ModalWatcher>();
    // Both resets undo whatever the previous test set; passing false asks for no error dialog, so
    // none can open during init.
    StyleManager::setResourceRoot(StyleManager::DefaultResourceRoot);
    StyleManager::TrySetStyle(StyleManager::SystemStyleName, false);
}

void StyleAndDialogsTest::cleanup()
{
    // A dialog still open here would mean a callback failed to answer it.
    QVERIFY2(!QApplication::activeModalWidget(), "a modal dialog was left open");
    // The watcher is destroyed here, and the count it kept under `unexpected` is read first; it
    // must be zero.
    const int unexpected = std::exchange(watcher_, nullptr)->unexpected;
    QCOMPARE(unexpected, 0);
    // Whatever a test opened is gone again (menus and dialogs are deleted later).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels_);
}

void StyleAndDialogsTest::discoveryRegistersTheNameStoredInside()
{
    // With the default resource root, the system entry comes first and the one built-in style
    // follows.
    QCOMPARE(StyleManager::styleNames(), QStringList({StyleManager::SystemStyleName, kIceberg}));
    QVERIFY(StyleManager::isSystemStyle());

    // The same folder under another name still registers as "Iceberg Classico".
    QVERIFY(dir_.isValid());
    QVERIFY(copyIceberg(dir_.path(), QStringLiteral("OTHERNAME")));
    StyleManager::setResourceRoot(dir_.path());
    QCOMPARE(StyleManager::styleNames(), QStringList({StyleManager::SystemStyleName, kIceberg}));
    // The folder name is not a style name: only the name stored inside the folder is registered.
    QVERIFY(!StyleManager::TrySetStyle(QStringLiteral("OTHERNAME"), false));
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));
    // Removed so that dir_ is an empty folder again for any later test.
    QVERIFY(QDir(dir_.filePath(QStringLiteral("OTHERNAME"))).removeRecursively());
}

void StyleAndDialogsTest::lookupIgnoresCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as stored") << "Iceberg Classico";
    QTest::newRow("lower case") << "iceberg classico";
    QTest::newRow("upper case") << "ICEBERG CLASSICO";
    QTest::newRow("mixed") << "iCEBERG cLASSICO";
}

// Each spelling must select the style and report its stored spelling.
void StyleAndDialogsTest::lookupIgnoresCase()
{
    QFETCH(QString, name);
    // Twice: with the discovery and without.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(StyleManager::TrySetStyle(name, false));
        QCOMPARE(StyleManager::activeStyleName(), kIceberg);
        QVERIFY(!StyleManager::isSystemStyle());
    }
}

void StyleAndDialogsTest::missingStyleShowsErrorAndKeepsLook()
{
    QVERIFY(dir_.isValid());
    // Nothing registers from an empty folder, so the lookup must fail even for the built-in name.
    StyleManager::setResourceRoot(dir_.path());  // an empty folder: nothing registers
    const QPalette appPalette = QApplication::palette();
    const QString appStyle = QApplication::style()->name();

    Seen seen;
    QString messageText;
    // The callback clicks the button named "Close"; if it were missing the dialog would stay open
    // and cleanup would fail.
    watcher_->answerNext([&](QWidget* dialog) {
        observe(dialog, seen);
        if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("Message")))
            messageText = message->text();
        if (auto* close = dialog->findChild<QPushButton*>(QStringLiteral("Close")))
            QTest::mouseClick(close, Qt::LeftButton);
    });
    // Passing true asks for the error dialog, so this call returns only after the callback has
    // closed it.
    QVERIFY(!StyleManager::TrySetStyle(kIceberg, true));

    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Error"));
    QCOMPARE(messageText, QStringLiteral("Style 'Iceberg Classico' not found"));
    QCOMPARE(seen.buttonTexts, QStringList({QStringLiteral("&Close")}));
    QCOMPARE(seen.image, standardIcon(QStyle::SP_MessageBoxCritical));
    // The icon must sit to the left of the message text.
    QVERIFY(seen.imageRect.left() < seen.messageRect.left());

    // A failed lookup must leave everything as it was: the system style stays active, the Qt style
    // is unchanged, and a new window gets the application palette and no style sheet.
    QVERIFY(StyleManager::isSystemStyle());
    QCOMPARE(StyleManager::activeStyleName(), StyleManager::SystemStyleName);
    QCOMPARE(QApplication::style()->name(), appStyle);
    QWidget window;
    window.show();
    QCOMPARE(window.palette(), appPalette);
    QVERIFY(window.styleSheet().isEmpty());
}

void StyleAndDialogsTest::missingStyleWithoutDialog()
{
    // After a successful switch, a failed lookup (without a dialog) must not reset the active
    // style.
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));
    QVERIFY(!StyleManager::TrySetStyle(QStringLiteral("Iceberg"), false));
    QCOMPARE(StyleManager::activeStyleName(), kIceberg);  // the active style stays
}

void StyleAndDialogsTest::unloadableStyle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // null: the file is missing
    // Each row breaks exactly one file of an otherwise complete copy; every row must make the
    // folder fail to load, as opposed to being skipped.
    QTest::newRow("no name") << "name.txt" << QByteArray();
    QTest::newRow("blank name") << "name.txt" << QByteArray(" \n");
    QTest::newRow("name of two lines") << "name.txt" << QByteArray("Iceberg\nClassico\n");
    QTest::newRow("name of the system look") << "name.txt" << QByteArray("system\n");
    QTest::newRow("no style sheet") << "style.qss" << QByteArray();
    QTest::newRow("blank style sheet") << "style.qss" << QByteArray("\n\t \n");
    QTest::newRow("no palette") << "style.palette" << QByteArray();
    QTest::newRow("palette of comments only") << "style.palette" << QByteArray("# Window = #e8eef3\n");
    QTest::newRow("palette line without =") << "style.palette" << QByteArray("Window #e8eef3\n");
    QTest::newRow("unknown role") << "style.palette" << QByteArray("Windows = #e8eef3\n");
    QTest::newRow("no colour role") << "style.palette" << QByteArray("NoRole = #e8eef3\n");
    QTest::newRow("role count") << "style.palette" << QByteArray("NColorRoles = #e8eef3\n");
    QTest::newRow("unknown group") << "style.palette" << QByteArray("Current.Window = #e8eef3\n");
    QTest::newRow("colour without #") << "style.palette" << QByteArray("Window = e8eef3\n");
    QTest::newRow("no colour") << "style.palette" << QByteArray("Window = #e8eeg3\n");
}

void StyleAndDialogsTest::unloadableStyle()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    // The folder is named ICEBERGCLASSICO so that the expected error names the folder, since no
    // valid name could be read from inside it.
    QVERIFY(copyIceberg(folder.path(), QStringLiteral("ICEBERGCLASSICO"), file, content));
    StyleManager::setResourceRoot(folder.path());

    // Both an explicit lookup and plain listing must throw EStyleLoadError; if nothing is thrown,
    // the message stays empty and the comparison fails.
    for (const auto& lookup : std::initializer_list<std::function<void()>>{
             [] { StyleManager::TrySetStyle(kIceberg, false); }, [] { StyleManager::styleNames(); }}) {
        QString message;
        try {
            lookup();
        } catch (const EStyleLoadError& e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("Unable to load style 'ICEBERGCLASSICO'"));
    }
    // The failed load must not have replaced the system look.
    QVERIFY(StyleManager::isSystemStyle());
}

void StyleAndDialogsTest::styleReachesNewWindowsAndConfirmationButNotSystemBox()
{
    const QPalette appPalette = QApplication::palette();
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Velarix"));
    auto* edit = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    // The window is styled before it is shown, so it is already drawn with the style's palette.
    StyleManager::styleWindow(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.palette().color(QPalette::Window), kIcebergWindow);
    // The button is added after styleWindow and must still be drawn differently from Fusion, so
    // children added later take the style too.
    auto* button = new QPushButton(QStringLiteral("Berechnen"), &window);
    window.layout()->addWidget(button);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(button->grab().toImage().pixelColor(facePoint(button)) != fusionButtonFace(button));
    QCOMPARE(window.grab().toImage().pixelColor(1, 1), kIcebergWindow);

    // The context menu of the edit field.
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menuEvent);
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Two pixels below the menu's top edge at mid-width, a point of the menu background rather
    // than of an item's text.
    QCOMPARE(menu->grab().toImage().pixelColor(menu->width() / 2, 2), kIcebergMenu);
    // Closed so that cleanup finds no extra top-level widget; the QPointer would become null if
    // the menu were deleted.
    menu->close();

    Seen confirm;
    watcher_->answerNext([&](QWidget* dialog) {
        observe(dialog, confirm);
        support::pressKey(Qt::Key_Escape)(dialog);
    });
    // Positions -1, -1 let the form centre itself; 0 and the empty string are the help arguments.
    MessageDlgPosHelp(QStringLiteral("Programm jetzt beenden?"), mtConfirmation, {mbOK, mbCancel}, 0, -1, -1,
                      QString());
    QVERIFY(confirm.opened);
    QCOMPARE(confirm.windowColour, kIcebergWindow);
    // The confirmation form takes the style: its window colour matches, and its button face
    // differs from Fusion's.
    QCOMPARE(confirm.grab.pixelColor(1, 1), kIcebergWindow);
    QVERIFY(confirm.buttonFace.isValid());
    QVERIFY(confirm.buttonFace != confirm.fusionFace);

    // The system box is expected to take the active window as its transient parent, so the window
    // must be active again before the box opens.
    QVERIFY(QTest::qWaitForWindowActive(&window));  // the owner of the system box
    Seen box;
    watcher_->answerNext([&](QWidget* dialog) {
        observe(dialog, box);
        support::pressKey(Qt::Key_Return)(dialog);
    });
    showSystemMessageBox(QStringLiteral("Floating point division by zero."), QStringLiteral("Quellnova"));
    QVERIFY(box.opened);
    QCOMPARE(box.title, QStringLiteral("Quellnova"));
    // The system box keeps the application palette and draws its button exactly like Fusion, so
    // the style must not reach it.
    QCOMPARE(box.windowColour, appPalette.color(QPalette::Window));
    QCOMPARE(box.grab.pixelColor(1, 1), appPalette.color(QPalette::Window));
    QVERIFY(box.buttonFace.isValid());
    QCOMPARE(box.buttonFace, box.fusionFace);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QCOMPARE(box.transientParent, window.windowHandle());
    QCOMPARE(box.buttonTexts, QStringList({QStringLiteral("OK")}));
    // After the box closes, the owner must be active again.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Editable, read-only and disabled fields are told apart by their background.
void StyleAndDialogsTest::fieldsDrawnByState()
{
    // A window made before the style became active takes it when styled, even a field that was
    // asked for its size (and so polished) before.
    QWidget early;
    // Created before the style is active, and read-only, so the check at the end can compare it
    // with the read-only colour.
    auto* earlyField = new QLineEdit(&early);
    earlyField->setReadOnly(true);
    // Asking for the size hint polishes the field, which fixes its look unless styleWindow
    // polishes it again.
    earlyField->sizeHint();
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* editable = new QLineEdit(&window);
    auto* readOnly = new QLineEdit(&window);
    readOnly->setReadOnly(true);
    auto* disabled = new QLineEdit(&window);
    disabled->setEnabled(false);
    for (QLineEdit* e : {editable, readOnly, disabled}) layout->addWidget(e);
    readOnly->sizeHint();  // polished before its window
    StyleManager::styleWindow(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Samples six pixels in from the right edge at half height, where the background shows even
    // with left-aligned text; for a 120x22 field that is (114,11).
    const auto inside = [](QLineEdit* e) {
        return e->grab().toImage().pixelColor(e->width() - 6, e->height() / 2);
    };
    QCOMPARE(inside(editable), QColor(Qt::white));
    QCOMPARE(inside(readOnly), kIcebergReadOnly);
    QCOMPARE(inside(disabled), kIcebergDisabled);
    StyleManager::styleWindow(&early);
    early.show();
    QVERIFY(QTest::qWaitForWindowExposed(&early));
    QCOMPARE(inside(earlyField), kIcebergReadOnly);
    // The disabled text colour comes from the style's palette for the disabled group.
    QCOMPARE(disabled->palette().color(QPalette::Disabled, QPalette::Text), QColor(0x7a, 0x85, 0x90));

    // The palette reaches widgets inside containers (a result panel), and colours set by a
    // widget itself (a navy heading) stay.
    QWidget form;
    // With auto-fill the frame paints its Window role, so its pixel shows the palette that reached
    // it.
    auto* panel = new QFrame(&form);
    panel->setAutoFillBackground(true);
    panel->setGeometry(10, 10, 100, 40);
    auto* heading = new QLabel(QStringLiteral("Quellnova"), &form);
    QPalette navy = heading->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    heading->setPalette(navy);
    heading->adjustSize();  // polished before its window
    StyleManager::styleWindow(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The centre of the 100x40 panel, away from its frame line.
    QCOMPARE(panel->grab().toImage().pixelColor(50, 20), kIcebergWindow);
    QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Only WindowText was set by the widget, so the Window role still comes from the style.
    QCOMPARE(heading->palette().color(QPalette::Window), kIcebergWindow);

    // A window that sets its own background (the white info window) keeps it.
    QWidget white;
    // Setting the Window colour before styling must stop styleWindow from overwriting that role.
    QPalette p = white.palette();
    p.setColor(QPalette::Window, Qt::white);
    white.setPalette(p);
    auto* field = new QLineEdit(&white);
    field->setReadOnly(true);
    StyleManager::styleWindow(&white);
    white.show();
    QVERIFY(QTest::qWaitForWindowExposed(&white));
    QCOMPARE(white.palette().color(QPalette::Window), QColor(Qt::white));
    // Other roles, such as the active highlight, still come from the style.
    QCOMPARE(white.palette().color(QPalette::Active, QPalette::Highlight), QColor(0x35, 0x72, 0xad));
    // The bottom-right corner lies clear of the field, which keeps its size hint at the top left.
    QCOMPARE(white.grab().toImage().pixelColor(white.width() - 2, white.height() - 2), QColor(Qt::white));
    QCOMPARE(inside(field), kIcebergReadOnly);
}

// Passed through the data table as an int, because the table's column is declared as int.
enum class Action { ClickOk, ClickCancel, ClickClose, Enter, Escape, CloseBox };

void StyleAndDialogsTest::messageResults_data()
{
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("result");
    const QList<int> okCancel{mbOK, mbCancel};
    QTest::newRow("OK clicked") << okCancel << int(Action::ClickOk) << mrOk;
    QTest::newRow("Enter presses OK") << okCancel << int(Action::Enter) << mrOk;
    QTest::newRow("Cancel clicked") << okCancel << int(Action::ClickCancel) << mrCancel;
    QTest::newRow("Escape presses Cancel") << okCancel << int(Action::Escape) << mrCancel;
    QTest::newRow("close box") << okCancel << int(Action::CloseBox) << mrCancel;
    QTest::newRow("Close clicked") << QList<int>{mbClose} << int(Action::ClickClose) << mrClose;
    // The close box yields mrCancel even when no Cancel button is shown.
    QTest::newRow("close box without Cancel") << QList<int>{mbClose} << int(Action::CloseBox) << mrCancel;
    // With one button, Return presses that button even though it is not OK.
    QTest::newRow("Enter presses the only button") << QList<int>{mbClose} << int(Action::Enter) << mrClose;
}

void StyleAndDialogsTest::messageResults()
{
    QFETCH(QList<int>, buttons);
    QFETCH(int, action);
    QFETCH(int, result);
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));
    TMsgDlgButtons set;
    // Each int from the table is turned back into a button flag and added to the set.
    for (int b : buttons) set |= static_cast<TMsgDlgBtn>(b);

    // `action` is captured by value, because the callback runs inside MessageDlgPosHelp, after the
    // fetch but within this scope.
    watcher_->answerNext([action](QWidget* dialog) {
        const auto click = [dialog](const char* name) {
            // A missing button is not clicked at all, which leaves the dialog open and makes
            // cleanup fail.
            if (auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(name)))
                QTest::mouseClick(b, Qt::LeftButton);
        };
        switch (static_cast<Action>(action)) {
        case Action::ClickOk: click("OK"); break;
        case Action::ClickCancel: click("Cancel"); break;
        case Action::ClickClose: click("Close"); break;
        case Action::Enter: support::pressKey(Qt::Key_Return)(dialog); break;
        case Action::Escape: support::pressKey(Qt::Key_Escape)(dialog); break;
        case Action::CloseBox: dialog->close(); break;
        }
    });
    QCOMPARE(MessageDlgPosHelp(QStringLiteral("Programm jetzt beenden?"), mtConfirmation, set, 0, -1, -1,
                               QString()),
             result);
}

void StyleAndDialogsTest::messageFormLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::newRow("confirmation") << int(mtConfirmation) << "Confirm" << int(QStyle::SP_MessageBoxQuestion);
    QTest::newRow("error") << int(mtError) << "Error" << int(QStyle::SP_MessageBoxCritical);
}

void StyleAndDialogsTest::messageFormLayout()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));
    Seen seen;
    watcher_->answerNext([&](QWidget* dialog) {
        observe(dialog, seen);
        support::pressKey(Qt::Key_Return)(dialog);
    });
    // Every kind, listed out of order: the form orders them.
    const int result =
        MessageDlgPosHelp(QStringLiteral("Programm jetzt beenden?"), static_cast<TMsgDlgType>(type),
                          {mbClose, mbCancel, mbOK}, 0, -1, -1, QString());
    QVERIFY(seen.opened);
    QCOMPARE(result, mrOk);
    QCOMPARE(seen.title, caption);
    QCOMPARE(seen.image, standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    QCOMPARE(seen.imageRect.size(), QSize(32, 32));
    QVERIFY(seen.imageRect.right() < seen.messageRect.left());
    // The icon sits in the top-left corner, within 20 pixels of both edges, and lies fully left of
    // the message.
    QVERIFY(seen.imageRect.top() < 20 && seen.imageRect.left() < 20);
    QCOMPARE(seen.buttonTexts, QStringList({"OK", "Cancel", "&Close"}));
    // OK holds focus when the form opens, which is why Return gave mrOk.
    QCOMPARE(seen.focusName, QStringLiteral("OK"));
    // All buttons share the width of the first one.
    for (int w : seen.buttonWidths) QCOMPARE(w, seen.buttonWidths.front());
    const int rowLeft = seen.buttonLefts.front();
    // The space to the right of the last button. For example, with clientWidth 300, lefts 33, 113,
    // 193 and width 75, the row ends at 268, so rowRight is 32 against a rowLeft of 33, and the
    // difference of 1 passes.
    const int rowRight = seen.clientWidth - (seen.buttonLefts.back() + seen.buttonWidths.back());
    QVERIFY2(
        std::abs(rowLeft - rowRight) <= 1,
        qPrintable(
            QStringLiteral("the row of buttons is centred: %1 left, %2 right").arg(rowLeft).arg(rowRight)));
    // The form cannot be resized, has no minimise or maximise box and blocks the whole
    // application.
    QVERIFY(seen.fixedSize);
    QVERIFY(!seen.hasMinMax);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void StyleAndDialogsTest::messageFormPlacementAndReactivation()
{
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A long message wraps at half the screen's width.
    const QString longText = QStringLiteral("Programm jetzt beenden? ").repeated(40);
    Seen seen;
    bool ownerBlocked = false;
    watcher_->answerNext([&](QWidget* dialog) {
        observe(dialog, seen);
        // Checked while the form is open: the form is the active modal widget, and the owner
        // window is no longer active.
        ownerBlocked = QApplication::activeModalWidget() == dialog && !window.isActiveWindow();
        support::pressKey(Qt::Key_Escape)(dialog);
    });
    QCOMPARE(MessageDlgPosHelp(longText, mtConfirmation, {mbOK, mbCancel}, 0, -1, -1, QString()), mrCancel);
    QVERIFY(seen.opened);
    QVERIFY(ownerBlocked);
    const QRect area = window.screen()->availableGeometry();
    // Width is capped at half the full screen width, and the height must span more than three
    // lines, so the text wrapped.
    QVERIFY(seen.messageRect.width() <= window.screen()->geometry().width() / 2);
    QVERIFY(seen.messageRect.height() > 3 * QFontMetrics(QApplication::font()).height());
    // With -1, -1 the frame is centred in the available area, within two pixels (Manhattan
    // distance) to allow for rounding.
    QVERIFY2((seen.frame.center() - area.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                            .arg(seen.frame.x())
                            .arg(seen.frame.y())
                            .arg(seen.frame.width())
                            .arg(seen.frame.height())
                            .arg(area.width())
                            .arg(area.height())));
    // After the form closes, the window that owned it is active again.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::activeWindow(), &window);

    // An explicit position puts the frame there. (OK alone is no cancel button: Escape would
    // leave the dialog open, so it is closed by its close box.)
    watcher_->answerNext([&](QWidget* dialog) {
        observe(dialog, seen);
        dialog->close();
    });
    // The close box gives mrCancel here as well, and the frame's top-left corner lands exactly at
    // (40, 30).
    QCOMPARE(MessageDlgPosHelp(QStringLiteral("x"), mtConfirmation, {mbOK}, 0, 40, 30, QString()), mrCancel);
    QCOMPARE(seen.frame.topLeft(), QPoint(40, 30));
}

void StyleAndDialogsTest::copyText_data()
{
    QTest::addColumn<bool>("systemBox");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    // The copied text is the title, the message and the button texts, each followed by three
    // spaces, between dashed lines; the system box shows only OK.
    const QString confirm = QStringLiteral("---------------------------\n"
                                           "Confirm\n"
                                           "---------------------------\n"
                                           "Programm jetzt beenden?\n"
                                           "---------------------------\n"
                                           "OK   Cancel   \n"
                                           "---------------------------\n");
    const QString error = QStringLiteral("---------------------------\n"
                                         "Quellnova\n"
                                         "---------------------------\n"
                                         "Floating point division by zero.\n"
                                         "---------------------------\n"
                                         "OK   \n"
                                         "---------------------------\n");
    QTest::newRow("message form, Ctrl+C") << false << int(Qt::Key_C) << confirm;
    QTest::newRow("message form, Ctrl+Insert") << false << int(Qt::Key_Insert) << confirm;
    QTest::newRow("system box, Ctrl+C") << true << int(Qt::Key_C) << error;
    QTest::newRow("system box, Ctrl+Insert") << true << int(Qt::Key_Insert) << error;
}

void StyleAndDialogsTest::copyText()
{
    QFETCH(bool, systemBox);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QVERIFY(StyleManager::TrySetStyle(kIceberg, false));
    // Cleared first, so that text left over from an earlier row cannot pass the comparison.
    QGuiApplication::clipboard()->clear();
    Seen seen;
    watcher_->answerNext([&](QWidget* dialog) {
        // Ctrl+C and Ctrl+Insert must both copy; the clipboard is read while the dialog is still
        // open, then Escape closes it.
        support::pressKey(static_cast<Qt::Key>(key), Qt::ControlModifier)(dialog);
        seen.opened = true;
        seen.clipboard = QGuiApplication::clipboard()->text();
        support::pressKey(Qt::Key_Escape)(dialog);
    });
    if (systemBox)
        showSystemMessageBox(QStringLiteral("Floating point division by zero."), QStringLiteral("Quellnova"));
    else
        MessageDlgPosHelp(QStringLiteral("Programm jetzt beenden?"), mtConfirmation, {mbOK, mbCancel}, 0, -1,
                          -1, QString());
    QVERIFY(seen.opened);
    QCOMPARE(seen.clipboard, expected);
}

VELARIX_QTEST(StyleAndDialogsTest)
#include "style_and_dialogs_test.moc"
