// The window "Bemessung" as the user drives it, in the program's own frame: each question with
// its answer, neighbour and warnings, and the same answer taken over into the main window and
// calculated there; the German messages that name a field; Enter; the fittings picker; the
// report on the clipboard and as PDF; the capacity table; and how the window is opened.
//
// Every test builds the windows as the program does (Forms) in a locale with the decimal
// comma, opens "Bemessung" as Ctrl+B does, and destroys the windows again with their owner.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/frame.h"
#include "calc/format_settings.h"
#include "design/catalogue.h"
#include "platform/labeled_edit.h"
#include "platform/radio_group.h"
#include "platform/style_manager.h"
#include "platform/system_menu.h"
#include "support/frame_application.h"
#include "support/keys.h"
#include "support/modal_dialogs.h"
#include "support/qt_test.h"
#include "ui/design/capacity_table.h"
#include "ui/design/design_window.h"
#include "ui/design/fittings_picker.h"
#include "ui/main/form1.h"

namespace {

using support::ModalWatcher;
using support::typeKeys;

// The result fields of the main window and the fields of "Bemessung" that show the same result.
struct SameResult {
    const char* form1;
    const char* form4;
};
constexpr SameResult kFlowResults[] = {{"LabeledEdit9", "LabeledEdit13"},  {"LabeledEdit11", "LabeledEdit18"},
                                       {"LabeledEdit12", "LabeledEdit19"}, {"LabeledEdit13", "LabeledEdit20"},
                                       {"LabeledEdit14", "LabeledEdit15"}, {"LabeledEdit15", "LabeledEdit16"},
                                       {"LabeledEdit16", "LabeledEdit17"}};
constexpr SameResult kSlopeResults[] = {{"LabeledEdit9", "LabeledEdit13"},
                                        {"LabeledEdit10", "LabeledEdit14"}};

}  // namespace

class DesignWindowTest : public QObject {
    Q_OBJECT

    std::optional<app::Forms> forms_;
    std::unique_ptr<ModalWatcher> watcher_;
    char16_t savedSeparator_ = u'.';

    TForm4* form4() const { return forms_->Form4.get(); }

    bool start()
    {
        calc::FormatSettings.DecimalSeparator = u',';
        forms_.emplace(*static_cast<app::TApplication*>(qApp));
        forms_->Form1->show();
        forms_->Form1->activateWindow();
        if (!QTest::qWaitForWindowActive(forms_->Form1.get())) return false;
        forms_->showDesignWindow();
        return QTest::qWaitFor([this] { return form4() && QApplication::activeWindow() == form4(); });
    }

    template <class T> T* control(QWidget* window, const QString& name) const
    {
        T* c = window->findChild<T*>(name);
        if (!c) qFatal("%s has no control %s", qPrintable(window->objectName()), qPrintable(name));
        return c;
    }
    platform::LabeledEdit* edit(const QString& name) const
    {
        return control<platform::LabeledEdit>(form4(), name);
    }
    QString text(const QString& name) const { return edit(name)->text(); }
    void press(QWidget* window, const char* button)
    {
        QPushButton* b = control<QPushButton>(window, QString::fromLatin1(button));
        QVERIFY2(b->isEnabled(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // One step: a radio item clicked ("RadioGroup1:2", the third item), a box's item chosen by
    // its text ("ComboBox3:m³/s"), or keys typed into a field ("LabeledEdit3=100", clicked first;
    // "_" types the decimal point, which the key filter turns into the comma).
    void apply(const QString& step)
    {
        if (const qsizetype colon = step.indexOf(u':'); colon > 0 && step.indexOf(u'=') < 0) {
            const QString name = step.left(colon), value = step.mid(colon + 1);
            if (name.startsWith(QLatin1String("RadioGroup"))) {
                QRadioButton* b = control<platform::RadioGroup>(form4(), name)->button(value.toInt());
                QVERIFY2(b && b->isEnabled(), qPrintable(step));
                QStyleOptionButton opt;
                opt.initFrom(b);
                QTest::mouseClick(
                    b, Qt::LeftButton, Qt::NoModifier,
                    b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b).center());
            } else {
                auto* box = control<QComboBox>(form4(), name);
                const int index = box->findText(value);
                QVERIFY2(index >= 0 && box->isEnabled(), qPrintable(step));
                box->setCurrentIndex(index);
                emit box->activated(index);
            }
            return;
        }
        const qsizetype eq = step.indexOf(u'=');
        platform::LabeledEdit* e = edit(step.left(eq));
        QVERIFY2(e->isEnabled(), qPrintable(step));
        QTest::mouseClick(e, Qt::LeftButton);
        typeKeys(e, QStringLiteral("{End}") + QString(step.mid(eq + 1)).replace(u'_', u'.'));
    }
    void applyAll(const QStringList& steps)
    {
        for (const QString& s : steps) {
            apply(s);
            if (QTest::currentTestFailed()) return;
        }
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void fieldMessages_data();
    void fieldMessages();
    void takeOverNeedsTheMainWindowsViscosity();
    void enterCalculates();
    void catalogueSearch();
    void fittingsPicker();
    void copyAndPdf();
    void capacityTable();
    void openedByCtrlB();
    void openedBySystemMenu();
    void commandLine_data();
    void commandLine();
};

void DesignWindowTest::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(platform::StyleManager::TrySetStyle(QStringLiteral("Iceberg Classico"), false));
}

void DesignWindowTest::init()
{
    savedSeparator_ = calc::FormatSettings.DecimalSeparator;
    watcher_ = std::make_unique<ModalWatcher>();
    QVERIFY(start());
}

void DesignWindowTest::cleanup()
{
    forms_.reset();
    calc::FormatSettings.DecimalSeparator = savedSeparator_;
    const int unexpected = watcher_->unexpected;
    watcher_.reset();
    QCOMPARE(unexpected, 0);
}

// Each question: the answer's fields as the window shows them and the start of its messages;
// then "Übernehmen" gives the main window the answer's texts and modes, and "Berechnen" there
// shows the same result texts.
void DesignWindowTest::answers_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QStringList>("form1Inputs");

    QTest::newRow("smallest DN for a head loss, Q in l/s")
        << QStringList{"LabeledEdit1=0_1", "LabeledEdit2=5", "LabeledEdit6=25", "LabeledEdit8=1000",
                       "LabeledEdit10=5"}
        << QStringList{"LabeledEdit11=DN 200, D [mm] = 200",
                       "LabeledEdit12=DN 150, D [mm] = 150: hv,ges [m] = 14,0878318494487 > 5",
                       "LabeledEdit13=0,8",
                       "LabeledEdit18=3,2",
                       "LabeledEdit19=0,16",
                       "LabeledEdit20=3,36",
                       "LabeledEdit15=121492",
                       "LabeledEdit16=0,02",
                       "LabeledEdit17=0,03",
                       "LabeledEdit21="}
        << QStringLiteral("Strömung turbulent.")
        << QStringList{"1", "1", "0,1", "5", "200", "", "", "0,025", "", "1000"};
    QTest::newRow("smallest slope in per mille for 60 l/s")
        << QStringList{"RadioGroup1:1", "LabeledEdit1=1_5", "LabeledEdit3=300", "LabeledEdit6=60"}
        << QStringList{"LabeledEdit11=I [‰] = 3,775 (0,3775 %)",
                       "LabeledEdit12=I [‰] = 3,774 (0,3774 %): Q [m³/s] = 0,0599944895284394 < 0,060",
                       "LabeledEdit13=0,849", "LabeledEdit21=100"}
        << QStringLiteral("Strömung turbulent.")
        << QStringList{"1", "2", "1,5", "", "300", "", "", "", "0,3775", ""};
    QTest::newRow("largest flow for an available head")
        << QStringList{"RadioGroup1:2",     "LabeledEdit1=1_5", "LabeledEdit2=1_5",
                       "LabeledEdit3=1000", "LabeledEdit8=30",  "LabeledEdit10=0_5"}
        << QStringList{"LabeledEdit11=Q [l/s] = 1675,47 (1,67547 m³/s)",
                       "LabeledEdit12=Q [l/s] = 1675,48 (1,67548 m³/s): hv,ges [m] = 0,500003632166378 > 0,5",
                       "LabeledEdit13=2,13", "LabeledEdit20=0,5", "LabeledEdit15=1628454"}
        << QStringLiteral("Strömung turbulent.")
        << QStringList{"1", "1", "1,5", "1,5", "1000", "", "", "1,67547", "", "30"};
    QTest::newRow("sewer: smallest DN that carries 85 l/s at 4 per mille")
        << QStringList{"RadioGroup3:1", "LabeledEdit1=1_5", "LabeledEdit7=4", "LabeledEdit6=85"}
        << QStringList{"LabeledEdit11=DN 350, D [mm] = 350",
                       "LabeledEdit12=DN 300, D [mm] = 300: Q [m³/s] = 0,0617786905046182 < 0,085",
                       "LabeledEdit13=0,967", "LabeledEdit14=93,01", "LabeledEdit21=91,4"}
        << QStringLiteral("Strömung turbulent.")
        << QStringList{"1", "2", "1,5", "", "350", "", "", "", "0,4", ""};
    QTest::newRow("plain calculation: the main window's worked example")
        << QStringList{"RadioGroup1:3",    "ComboBox3:m³/s",    "LabeledEdit1=0_1", "LabeledEdit2=2",
                       "LabeledEdit3=100", "LabeledEdit6=0_01", "LabeledEdit8=100"}
        << QStringList{"LabeledEdit11=Nachrechnung", "LabeledEdit13=1,27", "LabeledEdit18=1,84",
                       "LabeledEdit19=0,17",         "LabeledEdit20=2",    "LabeledEdit15=97194",
                       "LabeledEdit16=0,022",        "LabeledEdit17=0,08"}
        << QStringLiteral("Strömung turbulent.")
        << QStringList{"1", "1", "0,1", "2", "100", "", "", "0,01", "", "100"};
    QTest::newRow("plain calculation, slope in percent, compact profile")
        << QStringList{"RadioGroup1:3",    "RadioGroup2:1",         "RadioGroup3:1",         "ComboBox4:%",
                       "LabeledEdit1=0_1", "LabeledEdit4=0_007854", "LabeledEdit5=0_314159", "LabeledEdit7=1"}
        << QStringList{"LabeledEdit14=7,25", "LabeledEdit21="} << QStringLiteral("Strömung turbulent.")
        << QStringList{"2", "2", "0,1", "", "", "0,007854", "0,314159", "", "1", ""};
    QTest::newRow("laminar flow is warned of")
        << QStringList{"RadioGroup1:3", "LabeledEdit1=0_1", "LabeledEdit3=100", "LabeledEdit6=0_01",
                       "LabeledEdit8=1"}
        << QStringList{"LabeledEdit15=97"}
        << QStringLiteral("Strömung laminar (Re 97 unter 2320): Das Gesetz von Prandtl-Colebrook gilt dort "
                          "nicht; die laminare Reibungszahl 64/Re ist 0,658.")
        << QStringList{"1", "1", "0,1", "", "100", "", "", "0,00001", "", "1"};
    QTest::newRow("a velocity above 20 m/s asks for the unit")
        << QStringList{"RadioGroup1:3",   "ComboBox3:m³/s",  "LabeledEdit1=0_1",
                       "LabeledEdit3=20", "LabeledEdit6=10", "LabeledEdit8=1"}
        << QStringList{} << QStringLiteral("Geschwindigkeit über 20 m/s: Ist die Einheit richtig?")
        << QStringList{"1", "1", "0,1", "", "20", "", "", "10", "", "1"};
}

void DesignWindowTest::answers()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QString, messages);
    QFETCH(QStringList, form1Inputs);
    applyAll(steps);
    press(form4(), "Button1");
    QStringList shown;
    for (const QString& e : expected) shown << e.section(u'=', 0, 0) + u'=' + text(e.section(u'=', 0, 0));
    QCOMPARE(shown, expected);
    QVERIFY2(control<QLabel>(form4(), "Label4")->text().contains(messages),
             qPrintable(control<QLabel>(form4(), "Label4")->text()));

    // Into the main window: its modes and its eight fields, and the same results there.
    press(form4(), "Button2");
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == forms_->Form1.get(); }));
    QWidget* form1 = forms_->Form1.get();
    QStringList taken{QString::number(iRadGrp1), QString::number(iRadGrp2)};
    for (int i = 1; i <= 8; ++i)
        taken << control<platform::LabeledEdit>(form1, QStringLiteral("LabeledEdit%1").arg(i))->text();
    QCOMPARE(taken, form1Inputs);
    QCOMPARE(control<platform::RadioGroup>(form1, "RadioGroup1")->itemIndex() + 1, iRadGrp1);
    QCOMPARE(control<platform::RadioGroup>(form1, "RadioGroup2")->itemIndex() + 1, iRadGrp2);
    press(form1, "Button1");
    QStringList same, there;
    for (const SameResult& r : iRadGrp2 == 1 ? std::span<const SameResult>(kFlowResults)
                                             : std::span<const SameResult>(kSlopeResults)) {
        same << text(QString::fromLatin1(r.form4));
        there << control<platform::LabeledEdit>(form1, QString::fromLatin1(r.form1))->text();
    }
    QCOMPARE(there, same);
    if (iRadGrp2 == 2)
        QCOMPARE(QStringLiteral("Q [%1]").arg(control<QLabel>(form1, "Label10")->text()),
                 edit("LabeledEdit14")->labelText());
}

// A field the question needs that cannot be read: the German message names it (with the unit
// its box chose), the focus goes to it and there is no answer to take over.
void DesignWindowTest::fieldMessages_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("a diameter that is no number")
        << QStringList{"RadioGroup1:3", "LabeledEdit3=1__5", "LabeledEdit6=10"}
        << QStringLiteral("Durchmesser D [mm]: „1,,5“ ist keine Zahl.") << QStringLiteral("LabeledEdit3");
    QTest::newRow("no flow for the smallest pipe")
        << QStringList{"LabeledEdit10=5"} << QStringLiteral("Durchfluss Q [l/s]: Bitte einen Wert eingeben.")
        << QStringLiteral("LabeledEdit6");
    QTest::newRow("no limit for the largest flow")
        << QStringList{"RadioGroup1:2", "LabeledEdit3=100"}
        << QStringLiteral("Grenze hv,ges [m]: Bitte einen Wert eingeben.") << QStringLiteral("LabeledEdit10");
    QTest::newRow("water too hot") << QStringList{"RadioGroup1:3", "LabeledEdit3=100", "LabeledEdit6=10",
                                                  "LabeledEdit9=120"}
                                   << QStringLiteral("Wassertemperatur [°C]: nur 0 bis 100 °C.")
                                   << QStringLiteral("LabeledEdit9");
    QTest::newRow("a gradient limit without a length")
        << QStringList{"ComboBox5:J", "LabeledEdit6=10", "LabeledEdit10=5"}
        << QStringLiteral("Rohrlänge L [m]: Das Reibungsgefälle braucht eine Länge über 0.")
        << QStringLiteral("LabeledEdit8");
}

void DesignWindowTest::fieldMessages()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, field);
    applyAll(steps);
    press(form4(), "Button1");
    QCOMPARE(control<QLabel>(form4(), "Label4")->text(), message);
    QCOMPARE(QApplication::focusWidget(), edit(field));
    QCOMPARE(text("LabeledEdit13"), QString());
    QVERIFY(!control<QPushButton>(form4(), "Button2")->isEnabled());
}

// An answer for water at another temperature is not taken over: the main window calculates with
// its own ν and would show other results.
void DesignWindowTest::takeOverNeedsTheMainWindowsViscosity()
{
    applyAll({"RadioGroup1:3", "LabeledEdit1=0_1", "LabeledEdit3=100", "LabeledEdit6=10", "LabeledEdit8=100",
              "LabeledEdit9=20"});
    press(form4(), "Button1");
    QCOMPARE(text("LabeledEdit15"), QStringLiteral("126893"));
    press(form4(), "Button2");
    QVERIFY(control<QLabel>(form4(), "Label4")
                ->text()
                .startsWith(QStringLiteral("Übernehmen: Das Hauptfenster")));
    QCOMPARE(control<platform::LabeledEdit>(forms_->Form1.get(), "LabeledEdit3")->text(), QString());
    QCOMPARE(QApplication::activeWindow(), form4());
}

// Enter in a field calculates, as it does in a dialog; the main window's Enter stays without effect.
void DesignWindowTest::enterCalculates()
{
    applyAll(
        {"RadioGroup1:3", "LabeledEdit1=0_1", "LabeledEdit3=100", "LabeledEdit6=10", "LabeledEdit8=100"});
    typeKeys(edit("LabeledEdit8"), QStringLiteral("{Enter}"));
    QCOMPARE(text("LabeledEdit13"), QStringLiteral("1,27"));
    QCOMPARE(QApplication::focusWidget(), edit("LabeledEdit8"));
}

// The catalogue's pipes in the list, the search narrowing them by each word, a pipe's inner
// diameter into D with the user's separator, and the smallest pipe searched in that catalogue.
void DesignWindowTest::catalogueSearch()
{
    const design::Catalogue* pe = design::findCatalogue(u"PE 100 SDR 11");
    QVERIFY(pe);
    apply(QStringLiteral("ComboBox1:PE 100 SDR 11"));
    auto* list = control<QListWidget>(form4(), "ListBox1");
    QCOMPARE(list->count(), static_cast<int>(pe->pipes.size()));
    QTest::keyClicks(control<QLineEdit>(form4(), "Edit1"), QStringLiteral("160 SDR"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) shown << list->item(i)->text();
    QCOMPARE(shown, QStringList{QStringLiteral("PE 100 SDR 11 da 160 × 14,6")});
    apply(QStringLiteral("RadioGroup1:3"));
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) list->setCurrentRow(i);
    QCOMPARE(text("LabeledEdit3"), QStringLiteral("130,8"));

    apply(QStringLiteral("RadioGroup1:0"));
    applyAll(
        {"LabeledEdit1=0_01", "LabeledEdit6=25", "LabeledEdit8=100", "ComboBox5:v", "LabeledEdit10=1_5"});
    press(form4(), "Button1");
    // velarix-cli --ks 0,01 -Q 0,025 -L 100 gives v 1,47 for D 147,2 and 1,86 for D 130,8.
    QCOMPARE(text("LabeledEdit11"), QStringLiteral("PE 100 SDR 11 da 180 × 16,4, D [mm] = 147,2"));
    QCOMPARE(text("LabeledEdit12"),
             QStringLiteral("PE 100 SDR 11 da 160 × 14,6, D [mm] = 130,8: v [m/s] = 1,86052126986009 > 1,5"));
    QCOMPARE(text("LabeledEdit13"), QStringLiteral("1,47"));
}

// "Formstücke …": the counts chosen in the picker give Σζ in the field, exactly, and the list
// goes into the report.
void DesignWindowTest::fittingsPicker()
{
    watcher_->answerNext([](QWidget* dialog) {
        auto* picker = qobject_cast<ui::FittingsPicker*>(dialog);
        QVERIFY(picker);
        std::vector<design::FittingCount> chosen;
        // The outlet, and three of the first fitting whose picture gives its ζ.
        for (const design::Fitting& f : picker->fittings())
            if (f.page == design::outlet().page && f.name == design::outlet().name)
                chosen.push_back({f, 1, f.zeta});
        for (const design::Fitting& f : picker->fittings())
            if (!f.zeta.empty() && chosen.size() == 1) chosen.push_back({f, 3, f.zeta});
        picker->setChosen(chosen);
        picker->accept();
    });
    apply(QStringLiteral("RadioGroup1:3"));
    press(form4(), "Button6");
    QCOMPARE(watcher_->seen.size(), 1);
    const QString zeta = text("LabeledEdit2");
    QVERIFY2(!zeta.isEmpty() && !zeta.contains(u'.'), qPrintable(zeta));
    applyAll({"LabeledEdit1=0_1", "LabeledEdit3=100", "LabeledEdit6=10", "LabeledEdit8=100"});
    press(form4(), "Button1");
    QCOMPARE(form4()->report().fittings.size(), std::size_t{2});
    QCOMPARE(QString::fromStdU16String(form4()->report().zetaSum), zeta);
}

// "Kopieren" puts the report on the clipboard as text and as a table; "Als PDF speichern"
// writes it as one page whose text holds the inputs.
void DesignWindowTest::copyAndPdf()
{
    applyAll(
        {"LabeledEdit1=0_1", "LabeledEdit2=5", "LabeledEdit6=25", "LabeledEdit8=1000", "LabeledEdit10=5"});
    press(form4(), "Button1");
    press(form4(), "Button3");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString report = data->text();
    for (const QString& part : {QStringLiteral("Prandtl-Colebrook"), QStringLiteral("ks [mm] = 0,1"),
                                QStringLiteral("DN 200, D [mm] = 200"), QStringLiteral("hv,ges [m] = 3,36")})
        QVERIFY2(report.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + report));
    const QString table = QString::fromUtf8(data->data(QStringLiteral("text/tab-separated-values")));
    QVERIFY2(table.contains(QStringLiteral("\t3,36\t")), qPrintable(table));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bemessung.pdf"));
    watcher_->answerNext([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();  // QFileDialog::accept, as its Save button calls it
    });
    press(form4(), "Button4");
    QVERIFY2(QFile::exists(path), qPrintable(control<QLabel>(form4(), "Label4")->text()));
    QProcess info;
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
    QVERIFY(info.waitForFinished());
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(QRegularExpression(QStringLiteral("\nPages: +1\n")).match(pages).hasMatch(), qPrintable(pages));
    QProcess text;
    text.start(pdftotext, {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& part : {QStringLiteral("0,1"), QStringLiteral("1000"), QStringLiteral("DN 200")})
        QVERIFY2(pdf.contains(part), qPrintable(part + QStringLiteral(" not in:\n") + pdf));
}

// "Leistungstabelle …": one row per pipe of the chosen catalogue, one column pair per slope
// typed, with the slope's unit of the window.
void DesignWindowTest::capacityTable()
{
    apply(QStringLiteral("ComboBox1:PE 100 SDR 17"));
    apply(QStringLiteral("LabeledEdit1=0_1"));
    press(form4(), "Button7");
    auto* window = form4()->findChild<QWidget*>(QStringLiteral("CapacityWindow"));
    QVERIFY(window && window->isVisible());
    auto* table = control<ui::CapacityTable>(window, "CapacityTable");
    QCOMPARE(table->pipeCount(), static_cast<int>(design::findCatalogue(u"PE 100 SDR 17")->pipes.size()));
    QCOMPARE(table->slopeCount(), 5);
    auto* slopes = control<QLineEdit>(window, "SlopesEdit");
    slopes->setText(QStringLiteral("4"));
    press(window, "CapacityButton");
    QCOMPARE(table->slopeCount(), 1);
    QVERIFY2(table->tabSeparated().section(u'\n', 0, 0).contains(QStringLiteral("I = 4 ‰")),
             qPrintable(table->tabSeparated().section(u'\n', 0, 0)));
}

// Ctrl+B in the main window opens "Bemessung" (also from a field, whose key filter it passes),
// and opening it again brings it back.
void DesignWindowTest::openedByCtrlB()
{
    form4()->close();
    QVERIFY(!form4()->isVisible());
    forms_->Form1->activateWindow();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == forms_->Form1.get(); }));
    auto* field = control<platform::LabeledEdit>(forms_->Form1.get(), "LabeledEdit3");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == form4(); }));
    QCOMPARE(field->text(), QString());
}

// On Windows the main window's system menu ends with the item "Bemessung …", which opens the
// window; elsewhere the window manager owns that menu and nothing is added.
void DesignWindowTest::openedBySystemMenu()
{
    form4()->close();
    QWidget* form1 = forms_->Form1.get();
#ifdef Q_OS_WIN
    // Offscreen there are no native windows (the ctest entry app_design_window_system_menu runs
    // this function on Wine's own windows).
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("the system menu belongs to native windows");
    QCOMPARE(platform::systemMenuItems(form1), QStringList{QStringLiteral("Bemessung …\tStrg+B")});
    const HWND hwnd = reinterpret_cast<HWND>(form1->winId());
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    const UINT command = GetMenuItemID(menu, GetMenuItemCount(menu) - 1);
    PostMessageW(hwnd, WM_SYSCOMMAND, command, 0);
    QVERIFY(QTest::qWaitFor([this] { return form4()->isVisible(); }));
#else
    QCOMPARE(platform::systemMenuItems(form1), QStringList{});
#endif
}

void DesignWindowTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("design");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("alone") << QStringList{"--bemessung"} << true;
    QTest::newRow("after Qt's options") << QStringList{"-platform", "offscreen", "--bemessung"} << true;
    QTest::newRow("another spelling") << QStringList{"--Bemessung", "-bemessung"} << false;
}

void DesignWindowTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, design);
    std::vector<QByteArray> bytes{"velarix"};
    for (const QString& a : arguments) bytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    QCOMPARE(app::asksForDesignWindow(static_cast<int>(argv.size()), argv.data()), design);
    QVERIFY(!app::answerWithoutWindow(static_cast<int>(argv.size()), argv.data()));
}

VELARIX_QTEST_IN(DesignWindowTest, support::frameApplication)
#include "design_window_test.moc"
