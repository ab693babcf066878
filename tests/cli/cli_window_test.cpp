// velarix-cli against the window: for a few hundred generated inputs, the texts that
// `velarix-cli --batch` writes equal those the main window TForm1 shows in its result fields
// after "Berechnen", and its error column equals the error box's message. The window is driven
// offscreen through its controls, found by objectName, as the user would drive it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "calc/format_settings.h"
#include "platform/activation.h"
#include "platform/exception_adapter.h"
#include "platform/labeled_edit.h"
#include "platform/radio_group.h"
#include "run_program.h"
#include "ui/main/form1.h"
#include "support/qt_test.h"

namespace {

constexpr int kCases = 200;  // per decimal separator
const char* const kResultNames[] = {"LabeledEdit9",  "LabeledEdit10", "Label10",
                                    "LabeledEdit11", "LabeledEdit12", "LabeledEdit13",
                                    "LabeledEdit14", "LabeledEdit15", "LabeledEdit16"};
const QString kUntouched = QStringLiteral("#");

struct Case {
    int profile = 1, mode = 1;
    std::array<std::string, 8> texts;
};

// Field texts as a user would type them, with the separator S written as '|'; now and then one
// that is not a number, and the empty field.
std::vector<Case> generate(char separator, unsigned seed)
{
    const std::vector<std::vector<std::string>> pools{
        {"0|1", "0|02", "1|5", "3", "0|007", ""},
        {"0", "2", "0|5", "12|25", ""},
        {"100", "50", "1000", "12|5", "2000", "0|02"},
        {"0|05", "0|5", "3", "0|0004", "0|02"},
        {"0|9", "2", "6|5", "0|08", "0|02"},
        {"0|01", "0|1", "1|5", "25", "1E16", "0|0002", "0|02"},
        {"1", "0|5", "10", "0|02"},
        {"100", "10", "2500", ""},
    };
    const std::vector<std::string> bad{" ", "x", "1,,5", "1.5", "1,5", "1E400", " 7 ", "-|5"};
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<Case> cases(kCases);
    for (Case& c : cases) {
        c.profile = 1 + static_cast<int>(pick(2));
        c.mode = 1 + static_cast<int>(pick(2));
        for (std::size_t f = 0; f < 8; ++f) {
            const std::size_t dice = pick(40);
            std::string t = dice == 0 ? bad[pick(bad.size())]
                : dice == 1           ? std::string()
                : dice == 2           ? std::string("0")
                                      : pools[f][pick(pools[f].size())];
            // Now and then a number of its own: up to four digits, up to three decimals.
            if (t == "0|02" && pick(2)) t = std::to_string(pick(10000)) + "|" + std::to_string(pick(1000));
            for (char& ch : t)
                if (ch == '|') ch = separator;
            c.texts[f] = t;
        }
    }
    return cases;
}

std::vector<std::string> split(const std::string& line, char delimiter)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, delimiter)) fields.push_back(field);
    if (!line.empty() && line.back() == delimiter) fields.emplace_back();
    return fields;
}

}  // namespace

class CliWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::setExceptionHandler([this](std::exception_ptr e) { error_ = e; });
        platform::ActivationTracker::instance().addForm(&form_);
        form_.show();
        form_.activateWindow();
        QTRY_COMPARE(iRadGrp1, 1);
    }

    void cleanupTestCase() { platform::setExceptionHandler({}); }

    void sameTextsAsTheWindow_data()
    {
        QTest::addColumn<char>("separator");
        QTest::newRow("comma") << ',';
        QTest::newRow("point") << '.';
    }

    void sameTextsAsTheWindow()
    {
        QFETCH(char, separator);
        calc::FormatSettings.DecimalSeparator = static_cast<char16_t>(separator);
        const std::vector<Case> cases = generate(separator, separator == ',' ? 12 : 34);

        std::string table = "profile;mode;ks;zeta;D;A;U;Q;I;L\n";
        for (const Case& c : cases) {
            table += std::to_string(c.profile) + ";" + std::to_string(c.mode);
            for (const std::string& t : c.texts) table += ";" + t;
            table += "\n";
        }
        const cli::testing::Run run = cli::testing::runProgram(
            {"--batch", "-", "--decimal-separator", std::string(1, separator)}, {}, table);
        QVERIFY2(run.status == 0 || run.status == 1, run.err.c_str());
        std::vector<std::string> lines = split(run.out, '\n');
        if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last line end
        QCOMPARE(lines.size(), cases.size() + 1);

        int failures = 0, succeeded = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const std::vector<std::string> cells = split(lines[i + 1], ';');
            // Ten inputs, nine results, the regime, the error.
            QCOMPARE(cells.size(), std::size_t(10 + 11));
            QCOMPARE(cells[19].empty(), !cells.back().empty());
            const QStringList window = press(c);
            if (cells.back().empty()) ++succeeded;
            for (int r = 0; r < 10; ++r) {
                const QString cli =
                    QString::fromStdString(cells[r < 9 ? 10 + static_cast<std::size_t>(r) : 20]);
                const QString shown = window[r] == kUntouched ? QString() : window[r];
                if (cli != shown) {
                    ++failures;
                    qWarning().noquote() << "row" << i + 2 << "column" << r << ": cli" << cli << "window"
                                         << shown << "input" << QString::fromStdString(lines[i + 1]);
                }
            }
        }
        QCOMPARE(failures, 0);
        // The generated inputs must exercise both the results and the errors.
        qInfo("%d of %zu cases calculated, the rest failed", succeeded, cases.size());
        QVERIFY(succeeded > kCases / 3);
        QVERIFY(succeeded < kCases - kCases / 10);
    }

    // The captions of velarix-cli's text report are the window's result labels, word for word.
    void captionsAreTheWindows_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("flow") << QStringList{"--ks", "0.1", "--zeta", "2",  "-D",
                                             "100",  "-Q",  "0.01",   "-L", "100"}
                              << QStringList{"LabeledEdit9",  "LabeledEdit11", "LabeledEdit12",
                                             "LabeledEdit13", "LabeledEdit14", "LabeledEdit15",
                                             "LabeledEdit16"};
        QTest::newRow("slope") << QStringList{"--slope", "--ks", "0.1", "-D", "100", "-I", "1"}
                               << QStringList{"LabeledEdit9", "LabeledEdit10"};
    }

    void captionsAreTheWindows()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, fields);
        std::vector<std::string> arguments;
        for (const QString& a : args) arguments.push_back(a.toStdString());
        const cli::testing::Run run = cli::testing::runProgram(arguments, {"LANG=en_US.UTF-8"});
        QCOMPARE(run.status, 0);
        QStringList lines = QString::fromStdString(run.out).split(u'\n', Qt::SkipEmptyParts);
        // The regime, which the window does not show, comes last.
        QCOMPARE(lines.takeLast(), QStringLiteral("regime: turbulent"));
        QCOMPARE(lines.size(), fields.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString caption = edit(fields[i])->labelText();
            QVERIFY2(lines[i].startsWith(caption + QLatin1Char(' ')),
                     qPrintable(lines[i] + QStringLiteral(" / ") + caption));
        }
    }

    // The issue's questions answered by velarix-cli, the answers typed into the window: the window
    // shows the texts the answer was printed with.
    void answersAsTheWindowShowsThem()
    {
        calc::FormatSettings.DecimalSeparator = u',';
        struct Question {
            std::vector<std::string> args;
            Case window;  // the fixed fields; the answer's goes to `field`
            std::size_t field;
            std::string answer;  // the answer's window text
        };
        const Question kQuestions[] = {
            // The sewer: DN 300 concrete, ks 1,5 mm, 60 l/s.
            {{"--solve", "I", "--ks", "1,5", "-D", "300", "--target-flow", "60", "--flow-unit", "l/s"},
             {1, 2, {"1,5", "", "300", "", "", "", "", ""}},
             6,
             "0,3775"},
            // A 25 l/s main of 1 km with 5 m of head.
            {{"--solve", "D", "--ks", "0,1", "--zeta", "5", "-Q", "25", "--flow-unit", "l/s", "-L", "1000",
              "--max-head-loss", "5"},
             {1, 1, {"0,1", "5", "", "", "", "0,025", "", "1000"}},
             2,
             "200"},
            // A culvert DN 1000, 30 m, inlet and outlet, 0,5 m of head.
            {{"--solve", "Q", "--ks", "1,5", "--zeta", "1,5", "-D", "1000", "-L", "30", "--max-head-loss",
              "0,5"},
             {1, 1, {"1,5", "1,5", "1000", "", "", "", "", "30"}},
             5,
             "1,67547"},
        };
        for (const Question& q : kQuestions) {
            std::vector<std::string> args = q.args;
            for (const char* a : {"--format", "csv", "--csv-delimiter", ";", "--decimal-separator", ","})
                args.push_back(a);
            const cli::testing::Run run = cli::testing::runProgram(args, {}, {});
            QVERIFY2(run.status == 0, run.err.c_str());
            std::vector<std::string> lines = split(run.out, '\n');
            if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last line end
            QCOMPARE(lines.size(), std::size_t(2));
            const std::vector<std::string> cells = split(lines[1], ';');
            QCOMPARE(cells[3], q.answer);  // window_text
            Case c = q.window;
            c.texts[q.field] = q.answer;
            const QStringList window = press(c);
            QVERIFY(!error_);
            for (int r = 0; r < 9; ++r) {
                const QString shown = window[r] == kUntouched ? QString() : window[r];
                QCOMPARE(QString::fromStdString(cells[4 + static_cast<std::size_t>(r)]), shown);
            }
        }
    }

private:
    // Types the case into the window, chooses its modes and presses "Berechnen"; returns the
    // nine result texts (kUntouched where nothing was written) and the error box's message.
    QStringList press(const Case& c)
    {
        for (int f = 0; f < 8; ++f)
            edit(QStringLiteral("LabeledEdit%1").arg(f + 1))
                ->setText(QString::fromStdString(c.texts[static_cast<std::size_t>(f)]));
        for (const char* name : kResultNames) {
            if (auto* e = form_.findChild<platform::LabeledEdit*>(QString::fromLatin1(name)))
                e->setText(kUntouched);
            else
                form_.findChild<QLabel*>(QString::fromLatin1(name))->setText(kUntouched);
        }
        choose(QStringLiteral("RadioGroup1"), c.profile);
        choose(QStringLiteral("RadioGroup2"), c.mode);
        error_ = nullptr;
        form_.findChild<QPushButton*>(QStringLiteral("Button1"))->click();

        QStringList out;
        for (const char* name : kResultNames) {
            if (auto* e = form_.findChild<platform::LabeledEdit*>(QString::fromLatin1(name)))
                out << e->text();
            else
                out << form_.findChild<QLabel*>(QString::fromLatin1(name))->text();
        }
        out << (error_ ? app::TApplication::messageText(error_) : QString());
        return out;
    }

    platform::LabeledEdit* edit(const QString& name) { return form_.findChild<platform::LabeledEdit*>(name); }

    void choose(const QString& group, int number)
    {
        auto* g = form_.findChild<platform::RadioGroup*>(group);
        if (g->itemIndex() != number - 1) g->button(number - 1)->click();
        QCOMPARE(g->itemIndex(), number - 1);
    }

    TForm1 form_;
    std::exception_ptr error_;
};

VELARIX_QTEST(CliWindowTest)
#include "cli_window_test.moc"
