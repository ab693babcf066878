// The parts the window "Bemessung" embeds, as the user meets them: the fittings picker with the
// values of the loss-coefficient pictures, the ks presets of the roughness picture, the capacity
// table against velarix-cli --table, and the report on the clipboard and as a PDF.

#include "ui/design/capacity_table.h"
#include "ui/design/fittings_picker.h"
#include "ui/design/report_pdf.h"
#include "ui/design/roughness_presets.h"

#include "design/catalogue.h"
#include "platform/picture_text.h"
#include "support/qt_test.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString q(const std::u16string& s)
{
    // Turns the UTF-16 strings of the design layer into QString so they compare directly with
    // widget text and the expected literals.
    return QString::fromStdU16String(s);
}

// Every number printed in a drawing: its table cells and its text, without footnote marks.
QSet<QString> numbersOf(const QString& svg)
{
    QSet<QString> out;
    // A number is an optional sign, either the Unicode minus or a hyphen, then digits, then an
    // optional comma part, so "−0,06" is taken whole and "0,03 … 0,1" yields "0,03" and "0,1"; it
    // is static so the pattern is compiled once.
    static const QRegularExpression number(QStringLiteral("[−-]?\\d+(,\\d+)?"));
    QString all = platform::pictureText(svg);
    for (const platform::PictureTable& t : platform::pictureTables(svg))
        for (const QStringList& row : t.rows) all += u'\n' + row.join(u'\n');
    // The set keeps each printed number once, however often the drawing repeats it.
    for (auto m = number.globalMatch(all); m.hasNext();) out.insert(m.next().captured());
    return out;
}

design::DesignReport sampleReport()
{
    // The report is built fresh on each call, so the clipboard test can compare what it copied
    // with a second report of the same content.
    design::DesignReport r;
    r.question = u"kleinster Durchmesser D mit hv,ges [m] ≤ 5";
    r.ks = {u"ks [mm]", u"0,1", u"mm", {}, {}};
    r.viscosity = {u"ν [m²/s]", u"1,31·10⁻⁶", u"m²/s", 1.31e-06, u"m²/s"};
    // Rows whose last two fields are empty carry only the shown text; rows that also hold a number
    // and a unit, such as D and v, are the ones the PDF prints with "(gespeichert …)".
    r.inputs = {
        {u"Q [l/s]", u"42", u"l/s", {}, {}}, {u"L [m]", u"1200", u"m", {}, {}}, {u"ζ", u"3", u"", {}, {}}};
    r.results = {{u"D [mm]", u"250", u"mm", 250, u"mm"},
                 {u"v [m/s]", u"0,86", u"m/s", 0.8556169749934773, u"m/s"}};
    r.messages = {u"Strömung turbulent"};
    return r;
}

QString pdfText(const QString& pdf, const QStringList& options = {})
{
    QProcess p;
    // The trailing "-" makes pdftotext write to standard output; if the program is missing or
    // fails, the output is empty and the caller's contains checks fail.
    p.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Each slot stands on its own: the pickers, tables and reports are built inside the slot, and only
// the clipboard is shared between the spreadsheet-copy and report-clipboard slots.
class DesignPartsTest : public QObject {
    Q_OBJECT

private slots:
    void fittingsComeFromThePictures()
    {
        const std::vector<design::Fitting> fittings = ui::fittingsFromPictures();
        const QStringList pages{QStringLiteral("Einlauf"),
                                QStringLiteral("Krümmer"),
                                QStringLiteral("Segmentkrümmer"),
                                QStringLiteral("Kniestück"),
                                QStringLiteral("Verengung/Erweiterung"),
                                QStringLiteral("Abzweig"),
                                QStringLiteral("Schieber")};
        // Parallel to pages by index; an entry may name several pictures separated by a space,
        // whose numbers are pooled, so a Krümmer ζ may come from either of its two drawings.
        const QStringList svgs{QStringLiteral("einlauf"),
                               QStringLiteral("kruemmer umlenkung"),
                               QStringLiteral("segmentkruemmer"),
                               QStringLiteral("kniestueck"),
                               QStringLiteral("verengung_erweiterung"),
                               QStringLiteral("abzweig"),
                               QStringLiteral("schieber")};
        // Every fitting has a ζ printed on its page, or the range or formula the user types it from.
        QSet<QString> seenPages;
        for (const design::Fitting& f : fittings) {
            const QString page = q(f.page);
            seenPages.insert(page);
            // Exactly one of ζ and hint is set: a fitting with both or with neither fails here.
            QVERIFY2(f.zeta.empty() != f.hint.empty(), qPrintable(page + u' ' + q(f.name)));
            // Auslauf has no picture in the lists and is checked at the end; a fitting with only a
            // hint has no single number to look for.
            if (page == QStringLiteral("Auslauf") || f.zeta.empty()) continue;
            const int i = pages.indexOf(page);
            QVERIFY2(i >= 0, qPrintable(page));
            QSet<QString> printed;
            for (const QString& svg : svgs[i].split(u' '))
                printed += numbersOf(QStringLiteral(":/pictures/") + svg + QStringLiteral(".svg"));
            // The ζ must appear as printed text, with its comma, e.g. "0,21" among the numbers of
            // the Krümmer pictures.
            QVERIFY2(printed.contains(q(f.zeta)), qPrintable(page + u' ' + q(f.name) + u' ' + q(f.zeta)));
        }
        // Set equality: every one of the seven pages yields a fitting, and no fitting names a page
        // outside them and Auslauf.
        QCOMPARE(seenPages, QSet<QString>(pages.begin(), pages.end()) << QStringLiteral("Auslauf"));
        QCOMPARE(q(fittings.back().name), QStringLiteral("Auslauf"));
        QCOMPARE(q(fittings.back().zeta), QStringLiteral("1"));

        // Rows of each kind of page, by name: a table cell, a labelled line, a range, a formula.
        struct Expected {
            const char16_t* page;
            const char16_t* name;
            const char16_t* zeta;
            const char16_t* hint;
        };
        // An empty string stands for "not set", so a table row expects an empty hint and a range
        // or formula row an empty ζ.
        const Expected expected[]{
            {u"Krümmer", u"rk = d, glattes Rohr, δ = 90°", u"0,21", u""},
            {u"Krümmer", u"rk = 10d, rau 90°", u"0,31", u""},
            {u"Krümmer", u"Scharfkantige Umlenkung um 90°, ohne Umlenkschaufeln, Knie 90° rau", u"1,27", u""},
            {u"Segmentkrümmer", u"ζ Crane, δ = 90°", u"0,98", u""},
            {u"Kniestück", u"ζ glatt, δ = 22,5°", u"0,10", u""},
            {u"Verengung/Erweiterung", u"Erweiterung, plötzlich, D1/D2 = 0,5", u"0,56", u""},
            {u"Abzweig", u"β = 45°, ζ3, Q2/Q1 = 0,2", u"−0,06", u""},
            {u"Schieber", u"Öffnung ½ offen", u"2,0", u""},
            {u"Einlauf", u"b) Scharfkantiger Einlauf, scharfkantig", u"0,5", u""},
            {u"Einlauf", u"a) Trompetenförmiger Einlauf", u"", u"0,03 … 0,1; (meist 0,03 … 0,05)"},
            {u"Einlauf", u"c) Schräger Einlauf, Winkel β", u"",
             u"0,57 + 0,30·cos β + 0,20·cos² β; gültig für β ≥ 20° (β = 90°: senkrecht)"},
        };
        for (const Expected& e : expected) {
            const auto f = std::find_if(fittings.begin(), fittings.end(), [&](const design::Fitting& x) {
                return x.page == e.page && x.name == e.name;
            });
            // The lookup must succeed before the iterator is dereferenced below.
            QVERIFY2(f != fittings.end(), qPrintable(QString::fromUtf16(e.name)));
            QCOMPARE(q(f->zeta), QString::fromUtf16(e.zeta));
            QCOMPARE(q(f->hint), QString::fromUtf16(e.hint));
        }
        // An expansion's ζ refers to the narrow pipe's velocity, as its picture says.
        const auto expansion = std::find_if(fittings.begin(), fittings.end(), [](const design::Fitting& x) {
            return x.name == u"Erweiterung, plötzlich, D1/D2 = 0,5";
        });
        QCOMPARE(q(expansion->note),
                 QStringLiteral("ζ bezogen auf v1, die Geschwindigkeit im engen Rohr D1."));
        // The weld counts of the mitre bends and the air-duct footnote are no coefficients.
        for (const design::Fitting& f : fittings) {
            QVERIFY(!q(f.name).contains(QStringLiteral("Rundnähte")));
            QVERIFY(q(f.zeta) != QStringLiteral("0,43"));
        }
    }

    // The pressure main of the table books, by keyboard alone: 6 bends, 2 gate valves, the
    // sharp inlet, the outlet. Σζ = 1,26 + 0,24 + 0,5 + 1, exactly 3.
    void pickerByKeyboard()
    {
        ui::FittingsPicker picker(u',');
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto* filter = picker.findChild<QLineEdit*>(QStringLiteral("FilterEdit"));
        auto* list = picker.findChild<QTableWidget*>(QStringLiteral("FittingsList"));
        auto* sum = picker.findChild<QLabel*>(QStringLiteral("SumLabel"));
        QVERIFY(filter && list && sum);
        // The dialog opens with the filter focused, so the user can type without reaching for the
        // mouse.
        QCOMPARE(QApplication::focusWidget(), filter);
        QCOMPARE(sum->text(), QStringLiteral("Σζ = 0"));
        auto accessibleName = [](QWidget* w) {
            // Reads the name a screen reader would announce, not the widget's own text.
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(accessibleName(filter), QStringLiteral("Suchen"));
        QCOMPARE(accessibleName(list), QStringLiteral("Formstücke"));
        QCOMPARE(accessibleName(sum), QStringLiteral("Σζ = 0"));

        // selectAll makes the typed words replace the previous filter; Down moves the focus into
        // the list onto the first match, whose column 1 must be the expected name before the keys
        // act on that row.
        auto choose = [&](const QString& words, const QString& name, const QList<int>& keys) {
            filter->setFocus();
            filter->selectAll();
            QTest::keyClicks(filter, words);
            QTest::keyClick(filter, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(list->item(list->currentRow(), 1)->text(), name);
            for (const int key : keys) QTest::keyClick(list, static_cast<Qt::Key>(key));
        };
        // A count typed: the digit starts the edit, Enter ends it (and does not close the dialog).
        choose(QStringLiteral("glatt 90°"), QStringLiteral("rk = d, glattes Rohr, δ = 90°"),
               {Qt::Key_6, Qt::Key_Return});
        // Enter ended only the count edit: 6 × 0,21 = 1,26 is now counted and the dialog is still
        // open.
        QVERIFY(picker.isVisible());
        // Plus adds one to the count and minus takes one away: three plus, one minus leaves 2, and
        // 2 × 0,12 = 0,24.
        choose(QStringLiteral("schieber"), QStringLiteral("Öffnung ganz offen"),
               {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus});
        choose(QStringLiteral("scharfkantig"), QStringLiteral("b) Scharfkantiger Einlauf, scharfkantig"),
               {Qt::Key_Plus});
        choose(QStringLiteral("auslauf"), QStringLiteral("Auslauf"), {Qt::Key_Plus});
        QCOMPARE(sum->text(), QStringLiteral("Σζ = 3"));
        QCOMPARE(accessibleName(sum), QStringLiteral("Σζ = 3"));  // heard as it changes

        // With no edit open, Return on the list accepts the dialog.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        // The sum 3 is printed without a decimal part.
        QCOMPARE(picker.zetaText(), QStringLiteral("3"));
        QStringList chosen;
        for (const design::FittingCount& c : picker.chosen())
            chosen << QString::number(c.count) + QStringLiteral(" × ") + q(c.fitting.name) +
                    QStringLiteral(": ") + q(c.zeta);
        // The choices come back in the order Einlauf, Krümmer, Schieber, Auslauf, not in the order
        // they were picked, each with its count and ζ.
        QCOMPARE(
            chosen,
            (QStringList{QStringLiteral("1 × b) Scharfkantiger Einlauf, scharfkantig: 0,5"),
                         QStringLiteral("6 × rk = d, glattes Rohr, δ = 90°: 0,21"),
                         QStringLiteral("2 × Öffnung ganz offen: 0,12"), QStringLiteral("1 × Auslauf: 1")}));
    }

    // A range gives no ζ: the choice has no sum until one is typed, and cannot be accepted.
    void pickerRangeNeedsTypedZeta()
    {
        // Built with a point as decimal separator, so sums print as "0.08" while ζ may still be
        // typed with a comma.
        ui::FittingsPicker picker(u'.');
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto* filter = picker.findChild<QLineEdit*>(QStringLiteral("FilterEdit"));
        auto* list = picker.findChild<QTableWidget*>(QStringLiteral("FittingsList"));
        auto* sum = picker.findChild<QLabel*>(QStringLiteral("SumLabel"));
        auto* accept = picker.findChild<QPushButton*>(QStringLiteral("AcceptButton"));
        QTest::keyClicks(filter, QStringLiteral("trompeten"));
        QTest::keyClick(filter, Qt::Key_Down);
        // Two presses set the count to 2 on a fitting that has only a range, so the sum label
        // names the fitting and its hint instead of a total.
        QTest::keyClick(list, Qt::Key_Plus);
        QTest::keyClick(list, Qt::Key_Plus);
        QCOMPARE(sum->text(),
                 QStringLiteral("Für „Einlauf, a) Trompetenförmiger Einlauf“ fehlt ζ (0,03 … 0,1; (meist "
                                "0,03 … 0,05))"));
        QVERIFY(!accept->isEnabled());
        // Return cannot accept while ζ is missing, and no ζ text is handed out.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(picker.isVisible());
        QCOMPARE(picker.zetaText(), QString());

        // Left moves the current cell one column over, onto the ζ cell of the same row.
        QTest::keyClick(list, Qt::Key_Left);
        QTest::keyClick(list, Qt::Key_0);  // starts the edit; the editor has the rest
        QVERIFY(QApplication::focusWidget() != list);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(",04"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // 2 × 0,04 = 0.08; QTRY waits because the edit is committed through event processing after
        // Return.
        QTRY_COMPARE(sum->text(), QStringLiteral("Σζ = 0.08"));
        QVERIFY(accept->isEnabled());
        // A count that is no whole number names the fitting.
        list->item(list->currentRow(), 3)->setText(QStringLiteral("2,5"));
        QCOMPARE(
            sum->text(),
            QStringLiteral("Anzahl für „Einlauf, a) Trompetenförmiger Einlauf“ ist keine ganze Zahl: „2,5“"));
        // An earlier choice comes back.
        picker.setChosen({{picker.fittings()[0], 3, u"0,05"}});
        QCOMPARE(sum->text(), QStringLiteral("Σζ = 0.15"));
        // The picker goes with an edit still open: the edit is committed as the dialog hides.
        list->setFocus();
        // The digit opens an editor that is still open when the picker is destroyed at the end of
        // the slot.
        QTest::keyClick(list, Qt::Key_7);
        QVERIFY(QApplication::focusWidget() != list);
    }

    void roughnessPresetsComeFromThePicture()
    {
        const std::vector<design::RoughnessPreset> presets = ui::roughnessPresetsFromPicture();
        const QSet<QString> printed = numbersOf(QStringLiteral(":/pictures/rauheiten.svg"));
        QStringList labels;
        for (const design::RoughnessPreset& p : presets) {
            // Each preset's ks must appear among the numbers printed in the roughness picture, so
            // no value is invented or mistyped.
            QVERIFY2(printed.contains(q(p.ks)), qPrintable(q(p.surface)));
            // Labels are rendered with a point, so a printed "0,2" appears as "0.2 mm"; a printed
            // range gives two presets marked (von) and (bis).
            labels << ui::presetLabel(p, u'.');
        }
        QVERIFY(labels.contains(QStringLiteral("Gusseisen – Rohr, neu (von): 0.2 mm")));
        QVERIFY(labels.contains(QStringLiteral("Gusseisen – Rohr, neu (bis): 0.6 mm")));
        QVERIFY(labels.contains(
            QStringLiteral("Kupfer, Messing, Stahl – Rohr, Zementmörtelauskleidung: 0.03 mm")));
        QVERIFY(labels.contains(QStringLiteral("Beton – Rohrleitung mit Stößen (Mittelwert) *: 2 mm")));
        QCOMPARE(labels.first(),
                 QStringLiteral("Kupfer, Messing, Stahl – Rohr, technisch glatt (von): 0.00135 mm"));
        for (const QString& l : labels)
            QVERIFY2(!l.contains(QStringLiteral("Sand oder Kies")), qPrintable(l));
        // The same preset yields its ks with a comma when asked for one, "0,00135".
        QCOMPARE(ui::presetKs(presets.front(), u','), QStringLiteral("0,00135"));
    }

    // The same cells as velarix-cli --table: laminar and plain cells, one above 1 m³/s (whole
    // litres), one that fails.
    void capacityTableAsTheCommandLine()
    {
        // Pipes of a catalogue between a few made to fail, to be laminar and to carry above 1 m³/s.
        const design::Catalogue* pe = design::findCatalogue(u"PE 100 SDR 11");
        // More than 20 pipes ensures the entries 10 to 12 taken below exist.
        QVERIFY(pe && pe->pipes.size() > 20);
        // Diameter 0 makes the computation divide by zero and diameter 5 gives laminar flow; both
        // produce the error messages checked at the end.
        std::vector<ui::CapacityPipe> pipes{{QStringLiteral("DN 0"), QStringLiteral("0")},
                                            {QStringLiteral("DN 5"), QStringLiteral("5")}};
        const std::vector<ui::CapacityPipe> catalogue = ui::capacityPipes(*pe, u'.');
        pipes.insert(pipes.end(), catalogue.begin() + 10, catalogue.begin() + 13);
        // With catalogue entries 10, 11 and 12 this makes six pipes: 0, 5, three from the
        // catalogue, and 2000, which carries more than 1 m³/s.
        pipes.push_back({QStringLiteral("DN 2000"), QStringLiteral("2000")});
        QStringList diameters;
        for (const ui::CapacityPipe& p : pipes) diameters << p.diameter;
        const QStringList slopes{QStringLiteral("0.5"), QStringLiteral("4"), QStringLiteral("12.5")};
        QProcess cli;
        // The environment starts empty, so only LC_ALL=C and the listed variables reach the
        // command line program, keeping its number format and messages fixed.
        QProcessEnvironment env;
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        for (const char* keep : {"PATH", "WINEPREFIX", "WINEDEBUG", "SystemRoot"})
            if (qEnvironmentVariableIsSet(keep))
                env.insert(QString::fromLatin1(keep), qEnvironmentVariable(keep));
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(VELARIX_CLI),
                  QStringList{QStringLiteral("--table"), QStringLiteral("--ks"), QStringLiteral("1.5"),
                              QStringLiteral("--diameters")}
                      << diameters << QStringLiteral("--slopes") << slopes << QStringLiteral("--slope-unit")
                      << QStringLiteral("permille") << QStringLiteral("--format") << QStringLiteral("tsv"));
        QVERIFY(cli.waitForFinished(120000));
        const QStringList lines =
            QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // One header line, then one line per diameter: 7 lines for the 6 pipes.
        QCOMPARE(lines.size(), 1 + diameters.size());

        ui::CapacityQuestion question;
        question.ks = QStringLiteral("1.5");
        question.pipes = pipes;
        question.slopes = slopes;
        question.slopePerMille = true;
        question.decimalSeparator = u'.';
        ui::CapacityTable table;
        table.setQuestion(question);
        QCOMPARE(table.pipeCount(), int(diameters.size()));
        QCOMPARE(table.slopeCount(), int(slopes.size()));
        for (int r = 0; r < diameters.size(); ++r) {
            // After the diameter, each slope has two cells, Q then v: slope c and kind k sit at 1
            // + 2c + k, so v at 4 ‰ is cells[4].
            const QStringList cells = lines[1 + r].split(u'\t');
            QCOMPARE(cells[0], diameters[r]);
            for (int c = 0; c < slopes.size(); ++c)
                for (int k = 0; k < 2; ++k) {
                    QString expected = cells[1 + 2 * c + k];
                    // The program writes "error" where the table shows "Fehler".
                    if (expected == QStringLiteral("error")) expected = QStringLiteral("Fehler");
                    QCOMPARE(table.cellText(r, c, k), expected);
                }
        }
        // Row 5 is DN 2000 at 12.5 ‰, column 0 is Q: above 1 m³/s it has no decimal part.
        QCOMPARE(table.cellText(5, 2, 0).contains(u'.'), false);  // above 1 m³/s: whole litres
        QCOMPARE(pipes[2].name, q(pe->pipes[10].name));
        QCOMPARE(pipes[2].diameter, q(pe->pipes[10].innerDiameter));
        // Asked with a comma, the catalogue's diameters differ from the point version only in the
        // separator.
        QCOMPARE(ui::capacityPipes(*pe, u',')[10].diameter, QString(pipes[2].diameter).replace(u'.', u','));
        // The failures come grouped per pipe: the three slopes of a pipe give one message with its
        // first and last cell.
        QCOMPARE(
            table.messages(),
            (QStringList{
                QStringLiteral("3 Zellen, von D 0 mm, I 0.5 ‰ bis D 0 mm, I 12.5 ‰: Floating point division "
                               "by zero."),
                QStringLiteral("3 Zellen, von D 5 mm, I 0.5 ‰ bis D 5 mm, I 12.5 ‰: Strömung laminar (Re "
                               "unter 2320): Prandtl-Colebrook gilt dort nicht")}));
    }

    void capacityTableCopiesForASpreadsheet()
    {
        ui::CapacityQuestion question;
        question.ks = QStringLiteral("0,1");
        // The second pipe has no name; its row still carries a diameter and results.
        question.pipes = {{QStringLiteral("PE 100 SDR 11 da 160"), QStringLiteral("130,8")},
                          {QStringLiteral(""), QStringLiteral("300")}};
        question.slopes = {QStringLiteral("0,5"), QStringLiteral("1")};
        question.decimalSeparator = u',';
        ui::CapacityTable table;
        table.setQuestion(question);
        const QString tsv = table.tabSeparated();
        // Without slopePerMille the header gives slopes in %, and every cell uses the comma
        // separator.
        const QStringList lines = tsv.split(u'\n');
        QCOMPARE(
            lines[0],
            QStringLiteral("Rohr\tD [mm]\tQ [l/s] bei I = 0,5 %\tv [m/s] bei I = 0,5 %\tQ [l/s] bei I = 1 "
                           "%\tv [m/s] bei I = 1 %"));
        QCOMPARE(lines[1].section(u'\t', 0, 1), QStringLiteral("PE 100 SDR 11 da 160\t130,8"));
        // The text ends with a line break, so splitting leaves an empty fourth element after the
        // header and two pipes.
        QCOMPARE(lines.size(), 4);  // two pipes and the final line end
        // Every result cell is a plain number with an optional comma part, with no unit and no
        // "Fehler", so a spreadsheet reads it as a number.
        for (const QString& line : lines.mid(1, 2))
            for (const QString& cell : line.split(u'\t').mid(2))
                QVERIFY2(QRegularExpression(QStringLiteral("^\\d+(,\\d+)?$")).match(cell).hasMatch(),
                         qPrintable(cell));
        QCOMPARE(lines[1].split(u'\t')[2], table.cellText(0, 0, 0));

        auto* cells = table.findChild<QTableWidget*>(QStringLiteral("CapacityCells"));
        cells->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(cells, Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C on the cells puts exactly the same text on the clipboard as tabSeparated.
        QCOMPARE(QApplication::clipboard()->text(), tsv);

        // Beyond the cell bound: nothing computed, and why.
        question.pipes.assign(ui::kMaxCapacityCells / 2 + 1, {QString(), QStringLiteral("100")});
        table.setQuestion(question);
        // Over the bound nothing is computed; the message gives the cell count and its factors.
        QCOMPARE(table.pipeCount(), 0);
        QCOMPARE(table.messages(),
                 QStringList{QStringLiteral("Die Tabelle hätte 100002 Zellen (50001 Rohre × 2 Gefälle), "
                                            "mehr als 100000")});
    }

    void reportOnTheClipboard()
    {
        ui::copyReport(sampleReport(), u',', QApplication::clipboard());
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        // The clipboard holds two forms at once: plain text for editors and tab-separated values
        // for spreadsheets, each matching the design layer's own rendering.
        QCOMPARE(data->text(), q(design::reportText(sampleReport(), u',')));
        QCOMPARE(data->data(QStringLiteral("text/tab-separated-values")),
                 q(design::reportTable(sampleReport(), u',')).toUtf8());
    }

    void reportAsOnePagePdf()
    {
        // Without the poppler tools the PDF cannot be read back, so the slot is skipped rather
        // than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bemessung.pdf"));
        QString error;
        QVERIFY2(ui::writeReportPdf(sampleReport(), u',', path, &error), qPrintable(error));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        info.waitForFinished(60000);
        // pdfinfo must report exactly one page.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))));
        const QString text = pdfText(path);
        // The law line is not a field of the report; the PDF writer adds it, while the other lines
        // come from the sample's fields.
        for (const char* line :
             {"Velarix Bemessung", "Gesetz: Prandtl-Colebrook, 3,71 / 2,51", "ks [mm] = 0,1", "Q [l/s] = 42",
              "L [m] = 1200", "D [mm] = 250 (gespeichert 250 mm)",
              "v [m/s] = 0,86 (gespeichert 0,8556169749934773 m/s)"})
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);

        // A long report still fits its one page, every line in it.
        design::DesignReport longReport = sampleReport();
        // Ninety fitting rows with counts 1 to 90 make the report far longer than the sample; the
        // ζ sum is set by hand rather than computed.
        for (int i = 1; i <= 90; ++i)
            longReport.fittings.push_back(
                {{u"Krümmer", u"rk = d, glattes Rohr, δ = 90°", u"0,21", u""}, i, u"0,21"});
        longReport.zetaSum = u"863,1";
        QVERIFY(ui::writeReportPdf(longReport, u',', path, &error));
        info.start(QStringLiteral("pdfinfo"), {path});
        info.waitForFinished(60000);
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))));
        const QString longText = pdfText(path);
        // The last fitting row and the closing message both appear, so nothing was cut off to keep
        // the single page.
        QVERIFY(longText.contains(QStringLiteral("90 × Krümmer")));
        QVERIFY(longText.contains(QStringLiteral("Strömung turbulent")));

        // A folder that does not exist: no file, and why.
        const QString missing = dir.filePath(QStringLiteral("fehlt/bemessung.pdf"));
        // Writing into a folder that does not exist must fail, with the reason in error.
        QVERIFY(!ui::writeReportPdf(sampleReport(), u',', missing, &error));
        // The message quotes the full path the user chose.
        QVERIFY2(error.startsWith(QStringLiteral("Die Datei „") + missing +
                                  QStringLiteral("“ lässt sich nicht schreiben")),
                 qPrintable(error));
        // A failed write must not leave a file behind.
        QVERIFY(!QFile::exists(missing));
    }
};

VELARIX_QTEST(DesignPartsTest)
#include "design_parts_test.moc"
