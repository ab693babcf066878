// The main window as it is created: every control with its kind, parent, place, text and
// state, the captions of the labelled edits, the fonts, the tab order and the keys that must
// press no button.

#include "ui/main/form1.h"

#include "platform/fonts.h"
#include "platform/labeled_edit.h"
#include "platform/picture_control.h"
#include "platform/radio_group.h"
#include "window_grab.h"
#include "support/qt_test.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Opaque ARGB value used by fonts_data() for the labels whose text colour is expected to be navy.
constexpr QRgb kNavy = 0xff000080;

// What the user reads on a control: a label's or button's text, a group's caption, an edit's
// contents, a picture control's picture.
QString shownText(const QWidget* w)
{
    // Each cast is tried in turn and the first match wins; a widget of none of these kinds yields
    // an empty string, which the table rows give for panels and labelled edits.
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    if (auto* picture = qobject_cast<const platform::PictureControl*>(w)) return picture->picture();
    return {};
}

// "RadioGroup1[0]" for the first item of a radio group, otherwise the objectName.
QString focusName(const QWidget* w)
{
    if (!w) return QStringLiteral("<none>");
    // Buttons inside a RadioGroup are named by their group and index, so the tab-order lists can
    // name them without depending on the buttons' own objectNames.
    if (auto* group = qobject_cast<const platform::RadioGroup*>(w->parentWidget())) {
        for (int i = 0; i < group->count(); ++i)
            if (group->button(i) == w) return QStringLiteral("%1[%2]").arg(group->objectName()).arg(i);
    }
    return w->objectName();
}

// The rows of pixels the text of a label covers, measured from the label's top; the label
// draws its text centred vertically in its contents.
QPair<int, int> inkRows(const QLabel* label)
{
    // Traced with a contents rect from 0 with height 19, a font height of 16 and an ascent of 13:
    // the baseline is 0 + 1 + 13 = 14, and an ink top of -10 puts the first inked row at 4.
    const QFontMetrics fm(label->font());
    const QRect ink = fm.tightBoundingRect(label->text());
    const QRect box = label->contentsRect();
    const int baseline = box.top() + (box.height() - fm.height()) / 2 + fm.ascent();
    return {baseline + ink.top(), baseline + ink.bottom()};
}

// The 22 names of the designed tab order: the first profile item, Button1, the first item of
// RadioGroup2, edits 1 to 8, Button2, Button3, edits 9 to 16 and Button4.
QStringList designTabOrder()
{
    QStringList order{QStringLiteral("RadioGroup1[0]"), QStringLiteral("Button1"),
                      QStringLiteral("RadioGroup2[0]")};
    for (int i = 1; i <= 8; ++i) order << QStringLiteral("LabeledEdit%1").arg(i);
    order << QStringLiteral("Button2") << QStringLiteral("Button3");
    for (int i = 9; i <= 16; ++i) order << QStringLiteral("LabeledEdit%1").arg(i);
    order << QStringLiteral("Button4");
    return order;
}

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

    QString family_;
    // A new form is built before and destroyed after each test function, so hiding, disabling,
    // focusing and resizing in one test never carry over to the next.
    std::unique_ptr<TForm1> form_;

    // Looks up by objectName anywhere below the form, so controls on Panel1 and Panel2 and the
    // captions of labelled edits are found as well.
    QWidget* control(const QString& name) const { return form_->findChild<QWidget*>(name); }
    platform::LabeledEdit* edit(const QString& name) const
    {
        return form_->findChild<platform::LabeledEdit*>(name);
    }
    void showAndActivate()
    {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

private slots:
    // Runs once; the family it returns is what fonts() expects QFontInfo to report for every text
    // that is not Greek.
    void initTestCase() { family_ = platform::ensureTahoma(); }
    void init() { form_ = std::make_unique<TForm1>(); }
    void cleanup() { form_.reset(); }

    void window()
    {
        QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
        QVERIFY(form_->isWindow());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Velarix"));
        // The window has no layout and its client size is fixed at construction; controls() relies
        // on this size when it checks that every control lies inside it.
        QCOMPARE(form_->size(), QSize(609, 510));
        QCOMPARE(form_->font().pixelSize(), 10);
        QVERIFY(!form_->layout());
        const Qt::WindowFlags flags = form_->windowFlags();
        // Masking the flags leaves the window type, which must be a plain top-level window and not
        // a dialog or tool window.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");

        const QString label = QStringLiteral("QLabel"), button = QStringLiteral("QPushButton"),
                      edit = QStringLiteral("platform::LabeledEdit"),
                      radio = QStringLiteral("platform::RadioGroup"),
                      picture = QStringLiteral("platform::PictureControl"), form = QStringLiteral("Form1"),
                      p1 = QStringLiteral("Panel1"), p2 = QStringLiteral("Panel2");
        // The lambda defaults readOnly to false, so only the result edits on the two panels pass
        // true.
        auto row = [](const char* name, const QString& kind, const QString& parent, QRect r,
                      const QString& text,
                      bool ro = false) { QTest::newRow(name) << kind << parent << r << text << ro; };
        // Labels: the sizes are those of the design; a label sizes itself to its text.
        // clang-format off
        row("Label2", label, form, {16, 14, 368, 19}, QStringLiteral("Quellnova für vollgefüllte Rohrleitungen"));
        row("Label6", label, form, {16, 36, 133, 16}, QStringLiteral("nach Prandtl-Colebrook"));
        row("Label1", label, form, {467, 17, 114, 16}, QStringLiteral("info@velarix.example"));
        row("Label4", label, form, {16, 474, 76, 16}, QStringLiteral("Version 1.0.2"));
        row("Label5", label, form, {454, 186, 58, 14}, QStringLiteral("Ergebnisse"));
        row("Label3", label, form, {44, 245, 7, 19}, QStringLiteral("ζ"));
        row("Kreisrohr", picture, form, {26, 78, 110, 110}, QStringLiteral(":/pictures/kreisrohr.png"));
        row("RadioGroup1", radio, form, {181, 78, 202, 66}, QStringLiteral("Profilart"));
        row("Button1", button, form, {199, 458, 241, 32}, QStringLiteral("Berechnen"));
        row("RadioGroup2", radio, form, {446, 78, 149, 66}, QStringLiteral("Vorgabe"));
        row("Button2", button, form, {262, 218, 39, 22}, QStringLiteral("Hilfe"));
        row("Button3", button, form, {262, 244, 39, 22}, QStringLiteral("Hilfe"));
        row("GroupBox1", QStringLiteral("QGroupBox"), form, {181, 186, 130, 244}, QStringLiteral("Eingabewerte"));
        row("Button4", button, form, {454, 458, 109, 32}, QStringLiteral("Ende"));
        row("LabeledEdit1", edit, form, {191, 218, 68, 22}, {});
        row("LabeledEdit2", edit, form, {191, 244, 68, 22}, {});
        row("LabeledEdit3", edit, form, {191, 270, 110, 22}, {});
        row("LabeledEdit4", edit, form, {191, 296, 110, 22}, {});
        row("LabeledEdit5", edit, form, {191, 322, 110, 22}, {});
        row("LabeledEdit6", edit, form, {191, 348, 110, 22}, {});
        row("LabeledEdit7", edit, form, {191, 374, 110, 22}, {});
        row("LabeledEdit8", edit, form, {191, 400, 110, 22}, {});
        row("Panel1", QStringLiteral("platform::Panel"), form, {356, 213, 225, 52}, {});
        row("Panel2", QStringLiteral("platform::Panel"), form, {356, 266, 225, 164}, {});
        row("LabeledEdit9", edit, p1, {98, 5, 109, 22}, {}, true);
        row("LabeledEdit10", edit, p1, {98, 31, 80, 22}, {}, true);
        row("Label10", label, p1, {181, 34, 26, 14}, QStringLiteral("m³/s"));
        row("LabeledEdit11", edit, p2, {98, 4, 109, 22}, {}, true);
        row("LabeledEdit12", edit, p2, {98, 30, 109, 22}, {}, true);
        row("LabeledEdit13", edit, p2, {98, 56, 109, 22}, {}, true);
        row("LabeledEdit14", edit, p2, {98, 82, 109, 22}, {}, true);
        row("LabeledEdit15", edit, p2, {98, 108, 109, 22}, {}, true);
        row("LabeledEdit16", edit, p2, {98, 134, 109, 22}, {}, true);
        // clang-format on
    }

    void controls()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, readOnly);

        // Each row's tag is the control's objectName, so a renamed control fails here as a null
        // widget.
        QWidget* w = control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        // The expected kind is the class name from the meta-object, so a subclass of the expected
        // class is not accepted in its place.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
        QVERIFY(w->parentWidget());
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(shownText(w), text);
        // The form is never shown in this test, so visibility is checked relative to the form
        // rather than with isVisible().
        QVERIFY(w->isVisibleTo(form_.get()));
        QVERIFY(w->isEnabled());

        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label keeps its place and sizes itself to its text (the table's size is the
            // design's, measured in the classic face).
            QCOMPARE(label->pos(), geometry.topLeft());
            QCOMPARE(label->size(), label->sizeHint());
            // The label's font need not be the design's, so only its position is fixed; its size
            // must equal sizeHint, and its text must fit between row 0 and its last row.
            const auto [top, bottom] = inkRows(label);
            QVERIFY2(top >= 0 && bottom < label->height(),
                     qPrintable(
                         QStringLiteral("text rows %1..%2 of %3").arg(top).arg(bottom).arg(label->height())));
        } else {
            QCOMPARE(w->geometry(), geometry);
        }
        // At the stored size every control lies inside the client area.
        const QRect inWindow(w->mapTo(form_.get(), QPoint(0, 0)), w->size());
        // The control's top-left is mapped into form coordinates first, so a control on a panel is
        // checked against the form's rectangle and not the panel's.
        QVERIFY2(
            form_->rect().contains(inWindow),
            qPrintable(QStringLiteral("right %1, bottom %2").arg(inWindow.right()).arg(inWindow.bottom())));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QCOMPARE(e->isReadOnly(), readOnly);
            QCOMPARE(e->focusPolicy(), Qt::StrongFocus);
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            QVERIFY(!b->autoDefault());
            QVERIFY(!b->isDefault());
        }
        // QLabel is a QFrame too, so the kind string is also compared to keep this frame check to
        // panels.
        if (auto* panel = qobject_cast<QFrame*>(w); panel && kind == QLatin1String("platform::Panel")) {
            QCOMPARE(panel->frameShape(), QFrame::NoFrame);
            QCOMPARE(panel->frameWidth(), 0);
            QVERIFY(panel->autoFillBackground());
        }
    }

    // The window holds exactly the controls of the table above, and nothing else is a child of
    // the window or a panel (a labelled edit's caption is part of its edit).
    void noOtherControls()
    {
        // Captions are children of the edit's parent, not of the edit, so they are collected first
        // and left out of the comparison.
        QList<QWidget*> captions;
        for (platform::LabeledEdit* e : form_->findChildren<platform::LabeledEdit*>())
            captions << e->editLabel();
        QStringList names;
        // Only the form and the two panels are searched, each for direct children only, so the
        // sorted lists hold 33 names: 7 labels, 4 buttons, 16 edits and 6 containers.
        for (QWidget* p : {static_cast<QWidget*>(form_.get()), control(QStringLiteral("Panel1")),
                           control(QStringLiteral("Panel2"))}) {
            for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!captions.contains(w)) names << w->objectName();
        }
        QStringList expected;
        for (int i : {1, 2, 3, 4, 5, 6, 10}) expected << QStringLiteral("Label%1").arg(i);
        for (int i = 1; i <= 4; ++i) expected << QStringLiteral("Button%1").arg(i);
        for (int i = 1; i <= 16; ++i) expected << QStringLiteral("LabeledEdit%1").arg(i);
        expected << QStringLiteral("Kreisrohr") << QStringLiteral("RadioGroup1")
                 << QStringLiteral("RadioGroup2") << QStringLiteral("GroupBox1") << QStringLiteral("Panel1")
                 << QStringLiteral("Panel2");
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        // GroupBox1 contains no widgets; the fields drawn over it are children of the form, which
        // overlaps() then checks.
        QVERIFY(control(QStringLiteral("GroupBox1"))->findChildren<QWidget*>().isEmpty());
    }

    void radioGroups_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("RadioGroup1") << QStringList{QStringLiteral("Kreisprofil"),
                                                    QStringLiteral("Beliebiges (kompaktes) Profil")};
        QTest::newRow("RadioGroup2") << QStringList{QStringLiteral("Durchfluss Q"),
                                                    QStringLiteral("Sohlgefälle I")};
    }

    void radioGroups()
    {
        QFETCH(QStringList, items);
        auto* group = form_->findChild<platform::RadioGroup*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(group);
        QCOMPARE(group->items(), items);
        // The first item starts checked; the loop below also checks that no other item is checked.
        QCOMPARE(group->itemIndex(), 0);
        QCOMPARE(group->count(), items.size());
        for (int i = 0; i < group->count(); ++i) {
            QCOMPARE(group->button(i)->text(), items.at(i));
            QCOMPARE(group->button(i)->isChecked(), i == 0);
            QCOMPARE(group->button(i)->font().pixelSize(), 12);
            // One column: the items stand one below the other inside the group.
            QVERIFY(group->rect().contains(group->button(i)->geometry()));
            // Each item must start below the previous item's bottom row, so items in one row or
            // overlapping items fail.
            if (i > 0) QVERIFY(group->button(i)->y() > group->button(i - 1)->geometry().bottom());
        }
    }

    // The caption of every labelled edit: its text, and the rule that places it left of the
    // edit (15 px gap, centred vertically with the rounding of the classic library).
    void labelRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        // Caption pixel size defaults to 12; only the λ caption of LabeledEdit15 is 15 px.
        auto row = [](const char* name, const char* text, int px = 12) {
            QTest::newRow(name) << QString::fromUtf8(text) << px;
        };
        // clang-format off
        row("LabeledEdit1", "Rauheit ks  [mm]");
        row("LabeledEdit2", "Örtliche Verluste  [1]");
        row("LabeledEdit3", "Durchmesser D  [mm]");
        row("LabeledEdit4", "Querschnittsfläche A  [m²]");
        row("LabeledEdit5", "Umfang U  [m]");
        row("LabeledEdit6", "Durchfluss Q  [m³/s]");
        row("LabeledEdit7", "Sohlgefälle I  [%]");
        row("LabeledEdit8", "Rohrlänge L  [m]");
        row("LabeledEdit9", "v [m/s] =");
        row("LabeledEdit10", "Q  =");
        row("LabeledEdit11", "hv,r [m] =");
        row("LabeledEdit12", "hv,ö [m] =");
        row("LabeledEdit13", "hv,ges [m] =");
        row("LabeledEdit14", "Re =");
        row("LabeledEdit15", "λ =", 15);
        row("LabeledEdit16", "v²/2g [m] =");
        // clang-format on
    }

    void labelRule()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);

        platform::LabeledEdit* e = edit(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(e);
        QLabel* label = e->editLabel();
        QVERIFY(label);
        // The caption's name is derived from the edit's, which is what lets fonts_data() address
        // captions as "LabeledEditNLabel".
        QCOMPARE(label->objectName(), e->objectName() + QStringLiteral("Label"));
        QCOMPARE(label->parentWidget(), e->parentWidget());
        QCOMPARE(label->text(), text);
        QCOMPARE(e->labelText(), text);
        QCOMPARE(label->font().pixelSize(), pixelSize);
        // As wide as its text, one line of its font high plus the room kept for its ink.
        QCOMPARE(label->width(), label->sizeHint().width());
        const QMargins m = label->contentsMargins();
        // The height is one line of the caption's font plus its top and bottom margins, so a
        // margin set aside for accents on capitals adds to the height rather than cutting off ink.
        QCOMPARE(label->height(), QFontMetrics(label->font()).height() + m.top() + m.bottom());
        QVERIFY(label->isVisibleTo(form_.get()));

        auto checkRule = [&] {
            QCOMPARE(label->x() + label->width(), e->x() - 15);
            const int dy = e->height() - label->height();
            // Worked example: a caption 17 px high beside a 22 px edit gives dy = 5, floor(2.5) =
            // 2, so LabeledEdit1's caption sits at 218 + 2 = 220; for a caption taller than the
            // edit, dy = -3 gives floor(-1.5) = -2, where plain integer division would give -1.
            QCOMPARE(label->y(), e->y() + static_cast<int>(std::floor(dy / 2.0)));
        };
        checkRule();
        {
            // Nothing of the caption is cut off, accents on capitals included.
            const auto [top, bottom] = inkRows(label);
            QVERIFY2(top >= 0 && bottom < label->height(),
                     qPrintable(
                         QStringLiteral("text rows %1..%2 of %3").arg(top).arg(bottom).arg(label->height())));
        }

        // A caption that grows or shrinks keeps its right edge 15 px left of the edit.
        e->setLabelText(text + QStringLiteral(" und mehr"));
        // After the text changes the width follows the new sizeHint, so the left edge moves and
        // the right edge stays 15 px left of the edit.
        checkRule();
        e->setLabelText(QStringLiteral("x"));
        checkRule();
    }

    // Pixel sizes and colours of every text; "window" means the system's window-text colour.
    void fonts_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("color");
        // A default-constructed QColor is invalid; fonts() reads an invalid colour as the
        // application palette's colour for the role being checked.
        const QColor navy = QColor::fromRgb(kNavy), window;
        auto row = [](const char* name, int px, const QColor& c) { QTest::newRow(name) << px << c; };
        // clang-format off
        row("Form1", 10, window);
        row("Label2", 16, navy);
        row("Label6", 13, navy);
        row("Label1", 13, navy);
        row("Label4", 13, navy);
        row("Label5", 12, window);
        row("Label3", 15, window);
        row("RadioGroup1", 12, window);
        row("RadioGroup2", 12, window);
        row("Button1", 16, Qt::black);
        row("Button2", 12, window);
        row("Button3", 12, window);
        row("GroupBox1", 12, window);
        row("Button4", 16, window);
        row("Label10", 12, window);
        // clang-format on
        for (int i = 1; i <= 16; ++i) {
            const QByteArray name = "LabeledEdit" + QByteArray::number(i);
            row(name.constData(), 12, window);
            row((name + "Label").constData(), i == 15 ? 15 : 12, window);
        }
    }

    void fonts()
    {
        QFETCH(int, pixelSize);
        QFETCH(QColor, color);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // The form itself is not its own child, so its row is mapped to the form directly instead
        // of being looked up by name.
        QWidget* w = name == QLatin1String("Form1") ? form_.get() : control(name);
        QVERIFY(w);
        QCOMPARE(w->font().pixelSize(), pixelSize);
        // The two Greek signs (ζ, λ =) take a face that has Greek letters; Tahoma here has none.
        const bool greek = name == QLatin1String("Label3") || name == QLatin1String("LabeledEdit15Label");
        // The Greek texts fall back to whatever face has the glyphs, so only glyph coverage is
        // checked for them, not the family.
        if (greek) {
            QVERIFY(QFontMetrics(w->font()).inFont(QChar(0x03B6)));
            QVERIFY(QFontMetrics(w->font()).inFont(QChar(0x03BB)));
        } else {
            QCOMPARE(QFontInfo(w->font()).family(), family_);
        }
        // QFontInfo reports the font actually matched, so a face that cannot be drawn at the
        // requested pixel size fails here even when font() holds the right value.
        QCOMPARE(QFontInfo(w->font()).pixelSize(), pixelSize);

        // Buttons draw their text in ButtonText, and every other control in WindowText.
        const QPalette::ColorRole role =
            qobject_cast<QPushButton*>(w) ? QPalette::ButtonText : QPalette::WindowText;
        const QColor expected = color.isValid() ? color : QApplication::palette().color(role);
        QCOMPARE(w->palette().color(role), expected);
    }

    // The sign ζ stands just left of the caption "Örtliche Verluste  [1]" on the same row.
    void zetaSign()
    {
        QWidget* sign = control(QStringLiteral("Label3"));
        QLabel* caption = edit(QStringLiteral("LabeledEdit2"))->editLabel();
        // The sign must end at or before the caption's left edge, with a gap of at most 12 px, and
        // its row span must cover the caption's from top to bottom.
        QVERIFY(sign->x() + sign->width() <= caption->x());
        QVERIFY(caption->x() - (sign->x() + sign->width()) <= 12);
        QVERIFY(sign->geometry().bottom() >= caption->geometry().bottom());
        QVERIFY(sign->y() <= caption->y());
    }

    // The input fields and the "Hilfe" buttons lie on top of GroupBox1's frame.
    void overlaps()
    {
        // Button2, Button3 and edits 1 to 8 lie inside GroupBox1's rectangle, and childAt() at
        // their centres must return the control itself, so each of them is stacked above the group
        // box.
        QStringList onTop{QStringLiteral("Button2"), QStringLiteral("Button3")};
        for (int i = 1; i <= 8; ++i) onTop << QStringLiteral("LabeledEdit%1").arg(i);
        const QRect frame = control(QStringLiteral("GroupBox1"))->geometry();
        for (const QString& name : onTop) {
            QWidget* w = control(name);
            QVERIFY2(frame.contains(w->geometry()), qPrintable(name));
            QCOMPARE(focusName(form_->childAt(w->geometry().center())), name);
        }
        // The captions of the input fields end left of the frame.
        for (int i = 1; i <= 8; ++i) {
            QLabel* label = edit(QStringLiteral("LabeledEdit%1").arg(i))->editLabel();
            // The right edge is 176 = 191 - 15: each of these edits starts at x 191, and the 15 px
            // gap rule leaves the captions outside the frame that starts at x 181.
            QCOMPARE(label->x() + label->width(), 176);
        }
    }

    void initialFocus()
    {
        showAndActivate();
        // On showing, focus must land on the first item of RadioGroup1; its text is checked as
        // well, so a different button that happens to sit at index 0 also fails.
        QCOMPARE(focusName(QApplication::focusWidget()), QStringLiteral("RadioGroup1[0]"));
        QCOMPARE(QApplication::focusWidget()->property("text").toString(), QStringLiteral("Kreisprofil"));
        for (int i = 1; i <= 16; ++i) QVERIFY(edit(QStringLiteral("LabeledEdit%1").arg(i))->text().isEmpty());
        grabWindowTo(form_.get(), QStringLiteral("form1"));
    }

    // Tab from the focused item walks the tab order and wraps round; Shift+Tab walks it back.
    // Hidden and disabled controls are skipped.
    void tabOrder_data()
    {
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<int>("profileIndex");
        QTest::addColumn<QStringList>("order");

        // Each row first hides or disables controls, then selects a profile, and gives the focus
        // order expected afterwards.
        const QStringList design = designTabOrder();
        QTest::newRow("as created") << QStringList{} << QStringList{} << 0 << design;

        QStringList noPanel2 = design;
        // Hiding Panel2 drops the six result edits on it from the order.
        for (int i = 11; i <= 16; ++i) noPanel2.removeOne(QStringLiteral("LabeledEdit%1").arg(i));
        QTest::newRow("Panel2 hidden")
            << QStringList{QStringLiteral("Panel2")} << QStringList{} << 0 << noPanel2;

        QStringList skipped = design;
        for (const char* n : {"LabeledEdit3", "LabeledEdit7", "LabeledEdit10"})
            skipped.removeOne(QString::fromLatin1(n));
        QTest::newRow("field hidden, fields disabled")
            << QStringList{QStringLiteral("LabeledEdit10")}
            << QStringList{QStringLiteral("LabeledEdit3"), QStringLiteral("LabeledEdit7")} << 0 << skipped;

        QStringList second = design;
        // With the second profile selected, focus enters RadioGroup1 at its checked item, so only
        // the first entry changes.
        second[0] = QStringLiteral("RadioGroup1[1]");
        QTest::newRow("second profile selected") << QStringList{} << QStringList{} << 1 << second;
    }

    void tabOrder()
    {
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, disabled);
        QFETCH(int, profileIndex);
        QFETCH(QStringList, order);

        // Hiding, disabling and the profile choice all happen before showing, so the first focus
        // already reflects them.
        for (const QString& n : hidden) control(n)->hide();
        for (const QString& n : disabled) control(n)->setEnabled(false);
        form_->findChild<platform::RadioGroup*>(QStringLiteral("RadioGroup1"))->setItemIndex(profileIndex);
        showAndActivate();
        QCOMPARE(focusName(QApplication::focusWidget()), order.first());

        // Worked example: for order A, B, C, three Tabs give A, B, C, A, ending where they
        // started; Shift+Tab from A then gives A, C, B, A, which is what reversed is built as.
        QStringList forward{focusName(QApplication::focusWidget())};
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focusName(QApplication::focusWidget());
        }
        QCOMPARE(forward, order + QStringList{order.first()});

        QStringList backward{focusName(QApplication::focusWidget())};
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            backward << focusName(QApplication::focusWidget());
        }
        QStringList reversed{order.first()};
        for (qsizetype i = order.size() - 1; i >= 0; --i) reversed << order.at(i);
        QCOMPARE(backward, reversed);
    }

    // No default or cancel button: Enter and Escape in a field press nothing.
    void enterAndEscape_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        // Three fields times three keys give nine rows, named like "LabeledEdit1 Return";
        // LabeledEdit9 is a read-only field on Panel1.
        for (const char* field : {"LabeledEdit1", "LabeledEdit8", "LabeledEdit9"}) {
            for (auto [keyName, key] :
                 {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
                  std::pair{"Escape", Qt::Key_Escape}})
                QTest::addRow("%s %s", field, keyName) << QString::fromLatin1(field) << int(key);
        }
    }

    void enterAndEscape()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        showAndActivate();
        // A spy on each button's clicked signal; after the key, every count must still be zero.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int i = 1; i <= 4; ++i)
            spies.push_back(std::make_unique<QSignalSpy>(
                form_->findChild<QPushButton*>(QStringLiteral("Button%1").arg(i)),
                &QAbstractButton::clicked));
        platform::LabeledEdit* e = edit(field);
        // Focus is given with a tab reason, as when the user tabs into the field.
        e->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), e);
        QTest::keyClick(e, Qt::Key(key));
        // Events posted by the key press are processed before counting, so a click delivered later
        // would still be seen.
        QCoreApplication::processEvents();
        for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
        QVERIFY(form_->isVisible());
        // The field must still have focus, so the key also did not close the form or move focus
        // elsewhere.
        QCOMPARE(QApplication::focusWidget(), e);
    }

    // Enlarging keeps every control where it is and adds empty background; nothing scrolls.
    void enlarging()
    {
        showAndActivate();
        QList<QPair<QWidget*, QRect>> before;
        // Geometries of all descendants, captions and radio items included, are recorded before
        // the resize.
        for (QWidget* w : form_->findChildren<QWidget*>()) before.append({w, w->geometry()});
        form_->resize(1000, 800);
        QCoreApplication::processEvents();
        QCOMPARE(form_->size(), QSize(1000, 800));
        for (const auto& [w, r] : before) QCOMPARE(w->geometry(), r);
        QVERIFY(form_->findChildren<QAbstractScrollArea*>().isEmpty());
        // The point (800, 600) lies outside the original 609 x 510 area, so a null result means no
        // control stretched into the added space.
        QCOMPARE(form_->childAt(800, 600), nullptr);
    }

    // Hiding a panel hides the fields on it with their captions; hiding a field hides its
    // caption.
    void hidingContainers()
    {
        showAndActivate();
        // Panel2 holds the captions of its edits as well, so hiding it hides them along with the
        // edits.
        control(QStringLiteral("Panel2"))->hide();
        for (int i = 11; i <= 16; ++i) {
            platform::LabeledEdit* e = edit(QStringLiteral("LabeledEdit%1").arg(i));
            QVERIFY(!e->isVisible());
            QVERIFY(!e->editLabel()->isVisible());
        }
        // LabeledEdit10 is hidden on its own, which must also hide its caption but leave Label10
        // beside it and LabeledEdit9's caption visible.
        platform::LabeledEdit* q = edit(QStringLiteral("LabeledEdit10"));
        q->hide();
        QVERIFY(!q->editLabel()->isVisible());
        QVERIFY(control(QStringLiteral("Label10"))->isVisible());
        QVERIFY(edit(QStringLiteral("LabeledEdit9"))->editLabel()->isVisible());
    }
};

VELARIX_QTEST(Form1Test)
#include "form1_test.moc"
