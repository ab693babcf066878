// The two info windows as they are created and first shown: Form2 with the roughness table, Form3
// with its seven pages of loss coefficients, their pictures, captions, fonts and focus. Built
// hidden at start-up, they take their fonts and colours only as they are first shown.

#include "ui/info/form2.h"
#include "ui/info/form3.h"

#include "platform/fonts.h"
#include "platform/picture_control.h"
#include "platform/window_ownership.h"
#include "window_grab.h"
#include "support/qt_test.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

// Each test function, and each data row of a data-driven one, gets a fresh Form2 and Form3 from
// init() and loses them in cleanup(). Showing a window, turning a page or moving the focus
// therefore never carries over into the next test.
class InfoWindowsTest : public QObject {
    Q_OBJECT

    QString family_;
    // Both windows are top-level and have no parent, so these pointers are their only owners.
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;

    // Searches all descendants of Form3 by object name and returns null when none has that name.
    QTabWidget* pageControl() const { return form3_->findChild<QTabWidget*>(QStringLiteral("PageControl1")); }

private slots:
    // The fonts are later compared through QFontInfo, which gives the family actually resolved,
    // against the family this returns.
    void initTestCase() { family_ = platform::ensureTahoma(); }
    void init()
    {
        // Qt Test calls init() before every data row, so each row works on windows that are newly
        // built and not yet shown.
        form2_ = std::make_unique<TForm2>();
        form3_ = std::make_unique<TForm3>();
    }
    void cleanup()
    {
        // Destroys the windows in the reverse of their creation order.
        form3_.reset();
        form2_.reset();
    }

    void windows_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("clientSize");
        // The data tag is also the expected object name of the window.
        QTest::newRow("Form2") << QStringLiteral("Info - Rauheiten ks") << QSize(666, 873);
        QTest::newRow("Form3") << QStringLiteral("Info - Örtliche Verluste") << QSize(620, 643);
    }

    void windows()
    {
        QFETCH(QString, title);
        QFETCH(QSize, clientSize);
        // Picks the window by the data tag, because the data rows can only carry values and not
        // pointers to the per-row windows.
        QWidget* form = QTest::currentDataTag() == QByteArray("Form2") ? static_cast<QWidget*>(form2_.get())
                                                                       : static_cast<QWidget*>(form3_.get());
        QCOMPARE(form->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(form->isWindow());
        // The masked type must be exactly Qt::Window, so a dialog, tool or popup type would fail
        // here.
        QCOMPARE(form->windowFlags() & Qt::WindowType_Mask, Qt::Window);
        QCOMPARE(form->windowTitle(), title);
        // The size is checked both before and after showing, which proves that showing the window
        // does not resize it.
        QCOMPARE(form->size(), clientSize);
        // A pixel size of -1 means the font is not yet set in pixels before the first show; the 10
        // px font arrives only with show().
        QCOMPARE(form->font().pixelSize(), -1);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->size(), clientSize);
        QCOMPARE(form->font().pixelSize(), 10);
        QCOMPARE(QFontInfo(form->font()).family(), family_);
        // With no layout and no scroll area, the children sit at fixed geometries and nothing in
        // the window scrolls.
        QVERIFY(!form->layout());
        QVERIFY(form->findChildren<QAbstractScrollArea*>().isEmpty());
    }

    void form2Picture()
    {
        auto* image = form2_->findChild<platform::PictureControl*>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->parentWidget(), form2_.get());
        // The picture is 665 px wide, one pixel less than the window's 666.
        QCOMPARE(image->geometry(), QRect(0, 0, 665, 873));
        QCOMPARE(image->picture(), QStringLiteral(":/pictures/rauheiten.png"));
        QCOMPARE(image->focusPolicy(), Qt::StrongFocus);
        // findChildren searches recursively, so the picture is Form2's only descendant widget.
        QCOMPARE(form2_->findChildren<QWidget*>(), QList<QWidget*>{image});
    }

    void form3Window()
    {
        form3_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form3_.get()));
        QCOMPARE(form3_->palette().color(QPalette::Window), QColor(Qt::white));
        QTabWidget* pages = pageControl();
        QVERIFY(pages);
        QCOMPARE(pages->parentWidget(), form3_.get());
        // The page control reaches to x = 6 + 627 = 633 and y = 6 + 643 = 649, past the window's
        // 620 × 643.
        QCOMPARE(pages->geometry(), QRect(6, 6, 627, 643));
        QCOMPARE(pages->tabPosition(), QTabWidget::North);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        // One row of plain tabs, captions in Tahoma 11 px, white.
        QTabBar* tabs = pages->tabBar();
        QCOMPARE(tabs->font().pixelSize(), 11);
        QCOMPARE(QFontInfo(tabs->font()).family(), family_);
        QCOMPARE(tabs->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(tabs->elideMode(), Qt::ElideNone);
        // Each tab must have no icon and the same top as the first tab, which means a single row.
        // It must also end inside the page control and be at least as wide as its caption's
        // advance, so no caption is cut.
        for (int i = 0; i < tabs->count(); ++i) {
            QVERIFY(pages->tabIcon(i).isNull());
            QCOMPARE(tabs->tabRect(i).top(), tabs->tabRect(0).top());
            QVERIFY(tabs->tabRect(i).right() < pages->width());
            QVERIFY(tabs->tabRect(i).width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        }
    }

    void pages_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption");
        // The tag is the page's object name and position its index; TabSheet7 sits at index 1, so
        // the names do not follow the tab order.
        QTest::newRow("TabSheet1") << 0 << QStringLiteral("Einlauf");
        QTest::newRow("TabSheet7") << 1 << QStringLiteral("Krümmer");
        QTest::newRow("TabSheet2") << 2 << QStringLiteral("Segmentkrümmer");
        QTest::newRow("TabSheet3") << 3 << QStringLiteral("Kniestück");
        QTest::newRow("TabSheet4") << 4 << QStringLiteral("Verengung/Erweiterung");
        QTest::newRow("TabSheet5") << 5 << QStringLiteral("Abzweig");
        QTest::newRow("TabSheet6") << 6 << QStringLiteral("Schieber");
    }

    void pages()
    {
        QFETCH(int, position);
        QFETCH(QString, caption);
        QTabWidget* pages = pageControl();
        QCOMPARE(pages->count(), 7);
        QCOMPARE(pages->widget(position)->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(pages->tabText(position), caption);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("picture");
        // Each row is tagged with the picture's object name, and its resource path is built as
        // ":/pictures/<name>.png".
        auto row = [](const char* image, const char* page, QRect r, const char* picture) {
            QTest::newRow(image) << QString::fromLatin1(page) << r
                                 << QStringLiteral(":/pictures/%1.png").arg(QLatin1String(picture));
        };
        row("Image1", "TabSheet1", {2, 8, 607, 601}, "einlauf");
        row("Image2", "TabSheet7", {2, 11, 607, 214}, "kruemmer");
        row("Image8", "TabSheet7", {2, 218, 609, 175}, "umlenkung");
        row("Image3", "TabSheet2", {2, 11, 607, 206}, "segmentkruemmer");
        row("Image4", "TabSheet3", {2, 11, 607, 222}, "kniestueck");
        row("Image5", "TabSheet4", {2, 11, 607, 342}, "verengung_erweiterung");
        row("Image6", "TabSheet5", {2, 11, 607, 230}, "abzweig");
        row("Image7", "TabSheet6", {2, 11, 607, 214}, "schieber");
    }

    void pictures()
    {
        QFETCH(QString, page);
        QFETCH(QRect, geometry);
        QFETCH(QString, picture);
        // The picture is looked up by name across every page of Form3.
        auto* image =
            form3_->findChild<platform::PictureControl*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(image);
        QVERIFY(image->parentWidget());
        QCOMPARE(image->parentWidget()->objectName(), page);
        QCOMPARE(image->geometry(), geometry);
        QCOMPARE(image->picture(), picture);

        // On its page the picture lies inside the window at the stored size, although the page
        // control reaches beyond the window's right and bottom edges.
        QTabWidget* pages = pageControl();
        // Selects the picture's page before showing, so the check and the grab see that page's
        // contents.
        pages->setCurrentWidget(image->parentWidget());
        form3_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form3_.get()));
        const QRect inWindow(image->mapTo(form3_.get(), QPoint(0, 0)), image->size());
        QVERIFY2(form3_->rect().contains(inWindow),
                 qPrintable(QStringLiteral("at %1, %2").arg(inWindow.x()).arg(inWindow.y())));
        // Both TabSheet7 rows write the same file name, so when a grab folder is set, the later
        // row's file replaces the earlier one.
        grabWindowTo(form3_.get(), QStringLiteral("form3-%1").arg(page));
    }

    // The keyboard reaches the tabs, then the pictures of the current page in their order, and
    // Form2's picture; nothing else takes the focus. The arrow keys on the tabs turn the pages.
    void focus()
    {
        QTabWidget* pages = pageControl();
        // Every descendant except the page control, its tab bar with the tab bar's children, and
        // the pictures must be unreachable by Tab.
        for (QWidget* w : form3_->findChildren<QWidget*>()) {
            if (w != pages && w != pages->tabBar() && !pages->tabBar()->isAncestorOf(w) &&
                !qobject_cast<platform::PictureControl*>(w))
                QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
        }
        form3_->show();
        QVERIFY(QTest::qWaitForWindowActive(form3_.get()));
        // Index 1 is TabSheet7, the only page with two pictures, so the Tab order is checked
        // across more than one picture.
        pages->setCurrentIndex(1);
        pages->setFocus(Qt::TabFocusReason);
        QTabBar* tabs = pages->tabBar();
        // A page control hands the focus on to its tab bar.
        QCOMPARE(QApplication::focusWidget(), tabs);
        QStringList order;
        // Three Tab presses pass Image2 and Image8, and the third comes back to the tab bar.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order,
                 (QStringList{QStringLiteral("Image2"), QStringLiteral("Image8"), tabs->objectName()}));
        // Right turns from index 1 to index 2, TabSheet2, and the Tab that follows lands on that
        // page's only picture, Image3.
        QTest::keyClick(tabs, Qt::Key_Right);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QTest::keyClick(tabs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Image3"));
        form3_->hide();

        platform::showWindow(form2_.get());
        QVERIFY(QTest::qWaitForWindowActive(form2_.get()));
        // QTRY_COMPARE polls, because the focus can reach the picture some time after the window
        // becomes active.
        QTRY_COMPARE(QApplication::focusWidget(), form2_->findChild<QWidget*>(QStringLiteral("Image1")));
    }

    // The picture shows the focus when the keyboard brought it, and looks as ever when the
    // window was shown with the focus on it.
    void focusFrameOnlyFromTheKeyboard()
    {
        auto* image = form2_->findChild<platform::PictureControl*>(QStringLiteral("Image1"));
        form2_->show();
        QVERIFY(QTest::qWaitForWindowActive(form2_.get()));
        image->clearFocus();
        // This grab, with no focus, is the reference that the focused grabs are compared against.
        const QImage unfocused = image->grab().toImage();
        // Focus given by window activation must leave the picture's look unchanged.
        image->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(image->hasFocus());
        QCOMPARE(image->grab().toImage(), unfocused);
        image->clearFocus();
        // Focus given by the Tab key must change the picture's look.
        image->setFocus(Qt::TabFocusReason);
        QVERIFY(image->grab().toImage() != unfocused);
        image->clearFocus();
        QCOMPARE(image->grab().toImage(), unfocused);
    }

    void grabForm2()
    {
        form2_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form2_.get()));
        // The whole of Form2 is grabbed under the name "form2".
        grabWindowTo(form2_.get(), QStringLiteral("form2"));
    }
};

VELARIX_QTEST(InfoWindowsTest)
#include "info_windows_test.moc"
