// applyFontsAndColours(): the pixel sizes and colours stored as dynamic properties reach the
// widgets (a caption's pixel size is its edit's own property), and the stand-in face replaces
// only the stored face "Tahoma".

#include "ui/fonts_and_colours.h"

#include "platform/labeled_edit.h"
#include "support/qt_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

namespace {

// Builds a default QFont whose only family is the given name, so each widget starts with a known
// stored face before applyFontsAndColours() runs; callers pass the row's family as Latin-1 bytes.
QFont face(const char* family)
{
    QFont f;
    f.setFamilies({QString::fromLatin1(family)});
    return f;
}

}  // namespace

class PixelFontsTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAndFaces_data()
    {
        QTest::addColumn<QString>("storedFamily");
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<QString>("expectedFamily");
        // clang-format off
        QTest::newRow("Tahoma available") << "Tahoma" << "Tahoma" << "Tahoma";
        QTest::newRow("Tahoma replaced by the stand-in") << "Tahoma" << "DejaVu Sans" << "DejaVu Sans";
        QTest::newRow("other face kept") << "DejaVu Serif" << "DejaVu Sans" << "DejaVu Serif";
        QTest::newRow("no stand-in keeps Tahoma") << "Tahoma" << "" << "Tahoma";
        // clang-format on
    }

    // Covers three places a size can be stored: fontPixelSize on the window, fontPixelSize on a
    // label, and labelFontPixelSize on a LabeledEdit, which sizes its caption only.
    void sizesAndFaces()
    {
        QFETCH(QString, storedFamily);
        QFETCH(QString, standIn);
        QFETCH(QString, expectedFamily);

        QWidget window;
        window.setFont(face(storedFamily.toLatin1().constData()));
        window.setProperty("fontPixelSize", 10);
        auto* label = new QLabel(QStringLiteral("Ergebnisse"), &window);
        label->setGeometry(20, 30, 200, 50);
        label->setFont(face(storedFamily.toLatin1().constData()));
        label->setProperty("fontPixelSize", 16);
        // This label gets no fontPixelSize property, so its 10 px checked below can only come from
        // the window it belongs to.
        auto* plain = new QLabel(QStringLiteral("no size stored"), &window);
        auto* edit = new platform::LabeledEdit(&window);
        edit->setLabelText(QStringLiteral("Rauheit ks  [mm]"));
        edit->setLabelFont(face(storedFamily.toLatin1().constData()));
        // The caption's size is a property of the edit, not of the caption, so the function has to
        // read it from the edit.
        edit->setProperty("labelFontPixelSize", 15);

        ui::applyFontsAndColours(&window, standIn);

        QCOMPARE(window.font().pixelSize(), 10);
        QCOMPARE(window.font().families().value(0), expectedFamily);
        QCOMPARE(label->font().pixelSize(), 16);
        QCOMPARE(label->font().families().value(0), expectedFamily);
        // A label sizes itself to its text and keeps its place.
        QCOMPARE(label->pos(), QPoint(20, 30));
        // After its font grows to 16 px the label is expected to be resized to its sizeHint, while
        // its top-left stays at (20, 30) from setGeometry.
        QCOMPARE(label->size(), label->sizeHint());
        // Without a stored size a widget takes its parent's font.
        QCOMPARE(plain->font().pixelSize(), 10);
        // The caption takes the edit's 15 px and the expected family, while the edit's own text
        // keeps the window's 10 px.
        QCOMPARE(edit->labelFont().pixelSize(), 15);
        QCOMPARE(edit->labelFont().families().value(0), expectedFamily);
        QCOMPARE(edit->font().pixelSize(), 10);
    }

    // Colours are stored as "#rrggbb" strings in backgroundColor and textColor properties; the
    // function is expected to turn them into palette entries.
    void colors()
    {
        QWidget window;
        window.setProperty("backgroundColor", QStringLiteral("#ffffff"));
        auto* label = new QLabel(QStringLiteral("Version"), &window);
        label->setProperty("textColor", QStringLiteral("#000080"));
        auto* button = new QPushButton(QStringLiteral("Berechnen"), &window);
        button->setProperty("textColor", QStringLiteral("#000000"));
        auto* plain = new QLabel(QStringLiteral("Ergebnisse"), &window);
        // Read before applying, so the label without textColor is compared with whatever colour
        // the style gave it rather than a fixed one.
        const QColor systemText = plain->palette().color(QPalette::WindowText);

        ui::applyFontsAndColours(&window, QStringLiteral("Tahoma"));

        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // On a label textColor sets both WindowText and Text.
        QCOMPARE(label->palette().color(QPalette::Text), QColor(0, 0, 128));
        // On a push button the same property is expected in ButtonText instead.
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
        QCOMPARE(plain->palette().color(QPalette::WindowText), systemText);
        // The stored colour changes the text only, not the label's background.
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
    }
};

VELARIX_QTEST(PixelFontsTest)
#include "fonts_and_colours_test.moc"
