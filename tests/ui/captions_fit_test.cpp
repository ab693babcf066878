// Every text of the main window fits the box the layout gives it, in the faces the program
// finds for itself: each label's and caption's ink lies inside its design box, and every button,
// radio item and group caption shows its whole text. The tabs of the local-losses window stand
// in one row inside the window. CTest runs it a second time with the
// system's copy of Tahoma out of reach (without_system_face.sh), as on a system without
// Debian's fonts-wine. The window is styled as the program styles it.

#include "ui/info/form3.h"
#include "ui/main/form1.h"

#include "platform/fonts.h"
#include "platform/labeled_edit.h"
#include "platform/radio_group.h"
#include "platform/style_manager.h"
#include "support/qt_test.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// The pixels the text of a label covers, in the window's coordinates; the label draws its text
// centred vertically in its contents, from the left edge of its contents.
QRect inkInWindow(const QLabel* label, const QWidget* window)
{
    const QFontMetrics fm(label->font());
    const QRect box = label->contentsRect();
    const int baseline = box.top() + (box.height() - fm.height()) / 2 + fm.ascent();
    const QRect ink = fm.tightBoundingRect(label->text()).translated(box.left(), baseline);
    return ink.translated(label->mapTo(window, QPoint(0, 0)));
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class CaptionsFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;

    QWidget* control(const QString& name) const { return form_->findChild<QWidget*>(name); }

private slots:
    void initTestCase()
    {
        platform::ensureTahoma();
        QVERIFY(platform::StyleManager::TrySetStyle(QStringLiteral("Iceberg Classico"), false));
        form_ = std::make_unique<TForm1>();
    }
    void cleanupTestCase() { form_.reset(); }

    // Labels and captions of the labelled edits, with their boxes in the design (in the
    // window's coordinates). The boxes are the classic face's advance widths, which leave no
    // room for antialiasing: the ink may reach 1 px beyond them. Below, it may reach 3 px
    // further: the face's tails of g, j, p, q and y reach below its descent. Not in the table:
    // the caption "λ =" of LabeledEdit15, which the design measures in the Symbol face; in the
    // ordinary face that has λ it is wider, with nothing to its left on Panel2.
    void labelInk_data()
    {
        QTest::addColumn<QRect>("box");
        auto row = [](const char* name, QRect box) { QTest::newRow(name) << box; };
        row("Label2", {16, 14, 368, 19});
        row("Label6", {16, 36, 133, 16});
        // The contact address is this program's own, longer than the design's: its box reaches
        // to 16 px from the window's right edge, the margin of the headings on the left.
        row("Label1", {467, 17, 609 - 16 - 467, 16});
        row("Label4", {16, 474, 76, 16});
        row("Label5", {454, 186, 58, 14});
        row("Label3", {44, 245, 7, 19});
        row("Label10", {537, 247, 26, 14});
        row("LabeledEdit1", {82, 222, 94, 14});
        row("LabeledEdit2", {60, 248, 116, 14});
        row("LabeledEdit3", {56, 274, 120, 14});
        row("LabeledEdit4", {29, 300, 147, 14});
        row("LabeledEdit5", {94, 326, 82, 14});
        row("LabeledEdit6", {64, 352, 112, 14});
        row("LabeledEdit7", {80, 378, 96, 14});
        row("LabeledEdit8", {84, 404, 92, 14});
        row("LabeledEdit9", {386, 222, 53, 14});
        row("LabeledEdit10", {413, 248, 26, 14});
        row("LabeledEdit11", {381, 274, 58, 14});
        row("LabeledEdit12", {378, 300, 61, 14});
        row("LabeledEdit13", {366, 326, 73, 14});
        row("LabeledEdit14", {412, 352, 27, 14});
        row("LabeledEdit16", {371, 404, 68, 14});
    }

    void labelInk()
    {
        QFETCH(QRect, box);
        QWidget* w = control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        auto* edit = qobject_cast<platform::LabeledEdit*>(w);
        const QLabel* label = edit ? edit->editLabel() : qobject_cast<QLabel*>(w);
        QVERIFY(label);
        const QRect ink = inkInWindow(label, form_.get());
        QVERIFY2(
            box.adjusted(-1, -1, 1, 4).contains(ink),
            qPrintable(
                QStringLiteral("\"%1\": ink %2, box %3").arg(label->text(), describe(ink), describe(box))));
    }

    // Buttons, radio items and group captions: the whole text fits the control, so none is
    // cut off or runs beyond its frame.
    void wholeTexts_data()
    {
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, const char* text) { QTest::newRow(name) << QString::fromUtf8(text); };
        row("Button1", "Berechnen");
        row("Button2", "Hilfe");
        row("Button3", "Hilfe");
        row("Button4", "Ende");
        row("RadioGroup1[0]", "Kreisprofil");
        row("RadioGroup1[1]", "Beliebiges (kompaktes) Profil");
        row("RadioGroup2[0]", "Durchfluss Q");
        row("RadioGroup2[1]", "Sohlgefälle I");
        row("RadioGroup1", "Profilart");
        row("RadioGroup2", "Vorgabe");
        row("GroupBox1", "Eingabewerte");
    }

    void wholeTexts()
    {
        QFETCH(QString, text);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const qsizetype bracket = tag.indexOf(u'[');
        QWidget* w = control(tag.left(bracket));
        QVERIFY(w);
        if (bracket > 0) {
            auto* group = qobject_cast<platform::RadioGroup*>(w);
            QVERIFY(group);
            w = group->button(tag.mid(bracket + 1).chopped(1).toInt());
        }
        QVERIFY(w);
        const int advance = QFontMetrics(w->font()).horizontalAdvance(text);
        int room = 0;
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QCOMPARE(radio->text(), text);
            // The item's own width less its indicator, and the item inside its group.
            QStyleOptionButton option;
            option.initFrom(radio);
            const QRect label =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            room = label.width();
            QVERIFY(radio->parentWidget()->rect().contains(radio->geometry()));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QCOMPARE(button->text(), text);
            room =
                button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            QCOMPARE(group->title(), text);
            // The caption stands in the top edge, indented by 7 px and padded by 3 px; the
            // same room on the right keeps it clear of the frame's corner.
            room = group->width() - 2 * (7 + 3);
        } else {
            QFAIL("no text control");
        }
        QVERIFY2(advance <= room,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(advance).arg(room)));
    }

    // ζ stands clear of the caption "Örtliche Verluste  [1]" on its right.
    void zetaClear()
    {
        const QRect sign = inkInWindow(qobject_cast<QLabel*>(control(QStringLiteral("Label3"))), form_.get());
        const QRect caption =
            inkInWindow(form_->findChild<platform::LabeledEdit*>(QStringLiteral("LabeledEdit2"))->editLabel(),
                        form_.get());
        QVERIFY2(
            sign.right() + 2 <= caption.left(),
            qPrintable(
                QStringLiteral("ζ ends at %1, caption starts at %2").arg(sign.right()).arg(caption.left())));
    }

    // The seven tab captions of Form3 in one row, within the part of the page control that
    // lies inside the window (it reaches 13 px beyond the window's right edge).
    void tabCaptions()
    {
        TForm3 form3;
        form3.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form3));
        auto* pages = form3.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages);
        QTabBar* bar = pages->tabBar();
        QCOMPARE(bar->count(), 7);
        int width = 0;
        for (int i = 0; i < bar->count(); ++i) width += bar->tabRect(i).width();
        const int room = form3.width() - pages->x();
        QVERIFY2(width <= room, qPrintable(QStringLiteral("tabs %1 px wide, room %2").arg(width).arg(room)));
    }
};

VELARIX_QTEST(CaptionsFitTest)
#include "captions_fit_test.moc"
