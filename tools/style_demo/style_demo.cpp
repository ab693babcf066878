// velarix_style_demo <folder>: renders every kind of control and both message dialogs in the window
// style "Iceberg Classico" to PNG files, for looking at the theme. Not a test.
//   demo.png        a window with headings, labelled edits (editable, read-only, disabled,
//                   focused), radio groups, a group box, push buttons, a page control, a
//                   scroll bar, disabled labels
//   focus_*.png     a radio button and a push button with the keyboard focus
//   menu.png        the context menu of an edit field
//   confirm.png     the confirmation dialog
//   style_error.png the message form of a missing style
//   system_box.png  the system message box of the error display (Qt's own look)
//   screen_*.png    under a real display (xcb): the whole screen with the dialog open
#include "platform/fonts.h"
#include "platform/labeled_edit.h"
#include "platform/message_dialogs.h"
#include "platform/radio_group.h"
#include "platform/style_manager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Set once in main before anything is saved; every PNG is written into this folder.
QString outDir;

// Joins the name onto outDir; the image format follows from the name's suffix.
void save(const QPixmap& pixmap, const QString& name)
{
    pixmap.save(QDir(outDir).filePath(name));
}

// Sizes are given in pixels rather than points, so every text has the same pixel size whatever the
// screen's DPI setting.
QFont pixelFont(const QString& family, int px)
{
    QFont f(family);
    f.setPixelSize(px);
    return f;
}

// Grabs the next modal dialog once it is open (and the screen, under xcb), then closes it.
void grabModal(const QString& name, const std::function<void(QWidget*)>& close)
{
    // The dialog call that follows blocks in its own event loop until the dialog closes, so the
    // grab is scheduled first and runs 400 ms later inside that loop. When no modal widget is open
    // by then, nothing is grabbed or closed.
    QTimer::singleShot(400, [name, close] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        save(modal->grab(), name + QStringLiteral(".png"));
        // grabWindow(0) captures the whole screen, which is taken only when the xcb platform
        // plugin is in use.
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            save(modal->screen()->grabWindow(0), QStringLiteral("screen_") + name + QStringLiteral(".png"));
        close(modal);
    });
}

// Each edit is 22 px high, and its label gets the same font as the edit.
platform::LabeledEdit* edit(QWidget* parent, const QFont& font, const QString& label, int x, int y, int width)
{
    auto* e = new platform::LabeledEdit(parent);
    e->setFont(font);
    e->setLabelFont(font);
    e->setLabelText(label);
    e->setGeometry(x, y, width, 22);
    return e;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The first argument names the output folder, and the current directory is used without one.
    // The folder is not created here.
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString family = platform::ensureTahoma();
    const QFont f12 = pixelFont(family, 12);
    // The demo stops with exit code 1 when the style cannot be set, because none of its pictures
    // would show the theme.
    if (!platform::StyleManager::TrySetStyle(QStringLiteral("Iceberg Classico"), true)) return 1;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Velarix"));
    window.resize(609, 510);
    // The window's own font is 10 px; most children get 12 px or 16 px fonts explicitly.
    window.setFont(pixelFont(family, 10));

    // adjustSize makes each label fit its text at its own pixel size; navy is the colour QColor(0,
    // 0, 128).
    const auto label = [&](const QString& text, int px, int x, int y, bool navy) {
        auto* l = new QLabel(text, &window);
        l->setFont(pixelFont(family, px));
        if (navy) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 128));
            l->setPalette(p);
        }
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    label(QStringLiteral("Quellnova für vollgefüllte Rohrleitungen"), 16, 16, 14, true);
    label(QStringLiteral("nach Prandtl-Colebrook"), 13, 16, 36, true);
    label(QStringLiteral("Version 1.0.2"), 13, 16, 474, true);
    label(QStringLiteral("Ergebnisse"), 12, 454, 186, false);
    // This label is disabled so the picture shows the theme's disabled text colour.
    label(QStringLiteral("Label, disabled"), 12, 16, 440, false)->setEnabled(false);

    auto* group1 = new platform::RadioGroup(&window);
    group1->setFont(f12);
    group1->setTitle(QStringLiteral("Profilart"));
    group1->setItems({QStringLiteral("Kreisprofil"), QStringLiteral("Beliebiges (kompaktes) Profil")});
    group1->setItemIndex(0);
    group1->setGeometry(181, 78, 202, 66);
    auto* group2 = new platform::RadioGroup(&window);
    group2->setFont(f12);
    group2->setTitle(QStringLiteral("Vorgabe"));
    group2->setItems({QStringLiteral("Durchfluss Q"), QStringLiteral("Sohlgefälle I")});
    group2->setItemIndex(1);
    group2->setGeometry(446, 78, 149, 66);
    // One item of the second group is disabled to show a disabled radio button next to an enabled,
    // checked one.
    group2->button(0)->setEnabled(false);

    auto* box = new QGroupBox(QStringLiteral("Eingabewerte"), &window);
    box->setFont(f12);
    box->setGeometry(181, 186, 130, 244);
    auto* e1 = edit(&window, f12, QStringLiteral("Rauheit ks  [mm]"), 191, 218, 68);
    e1->setText(QStringLiteral("0,4"));
    edit(&window, f12, QStringLiteral("Örtliche Verluste  [1]"), 191, 244, 68)->setText(QStringLiteral("2"));
    edit(&window, f12, QStringLiteral("Durchmesser D  [mm]"), 191, 270, 110)->setText(QStringLiteral("200"));
    // One disabled edit holds text and the Umfang edit below is disabled and empty, so both
    // disabled looks appear.
    auto* disabledEdit = edit(&window, f12, QStringLiteral("Querschnittsfläche A  [m²]"), 191, 296, 110);
    disabledEdit->setText(QStringLiteral("0,0314"));
    disabledEdit->setEnabled(false);
    edit(&window, f12, QStringLiteral("Umfang U  [m]"), 191, 322, 110)->setEnabled(false);
    edit(&window, f12, QStringLiteral("Durchfluss Q  [m³/s]"), 191, 348, 110)
        ->setText(QStringLiteral("0,05"));
    edit(&window, f12, QStringLiteral("Sohlgefälle I  [%]"), 191, 374, 110)->setEnabled(false);
    auto* focused = edit(&window, f12, QStringLiteral("Rohrlänge L  [m]"), 191, 400, 110);
    focused->setText(QStringLiteral("100"));
    // The two Hilfe buttons sit beside the first two edits at y = 218 and 244, the same 26 px row
    // step the edits use.
    for (int i = 0; i < 2; ++i) {
        auto* help = new QPushButton(QStringLiteral("Hilfe"), &window);
        help->setFont(f12);
        help->setGeometry(262, 218 + 26 * i, 39, 22);
    }

    const QStringList results{QStringLiteral("v [m/s] ="),  QStringLiteral("Q  ="),
                              QStringLiteral("hv,r [m] ="), QStringLiteral("hv,ö [m] ="),
                              QStringLiteral("Re ="),       QStringLiteral("λ =")};
    const QStringList values{QStringLiteral("1,59"),  QStringLiteral("0,05"),    QStringLiteral("1,234"),
                             QStringLiteral("0,259"), QStringLiteral("243 000"), QStringLiteral("0,0213")};
    for (int i = 0; i < results.size(); ++i) {
        // The result column starts at x = 454 and places six read-only edits at y = 218, 244, 270,
        // 296, 322 and 348.
        auto* r = edit(&window, f12, results[i], 454, 218 + 26 * i, 109);
        r->setReadOnly(true);
        r->setText(values[i]);
    }

    auto* calc = new QPushButton(QStringLiteral("Berechnen"), &window);
    calc->setFont(pixelFont(family, 16));
    calc->setGeometry(199, 458, 241, 32);
    auto* end = new QPushButton(QStringLiteral("Ende"), &window);
    end->setFont(pixelFont(family, 16));
    end->setGeometry(454, 458, 109, 32);
    end->setEnabled(false);

    auto* tabs = new QTabWidget(&window);
    tabs->setFont(f12);
    tabs->setGeometry(16, 78, 150, 100);
    tabs->addTab(new QLabel(QStringLiteral("  Kniestück"), tabs), QStringLiteral("Knie"));
    tabs->addTab(new QWidget(tabs), QStringLiteral("Krümmer"));
    tabs->addTab(new QWidget(tabs), QStringLiteral("Schieber"));
    // The third tab is disabled to show a disabled tab caption.
    tabs->setTabEnabled(2, false);
    auto* scroll = new QScrollBar(Qt::Vertical, &window);
    scroll->setGeometry(16, 200, 16, 150);
    scroll->setRange(0, 100);
    scroll->setPageStep(30);
    auto* hscroll = new QScrollBar(Qt::Horizontal, &window);
    hscroll->setGeometry(40, 336, 120, 16);
    hscroll->setRange(0, 100);
    hscroll->setValue(40);

    // Called once every child exists, just before the window is shown.
    platform::StyleManager::styleWindow(&window);
    window.show();
    window.activateWindow();
    // The demo ends with exit code 1 when the window does not become active in time, since the
    // focus and the dialogs depend on it.
    if (!QTest::qWaitForWindowActive(&window)) return 1;
    focused->setFocus();
    // The short wait lets the focus frame be painted before the grab.
    QTest::qWait(100);
    save(window.grab(), QStringLiteral("demo.png"));
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        save(window.screen()->grabWindow(0), QStringLiteral("screen_demo.png"));

    group1->button(0)->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    save(window.grab(QRect(170, 70, 440, 90)), QStringLiteral("focus_radio.png"));
    calc->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    save(window.grab(QRect(190, 440, 390, 60)), QStringLiteral("focus_button.png"));

    // A keyboard-reason context menu event at (10, 10) inside the first edit is delivered at once
    // by sendEvent; the menu is then looked for after a 200 ms wait.
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(10, 10), e1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(e1, &menuEvent);
    QTest::qWait(200);
    // The menu picture is saved only when a QMenu is the active popup by then.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        save(menu->grab(), QStringLiteral("menu.png"));
        menu->close();
    }

    const auto escape = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };
    // The grab is armed before the dialog call because that call blocks until Escape closes the
    // dialog.
    grabModal(QStringLiteral("confirm"), escape);
    platform::MessageDlgPosHelp(QStringLiteral("Programm jetzt beenden?"), platform::mtConfirmation,
                                {platform::mbOK, platform::mbCancel}, 0, -1, -1, QString());
    // This dialog is closed with close() instead of Escape.
    grabModal(QStringLiteral("style_error"), [](QWidget* w) { w->close(); });
    platform::MessageDlgPosHelp(QStringLiteral("Style 'Iceberg Classico' not found"), platform::mtError,
                                {platform::mbClose}, 0, -1, -1, QString());
    if (!QTest::qWaitForWindowActive(&window))  // the owner of the system box, as after a click
        return 1;
    // Escape closes the system box as well.
    grabModal(QStringLiteral("system_box"), escape);
    platform::showSystemMessageBox(QStringLiteral("Floating point division by zero."),
                                   QStringLiteral("Quellnova"));
    // The demo returns without app.exec(); all of its drawing happens in the waits and in the
    // dialogs' own event loops.
    return 0;
}
