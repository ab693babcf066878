// The three windows as assistive technology reads them through QAccessible: the role, the name
// and (for the pictures) the description of each control a screen reader announces.

#include "ui/info/form2.h"
#include "ui/info/form3.h"
#include "ui/main/form1.h"

#include "platform/fonts.h"
#include "platform/picture_control.h"
#include "platform/radio_group.h"
#include "support/qt_test.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

// Registers the role enum as a meta-type so that QTest::addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(QAccessible::Role)

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form1_;
    // The three windows are built once in initTestCase and shared by every data row and test
    // function, so state one function leaves on a form is what the next one sees.
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;

    // "Form3/Image1", or "Form1/RadioGroup1[0]" for the first item of a radio group.
    QObject* find(const QString& path) const
    {
        // Splits at the first slash: "Form3/Image1" gives the window "Form3" and the name
        // "Image1".
        const QString window = path.section(u'/', 0, 0);
        QString name = path.section(u'/', 1);
        // Any window other than Form1 or Form2 falls through to Form3, so a mistyped window name
        // is searched for in Form3.
        QWidget* root = window == QLatin1StringView("Form1") ? static_cast<QWidget*>(form1_.get())
            : window == QLatin1StringView("Form2")           ? static_cast<QWidget*>(form2_.get())
                                                             : static_cast<QWidget*>(form3_.get());
        // Stays -1 when the path has no index, which makes the radio-group branch below return the
        // group widget itself.
        int item = -1;
        if (name.endsWith(u']')) {
            // For "RadioGroup1[1]" the text after "[" is "1]"; chopping the "]" leaves "1", so
            // item becomes 1 and name becomes "RadioGroup1".
            item = name.section(u'[', 1).chopped(1).toInt();
            name = name.section(u'[', 0, 0);
        }
        // Searches all descendants by object name and yields null when none matches, which
        // controls() catches with QVERIFY.
        QWidget* w = root->findChild<QWidget*>(name);
        // An index only selects a button when the widget found is a RadioGroup; on any other
        // widget the index is ignored and the widget itself is returned.
        if (auto* group = qobject_cast<platform::RadioGroup*>(w); group && item >= 0)
            return group->button(item);
        return w;
    }

private slots:
    void initTestCase()
    {
        // Tahoma is ensured before any form is constructed, so it is already available while the
        // forms build their controls.
        platform::ensureTahoma();
        form1_ = std::make_unique<TForm1>();
        form2_ = std::make_unique<TForm2>();
        form3_ = std::make_unique<TForm3>();
    }
    void cleanupTestCase()
    {
        // The forms are destroyed in reverse order of creation, still inside qExec and so while
        // the application object exists.
        form3_.reset();
        form2_.reset();
        form1_.reset();
    }

    // Each row's tag is the path that controls() hands to find(), so every tag must be unique and
    // must name an existing widget.
    void controls_data()
    {
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("descriptionStart");
        // The description defaults to empty, and an empty start matches any description, because
        // controls() compares only that many leading characters.
        auto row = [](const char* path, QAccessible::Role role, const char* name,
                      const char* description = "") {
            QTest::newRow(path) << role << QString::fromUtf8(name) << QString::fromUtf8(description);
        };
        using A = QAccessible;
        // clang-format off
        row("Form1/RadioGroup1", A::Grouping, "Profilart");
        row("Form1/RadioGroup1[0]", A::RadioButton, "Kreisprofil");
        row("Form1/RadioGroup1[1]", A::RadioButton, "Beliebiges (kompaktes) Profil");
        row("Form1/RadioGroup2[0]", A::RadioButton, "Durchfluss Q");
        row("Form1/RadioGroup2[1]", A::RadioButton, "Sohlgefälle I");
        row("Form1/Button1", A::Button, "Berechnen");
        row("Form1/Button2", A::Button, "Hilfe zur Rauheit ks");
        row("Form1/Button3", A::Button, "Hilfe zu den örtlichen Verlusten");
        row("Form1/Button4", A::Button, "Ende");
        row("Form1/LabeledEdit1", A::EditableText, "Rauheit ks  [mm]");
        row("Form1/LabeledEdit2", A::EditableText, "ζ Örtliche Verluste [1]");
        row("Form1/LabeledEdit6", A::EditableText, "Durchfluss Q  [m³/s]");
        row("Form1/LabeledEdit9", A::EditableText, "v [m/s]");
        row("Form1/LabeledEdit10", A::EditableText, "Q [m³/s]");
        row("Form1/LabeledEdit11", A::EditableText, "hv,r [m]");
        row("Form1/LabeledEdit12", A::EditableText, "hv,ö [m]");
        row("Form1/LabeledEdit13", A::EditableText, "hv,ges [m]");
        row("Form1/LabeledEdit14", A::EditableText, "Re");
        row("Form1/LabeledEdit15", A::EditableText, "λ [1]");
        row("Form1/LabeledEdit16", A::EditableText, "v²/2g [m]");
        row("Form1/Label3", A::StaticText, "ζ");
        // Panels, not the window role Qt gives a QFrame (a screen reader drops focus inside one).
        row("Form1/Panel1", A::Pane, "");
        row("Form1/Panel2", A::Pane, "");
        // A graphic with a name but no expected description, so any description it has passes.
        row("Form1/Kreisrohr", A::Graphic, "Kreisprofil: Rohrquerschnitt mit dem Durchmesser D, mit Wasser gefüllt");
        // Checked only as a prefix: these lines, up to and including the trailing newline, must be
        // the exact start of the picture's description.
        row("Form2/Image1", A::Graphic, "Tabelle: Absolute Rauheiten k technischer Oberflächen",
            R"(Werkstoff; Art, Form und Beschaffenheit der Oberfläche
k in mm
von; bis
Kupfer, Messing, Stahl; Rohr, technisch glatt; 0,00135; 0,00152
Rohr, aus Blech geschweißt, neu; 0,04; 0,1
)");
        // The page control and its pages are containers, named; the tabs are the tab bar's.
        row("Form3/PageControl1", A::Client, "Örtliche Verluste");
        row("Form3/TabSheet1", A::Client, "Einlauf");
        row("Form3/TabSheet7", A::Client, "Krümmer");
        row("Form3/TabSheet2", A::Client, "Segmentkrümmer");
        row("Form3/TabSheet3", A::Client, "Kniestück");
        row("Form3/TabSheet4", A::Client, "Verengung/Erweiterung");
        row("Form3/TabSheet5", A::Client, "Abzweig");
        row("Form3/TabSheet6", A::Client, "Schieber");
        // This description is checked here, while tables() expects the same picture to expose no
        // table child.
        row("Form3/Image1", A::Graphic, "Einlauf: Verlustbeiwerte ζe",
            R"(Einlaufverluste ζe
a) Trompetenförmiger Einlauf
ζe = 0,03 … 0,1
)");
        row("Form3/Image2", A::Graphic, "Krümmer: Verlustbeiwerte ζ",
            R"(Krümmer: Verlustbeiwerte ζ
rk
glattes Rohr, δ =; rau
15°; 22,5°; 45°; 60°; 90°; 90°
d; 0,04; 0,05; 0,11; 0,14; 0,21; 0,51
)");
        row("Form3/Image8", A::Graphic, "Scharfkantige Umlenkung um 90°: Verlustbeiwerte ζ",
            R"(Scharfkantige Umlenkung um 90°
ohne Umlenkschaufeln
ζ = 1,1 … 1,3
)");
        row("Form3/Image3", A::Graphic, "Segmentkrümmer: Verlustbeiwerte ζ",
            R"(Segmentkrümmer: Verlustbeiwerte ζ
δ; 15°; 22,5°; 30°; 45°; 60°; 75°; 90°
)");
        row("Form3/Image4", A::Graphic, "Kniestück: Verlustbeiwerte ζ",
            R"(Kniestück: Verlustbeiwerte ζ (Krümmungsradius rk = 0)
δ; 22,5°; 30°; 45°; 60°; 90°
ζ glatt; 0,10 1); 0,13; 0,31 1); 0,47; 1,13
)");
        row("Form3/Image5", A::Graphic, "Verengung und Erweiterung: Verlustbeiwerte ζ",
            R"(Verengung
D2/D1; 0,2; 0,3; 0,4; 0,5; 0,6; 0,7; 0,8; 0,9
)");
        // This prefix ends inside a row, right after the first value of the β = 45° line, with no
        // closing newline, so anything may follow it.
        row("Form3/Image6", A::Graphic, "Abzweig: Verlustbeiwerte ζ",
            R"(Abzweig
Q2/Q1; 0,0 1); 0,2; 0,4; 0,6; 0,8; 1,0
β = 90°; ζ2; 1,00; 0,88; 0,89; 0,95; 1,10; 1,30
ζ3; 0,00; −0,08; −0,05; 0,07; 0,21; 0,35
β = 45°; ζ2; 1,00; 0,68)");
        row("Form3/Image7", A::Graphic, "Absperrschieber: Verlustbeiwerte ζ",
            R"(Absperrschieber: Verlustbeiwerte ζ
Öffnung; ganz offen; ¾ offen; ½ offen; ¼ offen
)");
        // clang-format on
    }

    void controls()
    {
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, descriptionStart);
        // The data tag doubles as the lookup path, so the row's name in controls_data() is exactly
        // what find() resolves.
        QObject* object = find(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(object);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // Only descriptionStart.size() leading characters are compared, which lets a row check the
        // beginning of a long description.
        QCOMPARE(iface->text(QAccessible::Description).left(descriptionStart.size()), descriptionStart);
        // Nothing of it shows: no tooltip, and the visible text stays the layout's.
        if (auto* w = qobject_cast<QWidget*>(object)) QVERIFY(w->toolTip().isEmpty());
        // Limited to rows with the Button role, so radio buttons, also QAbstractButtons, are
        // skipped; a button's accessible name may extend its caption but must begin with it.
        if (auto* button = qobject_cast<QAbstractButton*>(object); button && role == QAccessible::Button)
            QVERIFY(name.startsWith(button->text()));
    }

    // The tabs of the page control, as a screen reader lists them, carry the pages' captions.
    void pageTabs()
    {
        auto* pages = form3_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(pages->tabBar());
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QStringList tabs;
        // The bar's children mix tabs and other elements; only PageTab children are collected, in
        // child order, which must match the order of the pages.
        for (int i = 0; i < bar->childCount(); ++i)
            if (bar->child(i)->role() == QAccessible::PageTab) tabs << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(tabs,
                 (QStringList{QStringLiteral("Einlauf"), QStringLiteral("Krümmer"),
                              QStringLiteral("Segmentkrümmer"), QStringLiteral("Kniestück"),
                              QStringLiteral("Verengung/Erweiterung"), QStringLiteral("Abzweig"),
                              QStringLiteral("Schieber")}));
        // Each page's own accessible name must equal its tab's text, so the container and its tab
        // announce the same caption.
        for (int i = 0; i < pages->count(); ++i)
            QCOMPARE(QAccessible::queryAccessibleInterface(pages->widget(i))->text(QAccessible::Name),
                     pages->tabText(i));
        // Its scroll buttons, hidden as they are, are named in German as well.
        QStringList buttons;
        // Every child of the bar that is not a tab is collected here, and exactly two are
        // expected, left before right.
        for (int i = 0; i < bar->childCount(); ++i)
            if (bar->child(i)->role() != QAccessible::PageTab)
                buttons << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(
            buttons,
            (QStringList{QStringLiteral("Nach links blättern"), QStringLiteral("Nach rechts blättern")}));
    }

    // The tables of the reference pictures, cell by cell with their headings: what a screen
    // reader walks with the arrow keys, and what the keys do.
    void tables()
    {
        auto* picture = form2_->findChild<platform::PictureControl*>(QStringLiteral("Image1"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picture);
        // The Form2 picture exposes exactly one child, the table, and that table's parent must
        // lead back to the picture's own interface.
        QCOMPARE(iface->childCount(), 1);
        QAccessibleInterface* table = iface->child(0);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->parent(), iface);
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->columnCount(), 4);
        // A missing interface reads as "(none)", so a null cell shows up as a failed comparison
        // instead of crashing.
        auto text = [](QAccessibleInterface* i) {
            return i ? i->text(QAccessible::Name) : QStringLiteral("(none)");
        };
        auto headings = [&](const QList<QAccessibleInterface*>& list) {
            QStringList out;
            for (QAccessibleInterface* i : list) out << text(i);
            return out;
        };
        // Row 0 holds the first data line, not the headings: headings are reached only through the
        // cell interfaces below.
        const QStringList firstRow{text(cells->cellAt(0, 0)), text(cells->cellAt(0, 1)),
                                   text(cells->cellAt(0, 2)), text(cells->cellAt(0, 3))};
        QCOMPARE(
            firstRow,
            (QStringList{QStringLiteral("Kupfer, Messing, Stahl"), QStringLiteral("Rohr, technisch glatt"),
                         QStringLiteral("0,00135"), QStringLiteral("0,00152")}));
        QAccessibleInterface* cell = cells->cellAt(1, 3);
        QCOMPARE(cell->role(), QAccessible::Cell);
        // Children are numbered row by row, so cell (1, 3) of a four-column table is child 1 × 4 +
        // 3 = 7, and child 7 must map back to the same cell.
        QCOMPARE(table->indexOfChild(cell), 7);
        QCOMPARE(table->child(7), cell);
        QAccessibleTableCellInterface* c = cell->tableCellInterface();
        QCOMPARE(QList<int>({c->rowIndex(), c->columnIndex()}), QList<int>({1, 3}));
        // The column heading joins the heading levels above column 3, "k in mm" and "bis", with a
        // single space.
        QCOMPARE(headings(c->columnHeaderCells()), QStringList{QStringLiteral("k in mm bis")});
        QCOMPARE(headings(c->rowHeaderCells()), QStringList{QStringLiteral("Kupfer, Messing, Stahl")});
        // A value across both columns of k stands under "von".
        QCOMPARE(text(cells->cellAt(6, 2)), QStringLiteral("0,03"));
        // The "bis" cell of that row reads empty rather than repeating the value.
        QCOMPARE(text(cells->cellAt(6, 3)), QString());

        // Two tables on one page, one after the other; a page without a table has none.
        auto* both = form3_->findChild<platform::PictureControl*>(QStringLiteral("Image5"));
        // Image5 holds two tables as two children, the first for Verengung and the second for
        // Erweiterung.
        QCOMPARE(QAccessible::queryAccessibleInterface(both)->childCount(), 2);
        auto* inlets = form3_->findChild<platform::PictureControl*>(QStringLiteral("Image1"));
        QCOMPARE(QAccessible::queryAccessibleInterface(inlets)->childCount(), 0);
        // Each of the two named by its own heading.
        QCOMPARE(headings({QAccessible::queryAccessibleInterface(both)->child(0),
                           QAccessible::queryAccessibleInterface(both)->child(1)}),
                 (QStringList{QStringLiteral("Verengung"), QStringLiteral("Erweiterung")}));
        // Abzweig: Q2/Q1 over the columns of β and ζ, each β heading its rows ζ2 and ζ3.
        auto* branch = form3_->findChild<platform::PictureControl*>(QStringLiteral("Image6"));
        // Abzweig is one table of 4 rows and 8 columns: two leading columns and then the six Q2/Q1
        // values of the description's first row.
        QCOMPARE(QAccessible::queryAccessibleInterface(branch)->childCount(), 1);
        QAccessibleTableInterface* branchCells =
            QAccessible::queryAccessibleInterface(branch)->child(0)->tableInterface();
        QCOMPARE(QList<int>({branchCells->rowCount(), branchCells->columnCount()}), QList<int>({4, 8}));
        QStringList rowHeads, firstColumn;
        // For each row, the row heading of its first value (column 2) and the texts of columns 1
        // and 2 joined by a space are collected.
        for (int r = 0; r < 4; ++r) {
            const QAccessibleTableCellInterface* value = branchCells->cellAt(r, 2)->tableCellInterface();
            rowHeads << headings(value->rowHeaderCells());
            firstColumn << text(branchCells->cellAt(r, 1)) + u' ' + text(branchCells->cellAt(r, 2));
        }
        // Rows 0 and 1 share β = 90° and rows 2 and 3 share β = 45°, so each β heading spans two
        // rows.
        QCOMPARE(rowHeads,
                 (QStringList{QStringLiteral("β = 90°"), QStringLiteral("β = 90°"), QStringLiteral("β = 45°"),
                              QStringLiteral("β = 45°")}));
        QCOMPARE(firstColumn,
                 (QStringList{QStringLiteral("ζ2 1,00"), QStringLiteral("ζ3 0,00"), QStringLiteral("ζ2 1,00"),
                              QStringLiteral("ζ3 0,00")}));
        // Column 1, the ζ labels, stands under "Q2/Q1", while column 2 stands under its own first
        // value "0,0 1)".
        QCOMPARE(headings(branchCells->cellAt(1, 1)->tableCellInterface()->columnHeaderCells()),
                 QStringList{QStringLiteral("Q2/Q1")});
        QCOMPARE(headings(branchCells->cellAt(1, 2)->tableCellInterface()->columnHeaderCells()),
                 QStringList{QStringLiteral("0,0 1)")});

        // The arrow keys: the first reads the first cell, Down from a last row goes on into the
        // next table, End and Home go to the ends of the row.
        form3_->show();
        auto* pages = form3_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        // The page holding Image5 is made current so that the picture is shown before it takes
        // focus and keys.
        pages->setCurrentWidget(both->parentWidget());
        // Fails the test if the window never becomes active, so focus and keys are sent only to an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(form3_.get()));
        both->setFocus(Qt::TabFocusReason);
        // Focus alone selects no cell: currentCell() stays empty until the first arrow key.
        QCOMPARE(both->currentCell(), QList<int>());
        const int contractionRows =
            QAccessible::queryAccessibleInterface(both)->child(0)->tableInterface()->rowCount();
        // A key and the cell expected after it, as {table, row, column}.
        struct Step {
            Qt::Key key;
            QList<int> cell;
        };
        // From no cell, Down enters table 0 at row 0, column 0; Right moves to column 1; End jumps
        // to column 8, the last, where Right stays put; Home returns to column 0, where Left and
        // Up stay put.
        const Step steps[] = {{Qt::Key_Down, {0, 0, 0}}, {Qt::Key_Right, {0, 0, 1}},
                              {Qt::Key_End, {0, 0, 8}},  {Qt::Key_Right, {0, 0, 8}},
                              {Qt::Key_Home, {0, 0, 0}}, {Qt::Key_Left, {0, 0, 0}},
                              {Qt::Key_Up, {0, 0, 0}}};
        for (const Step& step : steps) {
            QTest::keyClick(both, step.key);
            QCOMPARE(both->currentCell(), step.cell);
        }
        // Starting at row 0, one Down per row of the contraction table passes its last row and
        // lands on row 0, column 0 of table 1.
        for (int i = 0; i < contractionRows; ++i) QTest::keyClick(both, Qt::Key_Down);
        QCOMPARE(both->currentCell(), (QList<int>{1, 0, 0}));
        // Up from the first row of table 1 goes back to the last row of table 0, still in column
        // 0.
        QTest::keyClick(both, Qt::Key_Up);
        QCOMPARE(both->currentCell(), (QList<int>{0, contractionRows - 1, 0}));
        // Hidden again so the shared form is left as initTestCase created it.
        form3_->hide();
    }

    // The radio items report whether they are checked, and follow the selection.
    void radioItemsCheckedState()
    {
        auto* group = form1_->findChild<platform::RadioGroup*>(QStringLiteral("RadioGroup2"));
        QVERIFY(group);
        // Checkable, and checked as the item is selected.
        auto checked = [&](int i) {
            const QAccessible::State s = QAccessible::queryAccessibleInterface(group->button(i))->state();
            return s.checkable ? int(s.checked) : -1;
        };
        group->setItemIndex(0);
        QCOMPARE(QList<int>({checked(0), checked(1)}), QList<int>({1, 0}));
        group->setItemIndex(1);
        QCOMPARE(QList<int>({checked(0), checked(1)}), QList<int>({0, 1}));
        // Index -1 selects no item, so both report unchecked while staying checkable.
        group->setItemIndex(-1);
        QCOMPARE(QList<int>({checked(0), checked(1)}), QList<int>({0, 0}));
        // Leaves the shared form with the first item selected rather than none.
        group->setItemIndex(0);
    }
};

// Runs this class in a plain QApplication through the shared Qt test main.
VELARIX_QTEST(AccessibilityTest)
#include "accessibility_test.moc"
