// The yardstick for the program's start: a bare Qt 6 Widgets program with one 609 × 510 window
// holding 32 plain widgets (labels, line edits, push buttons, radio buttons, group boxes), about
// what the main window holds, without resources, style or fonts of its own.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(609, 510);
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(QStringLiteral("Eingabe %1  [mm]").arg(i + 1), &window);
        label->move(60, 222 + 26 * i);
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(191, 218 + 26 * i, 110, 22);
        auto* result = new QLineEdit(&window);
        result->setReadOnly(true);
        result->setGeometry(454, 218 + 26 * i, 109, 22);
    }
    for (int i = 0; i < 2; ++i) {
        auto* group = new QGroupBox(QStringLiteral("Gruppe %1").arg(i + 1), &window);
        group->setGeometry(181 + 265 * i, 78, 200, 66);
        auto* a = new QRadioButton(QStringLiteral("Erste Wahl"), group);
        a->move(8, 18);
        a->setChecked(true);
        (new QRadioButton(QStringLiteral("Zweite Wahl"), group))->move(8, 40);
    }
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QStringLiteral("Knopf %1").arg(i + 1), &window))
            ->setGeometry(100 + 120 * i, 458, 109, 32);
    window.show();
    return app.exec();
}
