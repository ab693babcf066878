// The widgets the windows are built from: the labelled edit (label placement, visibility,
// the key filter), the radio group and the picture control, driven as a user would.

#include "platform/fonts.h"
#include "platform/exception_adapter.h"
#include "platform/labeled_edit.h"
#include "platform/picture_control.h"
#include "platform/picture_text.h"
#include "platform/radio_group.h"
#include "support/keys.h"
#include "ui_layout_probe.h"
#include "support/qt_test.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <cmath>
#include <memory>
#include <stdexcept>

using platform::LabeledEdit;
using platform::PictureControl;
using platform::RadioGroup;
using support::typeKeys;

namespace {

// label.top = edit.top + floor((edit.height - label.height) / 2)
int expectedLabelTop(const QRect& edit, const QRect& label)
{
    // Divides as a double and floors, so a negative difference rounds down rather than towards
    // zero. An edit of 19 px and a label of 22 px give floor(-1.5) = -2, where integer division
    // would give -1.
    return edit.top() + int(std::floor((edit.height() - label.height()) / 2.0));
}

// Checks all four parts of the placement at once. The width is the label's size hint, the height
// is one line of its font, the right edge stands 15 px left of the edit (left = edit.left - width
// - 15), and the top follows expectedLabelTop. The do/while(false) lets it stand as one statement.
// A failing QCOMPARE returns from the enclosing test function.
#define VERIFY_LABEL_PLACED(edit)                                                                            \
    do {                                                                                                     \
        const QRect e_ = (edit)->geometry();                                                                 \
        const QRect l_ = (edit)->editLabel()->geometry();                                                    \
        QCOMPARE(l_.width(), (edit)->editLabel()->sizeHint().width());                                       \
        QCOMPARE(l_.height(), QFontMetrics((edit)->editLabel()->font()).height());                           \
        QCOMPARE(l_.left(), e_.left() - l_.width() - 15);                                                    \
        QCOMPARE(l_.top(), expectedLabelTop(e_, l_));                                                        \
    } while (false)

QImage twoColourPicture()
{
    // Left half red, right half blue, 40 x 40, so scaling or centring moves the colours.
    QImage image(40, 40, QImage::Format_ARGB32);
    // Filled red first, then columns 20 to 39 are painted blue. Column 19 is therefore the last
    // red one and column 20 the first blue one, which the pixel checks of the picture tests rely
    // on.
    image.fill(Qt::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x) image.setPixelColor(x, y, Qt::blue);
    return image;
}

}  // namespace

// QtTest runs the private slots in declaration order. Each *_data slot supplies the rows of the
// slot of the same name without the suffix. initTestCase runs once before all tests, and cleanup
// runs after each test function.
class PlatformWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Writes the picture files that the picture tests read. If it fails, none of the tests run.
    void initTestCase();
    // Runs after every test function, so each test must destroy its windows before it returns.
    void cleanup();

    // Caption tests: each builds its own window on the stack, so the window and the label it
    // parents are gone by the time cleanup runs.
    void labelStandsLeftOfItsEdit();
    void labelFollowsMoveAndTextAndFont();
    void labelTopRoundsDownForTallLabels();
    void labelPlacedInLayoutOrder_data();
    void labelPlacedInLayoutOrder();
    void labelFittedOnceWhenWindowIsBuilt();
    void generatedLayoutCode();
    void labelNamedAfterItsEdit();
    void labelGoesWithItsEdit();
    void labelFollowsANewParent();
    void readOnlyEditSelectsAndCopies();
    void editAsAScreenReaderReadsIt();

    // The key filter rows use typeKeys, whose braces name special keys such as {BS}, {CtrlA} or
    // {ShiftIns}.
    void keyFilter_data();
    void keyFilter();
    void keyFilterExceptionDiscardsTheKey();
    void editWithoutKeyFilterTakesEverything();

    // RadioGroup tests: selection, signals, keyboard focus, layout and the order in which
    // properties arrive.
    void radioGroupSelection();
    void radioGroupItemClickedOnlyByUser();
    void radioGroupArrowKeysStayInGroup();
    void radioGroupTabEntersAtSelectedItem();
    void radioGroupLayoutAndFont();
    void radioGroupIndexBeforeItems();

    // PictureControl tests: lazy decoding, drawing at natural size, choosing a version per device
    // pixel ratio, and the text and tables read out of an SVG drawing.
    void pictureDecodedAtFirstPaint();
    void pictureAtNaturalSizeCutOff();
    void pictureVersionPerRatio_data();
    void pictureVersionPerRatio();
    void pictureText_data();
    void pictureText();
    void pictureTables_data();
    void pictureTables();

private:
    // A drawing of the given SVG body, in the test's folder; its path, or empty should it fail.
    QString writeDrawing(const QString& name, const QString& body);

    // Holds every file the tests write. It is removed with the test object, so no test cleans up
    // after itself.
    QTemporaryDir dir_;
    // The 40 x 40 red and blue picture, with no @2x file beside it. The row "without a larger
    // file" depends on that.
    QString picturePath_;
    // The two-colour picture with a yellow and cyan version of twice its size beside it.
    QString pairedPicturePath_;
};

void PlatformWidgetsTest::initTestCase()
{
    platform::ensureTahoma();
    // Without a usable folder no picture can be written, so the whole run stops here.
    QVERIFY(dir_.isValid());
    picturePath_ = dir_.filePath(QStringLiteral("two_colours.png"));
    QVERIFY(twoColourPicture().save(picturePath_));
    // The same picture again under a second name. Only this name gets an @2x companion, so the two
    // paths differ only in whether a larger version exists.
    pairedPicturePath_ = dir_.filePath(QStringLiteral("paired.png"));
    QVERIFY(twoColourPicture().save(pairedPicturePath_));
    // 80 x 80, twice the plain picture, split yellow and cyan. A sampled pixel then shows which
    // file a pixmap came from.
    QImage larger(80, 80, QImage::Format_ARGB32);
    larger.fill(Qt::yellow);
    for (int y = 0; y < 80; ++y)
        for (int x = 40; x < 80; ++x) larger.setPixelColor(x, y, Qt::cyan);
    // The "@2x" is added before the extension of paired.png, which is the name pixmapForRatio is
    // expected to find for higher ratios.
    QVERIFY(larger.save(dir_.filePath(QStringLiteral("paired@2x.png"))));
}

void PlatformWidgetsTest::cleanup()
{
    // A window left open here would also break labelFollowsANewParent, which counts the top-level
    // widgets.
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a test left a window behind");
}

void PlatformWidgetsTest::labelStandsLeftOfItsEdit()
{
    QWidget window;
    window.resize(400, 200);
    auto* edit = new LabeledEdit(&window);
    // The edit is 68 x 22 at x 191, so the caption has to fit into the 191 px to its left.
    edit->setGeometry(191, 218 - 200, 68, 22);
    edit->setLabelText(QStringLiteral("Rauheit ks  [mm]"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QLabel* label = edit->editLabel();
    // The caption is a child of the edit's parent, not of the edit, so it can stand outside the
    // edit's own rectangle.
    QCOMPARE(label->parentWidget(), &window);
    QCOMPARE(label->text(), QStringLiteral("Rauheit ks  [mm]"));
    QVERIFY(label->isVisible());
    // The caption takes no focus, so Tab goes from edit to edit and skips the captions.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // The label's right edge is 15 px left of the edit.
    QCOMPARE(label->geometry().right() + 1 + 15, edit->x());
    VERIFY_LABEL_PLACED(edit);
}

void PlatformWidgetsTest::labelFollowsMoveAndTextAndFont()
{
    QWidget window;
    window.resize(400, 200);
    auto* edit = new LabeledEdit(&window);
    edit->setGeometry(200, 40, 110, 22);
    edit->setLabelText(QStringLiteral("Q  ="));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VERIFY_LABEL_PLACED(edit);

    // Moved and resized through a plain QWidget pointer, as a layout or a window would.
    static_cast<QWidget*>(edit)->setGeometry(250, 90, 100, 30);
    VERIFY_LABEL_PLACED(edit);

    // The width for "Q  =". The longer and the shorter texts that follow must widen and narrow the
    // caption, which shows that its width is taken from the size hint on every change of text.
    const int shortWidth = edit->editLabel()->width();
    edit->setLabelText(QStringLiteral("Querschnittsfläche A  [m²]"));
    QVERIFY(edit->editLabel()->width() > shortWidth);
    VERIFY_LABEL_PLACED(edit);

    edit->setLabelText(QStringLiteral("A"));
    QVERIFY(edit->editLabel()->width() < shortWidth);
    VERIFY_LABEL_PLACED(edit);

    // Changed through setLabelFont. The font set directly on the label further down checks that
    // the placement also follows a change made around the edit.
    QFont big = edit->labelFont();
    big.setPixelSize(20);
    edit->setLabelFont(big);
    QCOMPARE(edit->labelFont().pixelSize(), 20);
    VERIFY_LABEL_PLACED(edit);

    // A font given to the label directly is followed as well.
    QFont small = big;
    small.setPixelSize(9);
    edit->editLabel()->setFont(small);
    VERIFY_LABEL_PLACED(edit);
}

void PlatformWidgetsTest::labelTopRoundsDownForTallLabels()
{
    QWidget window;
    window.resize(400, 200);
    auto* edit = new LabeledEdit(&window);
    edit->setLabelText(QStringLiteral("l ="));
    QFont font = edit->labelFont();
    font.setPixelSize(30);
    edit->setLabelFont(font);
    // Measured before the window is shown, right after the 30 px font is set. The caption is
    // therefore sized at once, not at the first paint.
    const int labelHeight = edit->editLabel()->height();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Edit 3 px lower than the label: (-3) / 2 rounds down to -2, not towards zero.
    edit->setGeometry(200, 50, 80, labelHeight - 3);
    // The edit must keep a height below the caption's, otherwise the negative case would not be
    // exercised.
    QCOMPARE(edit->height(), labelHeight - 3);
    QCOMPARE(edit->editLabel()->y(), 50 - 2);
    // Edit 3 px higher: 3 / 2 rounds down to 1.
    edit->setGeometry(200, 50, 80, labelHeight + 3);
    QCOMPARE(edit->editLabel()->y(), 50 + 1);
}

void PlatformWidgetsTest::labelPlacedInLayoutOrder_data()
{
    QTest::addColumn<bool>("textFirst");
    // clang-format off
    QTest::newRow("text, then geometry") << true;
    QTest::newRow("geometry, then text") << false;
    // clang-format on
}

// Records a widget's geometry when it is first shown, i.e. as the first frame draws it.
class GeometryAtShow : public QObject {
public:
    explicit GeometryAtShow(QWidget* w) { w->installEventFilter(this); }
    // Empty until the first Show event arrives; the !geometry test in eventFilter keeps only that
    // first one.
    std::optional<QRect> geometry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returns false so the Show event still reaches the label; the filter only watches.
        if (event->type() == QEvent::Show && !geometry) geometry = static_cast<QWidget*>(watched)->geometry();
        return false;
    }
};

// The order in which generated layout code sets the properties, right after construction.
void PlatformWidgetsTest::labelPlacedInLayoutOrder()
{
    QFETCH(bool, textFirst);

    QWidget window;
    window.resize(609, 510);
    auto* edit = new LabeledEdit(&window);
    edit->setObjectName(QStringLiteral("LabeledEdit3"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    // The two rows set text, font and geometry in opposite orders, and both must end with the same
    // placement.
    if (textFirst) {
        edit->setLabelText(QStringLiteral("Durchmesser D  [mm]"));
        edit->setLabelFont(font);
        edit->setGeometry(QRect(191, 270, 110, 22));
    } else {
        edit->setGeometry(QRect(191, 270, 110, 22));
        edit->setLabelFont(font);
        edit->setLabelText(QStringLiteral("Durchmesser D  [mm]"));
    }
    // A hidden window delivers no move or resize events; the caption is in place nonetheless
    // when it first shows.
    GeometryAtShow first(edit->editLabel());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VERIFY_LABEL_PLACED(edit);
    QVERIFY(first.geometry.has_value());
    QCOMPARE(*first.geometry, edit->editLabel()->geometry());
    // QRect::right() is left + width - 1, so a 15 px gap before x 191 puts the right edge at 175.
    QCOMPARE(edit->editLabel()->geometry().right(), 191 - 15 - 1);
    // Tahoma 12 px is measured as on Windows: a 14 px label, 4 px below the edit's top.
    QCOMPARE(edit->editLabel()->height(), 14);
    // 270 + floor((22 - 14) / 2) = 274, the rounding from expectedLabelTop worked out for a 22 px
    // edit.
    QCOMPARE(edit->editLabel()->y(), 274);
}

// A window builds its captions under FitOnce: text, pixel size, face and sheet arrive one after
// another, and each caption ends up as it would have had every step been measured.
void PlatformWidgetsTest::labelFittedOnceWhenWindowIsBuilt()
{
    // Five steps in the order a window sets them: a 12 px font, a pixel size of 13, the text, the
    // geometry, and a style sheet of 16 px that wins in the end.
    const auto build = [](QWidget& window, LabeledEdit* edit) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(12);
        edit->setLabelFont(font);
        edit->setLabelFontPixelSize(13);
        edit->setLabelText(QStringLiteral("Querschnittsfläche A  [m²]"));
        edit->setGeometry(QRect(191, 296, 110, 22));
        window.setStyleSheet(QStringLiteral("QLabel { font-size: 16px; }"));
    };
    // The reference is built outside any FitOnce, so it is measured after every step. Its final
    // geometry is what the single deferred measurement must reproduce.
    QWidget measured;
    auto* reference = new LabeledEdit(&measured);
    build(measured, reference);

    QWidget window;
    auto* edit = new LabeledEdit(&window);
    // The size of a caption that has never been measured. A caption still waiting under FitOnce
    // must keep exactly this size.
    const QSize unmeasured = edit->editLabel()->size();
    // A second caption waiting under the same FitOnce. It is deleted before the outer FitOnce
    // ends, so that end runs with one pending caption already destroyed.
    auto* dropped = new LabeledEdit(&window);
    {
        // Two nested scopes: the inner one ending must not measure yet, only the outer one.
        const LabeledEdit::FitOnce outer;
        {
            const LabeledEdit::FitOnce inner;
            build(window, edit);
            dropped->setLabelText(QStringLiteral("Re ="));
        }
        // Only the outermost FitOnce measures; a caption keeps its size until then, and is
        // placed by it.
        QCOMPARE(edit->editLabel()->size(), unmeasured);
        QCOMPARE(edit->editLabel()->geometry().right(), 191 - 15 - 1);
        // Deleted while still pending, inside the outer scope.
        delete dropped;
    }
    QCOMPARE(edit->editLabel()->font().pixelSize(), 16);
    // The same geometry as the reference shows that one measurement at the end gives what
    // measuring after each step gave.
    QCOMPARE(edit->editLabel()->geometry(), reference->editLabel()->geometry());
    VERIFY_LABEL_PLACED(edit);

    // Outside FitOnce a caption is measured at once again.
    edit->setLabelText(QStringLiteral("A"));
    VERIFY_LABEL_PLACED(edit);
}

// The widgets built by uic-generated code from a .ui file.
void PlatformWidgetsTest::generatedLayoutCode()
{
    QWidget window;
    Ui::LayoutProbe ui;
    // setupUi creates and configures the widgets in the order uic wrote them from the .ui file.
    // This is the order the layout-order and FitOnce tests imitate.
    ui.setupUi(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(ui.LabeledEdit1->editLabel()->text(), QStringLiteral("Rauheit ks  [mm]"));
    // The caption's object name is the edit's name with "Label" appended.
    QCOMPARE(ui.LabeledEdit1->editLabel()->objectName(), QStringLiteral("LabeledEdit1Label"));
    QCOMPARE(ui.LabeledEdit1->labelFont().family(), QStringLiteral("Tahoma"));
    VERIFY_LABEL_PLACED(ui.LabeledEdit1);
    QCOMPARE(ui.LabeledEdit1->editLabel()->geometry().right(), 191 - 15 - 1);

    QCOMPARE(ui.RadioGroup1->count(), 2);
    // The selection comes from the .ui file, which sets the itemIndex and items properties.
    QCOMPARE(ui.RadioGroup1->itemIndex(), 0);
    QVERIFY(ui.RadioGroup1->button(0)->isChecked());
    // The resource path names no existing picture, so the control keeps the path but decodes
    // nothing.
    QCOMPARE(ui.Kreisrohr->picture(), QStringLiteral(":/probe/missing.png"));
    // A picture that cannot be read draws nothing and has no size.
    QCOMPARE(ui.Kreisrohr->pictureSize(), QSize(0, 0));
}

void PlatformWidgetsTest::labelNamedAfterItsEdit()
{
    QWidget window;
    auto* before = new LabeledEdit(&window);
    // Here the name is given before the caption text, and for the second edit after it. Both
    // orders must give the caption the "…Label" name.
    before->setObjectName(QStringLiteral("LabeledEdit6"));
    before->setLabelText(QStringLiteral("Durchfluss Q  [m³/s]"));
    auto* after = new LabeledEdit(&window);
    after->setLabelText(QStringLiteral("Re ="));
    after->setObjectName(QStringLiteral("LabeledEdit14"));

    // findChild searches the window's children recursively. This finds the caption because it is a
    // child of the window, like its edit.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("LabeledEdit6Label")), before->editLabel());
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("LabeledEdit14Label")), after->editLabel());
}

void PlatformWidgetsTest::labelGoesWithItsEdit()
{
    QWidget window;
    window.resize(400, 300);
    auto* panel = new QWidget(&window);
    panel->setGeometry(100, 0, 300, 300);
    // The edit sits inside a panel that is itself offset by 100 px. The caption is then a child of
    // the panel, and placement works in the panel's coordinates.
    auto* edit = new LabeledEdit(panel);
    edit->setGeometry(100, 20, 100, 22);
    edit->setLabelText(QStringLiteral("hv,r [m] ="));
    QLabel* label = edit->editLabel();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(label->isVisible() && label->isEnabled());

    // Enabling and disabling go through the edit only. The caption follows both ways.
    edit->setEnabled(false);
    QVERIFY(!label->isEnabled());
    edit->setEnabled(true);
    QVERIFY(label->isEnabled());

    // Both hide/show and setVisible must carry over to the caption.
    edit->hide();
    QVERIFY(!label->isVisible());
    edit->show();
    QVERIFY(label->isVisible());
    edit->setVisible(false);
    QVERIFY(!label->isVisible());
    edit->setVisible(true);

    // Hiding the panel hides the label with the edit; showing it brings both back.
    panel->hide();
    QVERIFY(!label->isVisible() && !edit->isVisible());
    panel->show();
    QVERIFY(label->isVisible() && edit->isVisible());

    // Disabled label draws greyed: its text colour is the disabled one.
    edit->setEnabled(false);
    // Grabbing renders the label in each state. The two images differ only if the disabled state
    // changes how the caption is drawn.
    const QImage greyed = label->grab().toImage();
    edit->setEnabled(true);
    const QImage normal = label->grab().toImage();
    QVERIFY(greyed != normal);

    // The label dies with its edit.
    QPointer<QLabel> guard(label);
    // The caption is a sibling under the panel, not a child of the edit. Deleting the edit must
    // still destroy it, which the QPointer shows by turning null.
    delete edit;
    QVERIFY(guard.isNull());
}

void PlatformWidgetsTest::labelFollowsANewParent()
{
    QWidget window;
    window.resize(400, 300);
    auto* panel = new QWidget(&window);
    panel->setGeometry(50, 50, 300, 200);
    // Created without a parent, so until setParent it would be a window of its own. Its caption
    // starts with no parent too.
    auto* edit = new LabeledEdit;
    edit->setLabelText(QStringLiteral("Umfang U  [m]"));
    QVERIFY(edit->editLabel()->parentWidget() == nullptr);

    edit->setParent(panel);
    edit->setGeometry(150, 30, 100, 22);
    // Giving the edit a parent moves the caption to the same parent.
    QCOMPARE(edit->editLabel()->parentWidget(), panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(edit->editLabel()->isVisible());
    VERIFY_LABEL_PLACED(edit);
    // Still the only top-level: the label never became a window of its own.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void PlatformWidgetsTest::readOnlyEditSelectsAndCopies()
{
    QWidget window;
    auto* edit = new LabeledEdit(&window);
    edit->setGeometry(100, 10, 100, 22);
    edit->setLabelText(QStringLiteral("v [m/s] ="));
    edit->setReadOnly(true);
    edit->setText(QStringLiteral("1,234"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A read-only edit keeps strong focus, so it can still be reached by Tab or a click to select
    // and copy its text.
    QCOMPARE(edit->focusPolicy(), Qt::StrongFocus);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // A single digit on the clipboard, so any paste that got through would show in the text.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    // Typing, backspace, delete and both paste shortcuts are tried in turn. None of them may
    // change the read-only text.
    typeKeys(edit, QStringLiteral("5{BS}{Del}{CtrlV}{ShiftIns}"));
    QCOMPARE(edit->text(), QStringLiteral("1,234"));

    typeKeys(edit, QStringLiteral("{CtrlA}"));
    QCOMPARE(edit->selectedText(), QStringLiteral("1,234"));
    // The event carries the text "\x03" that a real Ctrl+C press produces, besides the key and the
    // modifier.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1,234"));

    // A read-only edit is not a disabled one: its label stays in place and ungreyed.
    QVERIFY(edit->editLabel()->isEnabled());
    VERIFY_LABEL_PLACED(edit);
}

void PlatformWidgetsTest::keyFilter_data()
{
    // initial is the text before typing, keys the typeKeys sequence, expected the resulting text,
    // and seen the characters the filter was handed, in order.
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("seen");

    // The filter under test: digits, backspace and Ctrl+A pass; "." and "," become ",";
    // "x" becomes backspace; everything else is discarded. Clipboard: "9a".
    // clang-format off
    QTest::newRow("digits pass") << "" << "12" << "12" << "12";
    QTest::newRow("point replaced by the separator") << "" << "1.5" << "1,5" << "1.5";
    QTest::newRow("comma passes as the separator") << "" << "1,5" << "1,5" << "1,5";
    QTest::newRow("letter discarded") << "" << "1a2" << "12" << "1a2";
    QTest::newRow("blank discarded") << "1" << " " << "1" << " ";
    // The escape is written as "\x08", the backspace character the filter receives for {BS}.
    QTest::newRow("backspace 0x08 passes") << "123" << "{BS}" << "12" << "\x08";
    QTest::newRow("x replaced by backspace") << "123" << "x" << "12" << "x";
    // The literal is split after "\x01" because a hex escape would otherwise go on to take the
    // following '4' as one more digit.
    QTest::newRow("Ctrl+A 0x01 passes, selects all") << "123" << "{CtrlA}4" << "4" << "\x01" "4";
    QTest::newRow("Ctrl+V 0x16 discarded, nothing pasted") << "1" << "{CtrlV}" << "1" << "\x16";
    // Enter reaches the filter as "\r" and is discarded. keyFilter then also checks that
    // returnPressed never fires.
    QTest::newRow("Enter 0x0D discarded") << "1" << "{Enter}" << "1" << "\r";
    // Navigation keys never reach the filter: only the typed "3" is seen, and it lands where Home
    // put the caret.
    QTest::newRow("Home bypasses the filter") << "12" << "{Home}3" << "312" << "3";
    QTest::newRow("End bypasses the filter") << "12" << "{Home}{End}3" << "123" << "3";
    QTest::newRow("Left bypasses the filter") << "12" << "{Left}3" << "132" << "3";
    QTest::newRow("Right bypasses the filter") << "12" << "{Home}{Right}3" << "132" << "3";
    // Delete is not handed to the filter at all, so seen stays empty while the character is
    // removed.
    QTest::newRow("Delete bypasses the filter") << "12" << "{Home}{Del}" << "2" << "";
    // Shift+Insert pastes the whole clipboard past the filter, letter included, unlike Ctrl+V in
    // the row above.
    QTest::newRow("Shift+Insert pastes unfiltered") << "1" << "{ShiftIns}" << "19a" << "";
    // clang-format on
}

void PlatformWidgetsTest::keyFilter()
{
    QFETCH(QString, initial);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(QString, seen);

    QWidget window;
    auto* edit = new LabeledEdit(&window);
    edit->setGeometry(100, 10, 100, 22);
    QString seenByFilter;
    LabeledEdit* sender = nullptr;
    // The handler gets the edit and the character by reference. Leaving the character as it is
    // lets it through, assigning another character replaces it, and assigning 0 discards it.
    edit->setKeyPressHandler([&](LabeledEdit& s, char16_t& key) {
        sender = &s;
        seenByFilter.append(QChar(key));
        // Digits, backspace (0x08) and Ctrl+A (0x01) are returned untouched. Every other character
        // is rewritten below.
        if ((key >= u'0' && key <= u'9') || key == 0x08 || key == 0x01) return;
        if (key == u'.' || key == u',')
            key = u',';
        else if (key == u'x')
            key = 0x08;
        else
            key = 0;
    });
    // Counts returnPressed signals, so a discarded Enter can be shown to have no effect at all.
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
    QApplication::clipboard()->setText(QStringLiteral("9a"));
    edit->setText(initial);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    typeKeys(edit, keys);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(seenByFilter, seen);
    // The sender is only set once the filter has been called, so rows where the filter sees
    // nothing skip this check.
    if (!seen.isEmpty()) QCOMPARE(sender, edit);
    QCOMPARE(returnPressed.count(), 0);
}

// A read-only result field as a screen reader reads it: by its name with the unit (not by the
// caption, which lacks it), and its whole text in one attribute run (a reader that joins the
// runs to read a line must get all of "1,27"). (That the focus reaches the screen reader before
// the caret does is heard in the Orca test: offscreen has no accessibility events.)
void PlatformWidgetsTest::editAsAScreenReaderReadsIt()
{
    QWidget window;
    window.resize(300, 80);
    // The edit is declared after the window, so it is destroyed first and the window does not
    // delete it a second time.
    LabeledEdit edit(&window);
    edit.setGeometry(150, 40, 100, 22);
    edit.setLabelText(QStringLiteral("λ ="));
    // The accessible name carries the unit "[1]", which the caption "λ =" lacks.
    edit.setAccessibleName(QStringLiteral("λ [1]"));
    edit.setReadOnly(true);
    edit.setText(QStringLiteral("1,27"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("λ [1]"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("1,27"));
    QVERIFY(iface->state().readOnly);
    // No Label relation, so a screen reader names the field by its accessible name and not by the
    // caption.
    QVERIFY(iface->relations(QAccessible::Label).isEmpty());
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 4);
    // Offsets 0, 3 and 4 are the first character, the last one and the position past the end. Each
    // must report the single run 0 to 4.
    for (int offset : {0, 3, 4}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(QList<int>({start, end}), QList<int>({0, 4}));
    }
    // A read-only edit offers no editable-text interface.
    QVERIFY(!iface->editableTextInterface());
}

void PlatformWidgetsTest::keyFilterExceptionDiscardsTheKey()
{
    QStringList reported;
    // The handler rethrows the captured exception only to read its message. Only std::exception
    // types are recorded.
    platform::setExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported.append(QString::fromUtf8(x.what()));
        }
    });
    QWidget window;
    auto* edit = new LabeledEdit(&window);
    edit->setKeyPressHandler([](LabeledEdit&, char16_t& key) {
        // Throwing out of the filter for '5' must drop that key without stopping the keys after
        // it.
        if (key == u'5') throw std::runtime_error("no fives");
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    typeKeys(edit, QStringLiteral("456"));
    // Cleared before the checks: the handler refers to the local list, and a failing QCOMPARE
    // would otherwise return and leave it dangling.
    platform::setExceptionHandler(nullptr);

    // "456" typed with '5' dropped gives "46"; exactly one message was reported.
    QCOMPARE(edit->text(), QStringLiteral("46"));
    QCOMPARE(reported, QStringList{QStringLiteral("no fives")});
}

void PlatformWidgetsTest::editWithoutKeyFilterTakesEverything()
{
    QWidget window;
    auto* edit = new LabeledEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // With no filter every key takes effect: "a1." followed by a backspace and "b" gives "a1b".
    typeKeys(edit, QStringLiteral("a1.{BS}b"));
    QCOMPARE(edit->text(), QStringLiteral("a1b"));
}

void PlatformWidgetsTest::radioGroupSelection()
{
    RadioGroup group;
    QCOMPARE(group.count(), 0);
    QCOMPARE(group.itemIndex(), -1);
    group.setItems({QStringLiteral("Kreisprofil"), QStringLiteral("Beliebiges (kompaktes) Profil")});
    QCOMPARE(group.count(), 2);
    QCOMPARE(group.button(1)->text(), QStringLiteral("Beliebiges (kompaktes) Profil"));
    QCOMPARE(group.items(),
             (QStringList{QStringLiteral("Kreisprofil"), QStringLiteral("Beliebiges (kompaktes) Profil")}));
    QCOMPARE(group.itemIndex(), -1);
    QVERIFY(!group.button(0)->isChecked() && !group.button(1)->isChecked());
    // An index outside the items yields a null button rather than a failure.
    QVERIFY(group.button(2) == nullptr && group.button(-1) == nullptr);

    group.setItemIndex(1);
    QCOMPARE(group.itemIndex(), 1);
    QVERIFY(!group.button(0)->isChecked() && group.button(1)->isChecked());
    group.setItemIndex(0);
    QVERIFY(group.button(0)->isChecked() && !group.button(1)->isChecked());
    group.setItemIndex(-1);
    QCOMPARE(group.itemIndex(), -1);
    QVERIFY(!group.button(0)->isChecked() && !group.button(1)->isChecked());
    // With two items an index of 7 leaves no item selected.
    group.setItemIndex(7);
    QCOMPARE(group.itemIndex(), -1);

    // The same property names that a stored layout uses.
    QVERIFY(group.setProperty("itemIndex", 1));
    QCOMPARE(group.property("itemIndex").toInt(), 1);
    QVERIFY(group.setProperty("items",
                              QStringList{QStringLiteral("Durchfluss Q"), QStringLiteral("Sohlgefälle I")}));
    QCOMPARE(group.button(0)->text(), QStringLiteral("Durchfluss Q"));
    // Replacing the items keeps the selected index.
    QCOMPARE(group.itemIndex(), 1);
}

void PlatformWidgetsTest::radioGroupItemClickedOnlyByUser()
{
    QWidget window;
    auto* group = new RadioGroup(&window);
    group->setGeometry(10, 10, 202, 66);
    group->setItems({QStringLiteral("Durchfluss Q"), QStringLiteral("Sohlgefälle I")});
    group->setItemIndex(0);
    QSignalSpy clicked(group, &RadioGroup::itemClicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    group->setItemIndex(1);
    group->setItemIndex(0);
    // Selection changes made by code emit no itemClicked; only user actions below do.
    QCOMPARE(clicked.count(), 0);

    QTest::mouseClick(group->button(1), Qt::LeftButton);
    QCOMPARE(group->itemIndex(), 1);
    QCOMPARE(clicked.count(), 1);

    // Clicking the selected item keeps it selected and reports nothing new.
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    QCOMPARE(group->itemIndex(), 1);
    QVERIFY(group->button(1)->isChecked());
    QCOMPARE(clicked.count(), 1);

    // Space on a focused item that is not selected selects it.
    group->setItemIndex(0);
    // The mouse click left the focus on item 1. The code change to item 0 moved the selection but
    // not the focus, so Space goes to an item that is not selected.
    QVERIFY(group->button(1)->hasFocus());
    // Space on the focused item selects it and counts as a user click.
    QTest::keyClick(group->button(1), Qt::Key_Space);
    QCOMPARE(group->itemIndex(), 1);
    QCOMPARE(clicked.count(), 2);
}

namespace {

// A radio group of three items between two edits, in tab order before, group, after (the
// focus chain follows creation, so the group's buttons must exist before the second edit).
struct GroupBetweenEdits {
    explicit GroupBetweenEdits(int selected)
    {
        before->setGeometry(10, 0, 100, 22);
        group->setGeometry(10, 30, 200, 90);
        group->setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        group->setItemIndex(selected);
        // Created in the body, after setItems has made the buttons. A default member initializer
        // would create it before them and put it ahead of the group in the focus chain.
        after = new QLineEdit(&window);
        after->setGeometry(10, 130, 100, 22);
    }
    // Declared first, so it is built before the members that take &window and destroyed last,
    // taking its children with it.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    RadioGroup* group = new RadioGroup(&window);
    QLineEdit* after = nullptr;
};

}  // namespace

void PlatformWidgetsTest::radioGroupArrowKeysStayInGroup()
{
    GroupBetweenEdits f(0);
    RadioGroup* group = f.group;
    QSignalSpy clicked(group, &RadioGroup::itemClicked);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    group->button(0)->setFocus();

    struct Step {
        Qt::Key key;
        int index;
    };
    // Down and Right move forward, Up and Left move back, wrapping at both ends: Down from 2 gives
    // 0, and Right from 2 gives 0.
    const Step steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2},  {Qt::Key_Down, 0}, {Qt::Key_Up, 2},
                          {Qt::Key_Left, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 0}};
    int expectedClicks = 0;
    for (const Step& step : steps) {
        // The key goes to whatever has focus, because each arrow moves the focus along with the
        // selection.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QCOMPARE(group->itemIndex(), step.index);
        QCOMPARE(QApplication::focusWidget(), group->button(step.index));
        // Every arrow step counts as a user click, one more signal per step.
        QCOMPARE(clicked.count(), ++expectedClicks);
    }
}

void PlatformWidgetsTest::radioGroupTabEntersAtSelectedItem()
{
    GroupBetweenEdits f(2);
    QWidget& window = f.window;
    QLineEdit* before = f.before;
    RadioGroup* group = f.group;
    QLineEdit* after = f.after;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // Item 2 is selected, so Tab enters the group there and not at the first button.
    QCOMPARE(QApplication::focusWidget(), group->button(2));
    QTest::keyClick(group->button(2), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    // Shift+Tab from the edit below returns to the selected item as well.
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), group->button(2));

    // After a selection by arrow key, Tab still leaves the group at once.
    QTest::keyClick(group->button(2), Qt::Key_Up);
    // Up from item 2 moves to item 1 and selects it, so the entry point follows the new selection.
    QCOMPARE(QApplication::focusWidget(), group->button(1));
    QTest::keyClick(group->button(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);

    // With no item selected, Tab enters at the first item.
    group->setItemIndex(-1);
    // With no selection, Tab from the edit above enters at item 0.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), group->button(0));
    QTest::keyClick(group->button(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
}

void PlatformWidgetsTest::radioGroupLayoutAndFont()
{
    QWidget window;
    auto* group = new RadioGroup(&window);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    group->setFont(font);
    group->setTitle(QStringLiteral("Profilart"));
    group->setGeometry(181, 78, 202, 66);
    group->setItems({QStringLiteral("Kreisprofil"), QStringLiteral("Beliebiges (kompaktes) Profil")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect first = group->button(0)->geometry();
    const QRect second = group->button(1)->geometry();
    QCOMPARE(first.left(), second.left());
    QCOMPARE(first.size(), second.size());
    // The items are stacked directly, with no gap: the second starts one pixel below the first
    // one's bottom.
    QCOMPARE(second.top(), first.bottom() + 1);
    // Below the caption line, inside the group.
    QVERIFY(first.top() > QFontMetrics(font).height() - 1);
    QVERIFY(group->rect().contains(first) && group->rect().contains(second));
    QCOMPARE(group->button(0)->font().pixelSize(), 12);

    // Resizing spreads the buttons again.
    group->resize(202, 100);
    // Taller group, 100 px instead of 66, so the second item moves further down while both keep
    // equal heights.
    QVERIFY(group->button(1)->geometry().top() > second.top());
    QCOMPARE(group->button(0)->height(), group->button(1)->height());

    // The items take a new font of the group, and a new item takes it too.
    QFont larger = font;
    // The font is set before the three items arrive. The new third item must take 15 px as well as
    // the two that existed.
    larger.setPixelSize(15);
    group->setFont(larger);
    group->setItems({QStringLiteral("Kreisprofil"), QStringLiteral("Beliebiges (kompaktes) Profil"),
                     QStringLiteral("Rechteckprofil")});
    const QList<int> sizes{group->button(0)->font().pixelSize(), group->button(1)->font().pixelSize(),
                           group->button(2)->font().pixelSize()};
    QCOMPARE(sizes, QList<int>({15, 15, 15}));
}

void PlatformWidgetsTest::radioGroupIndexBeforeItems()
{
    // A stored layout may give itemIndex before the items.
    RadioGroup group;
    // With no items, index 1 is kept and applied once the items come. With items present, an index
    // past them leaves none selected instead.
    group.setItemIndex(1);
    group.setItems({QStringLiteral("Durchfluss Q"), QStringLiteral("Sohlgefälle I")});
    QCOMPARE(group.itemIndex(), 1);
    QVERIFY(group.button(1)->isChecked());
}

void PlatformWidgetsTest::pictureDecodedAtFirstPaint()
{
    QWidget window;
    window.resize(200, 200);
    auto* picture = new PictureControl(&window);
    picture->setGeometry(26, 78, 40, 40);
    picture->setPicture(picturePath_);
    QCOMPARE(picture->picture(), picturePath_);
    // Setting the path does not decode the file; that is deferred.
    QVERIFY(!picture->isPictureLoaded());
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Polls with the event loop running until the first paint has decoded the picture, failing
    // after QTRY's timeout.
    QTRY_VERIFY(picture->isPictureLoaded());
    QCOMPARE(picture->pictureSize(), QSize(40, 40));

    // pictureSize() alone decodes as well.
    PictureControl other;
    // A control that is never shown: here only the size query can trigger the decoding.
    other.setPicture(picturePath_);
    QVERIFY(!other.isPictureLoaded());
    QCOMPARE(other.pictureSize(), QSize(40, 40));
    QVERIFY(other.isPictureLoaded());
}

void PlatformWidgetsTest::pictureAtNaturalSizeCutOff()
{
    QWidget window;
    window.resize(200, 200);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // A green background, so any pixel the picture does not cover is clearly different from red or
    // blue.
    palette.setColor(QPalette::Window, Qt::green);
    window.setPalette(palette);
    auto* larger = new PictureControl(&window);
    larger->setGeometry(0, 0, 60, 60);
    larger->setPicture(picturePath_);
    auto* smaller = new PictureControl(&window);
    smaller->setGeometry(100, 0, 30, 25);
    smaller->setPicture(picturePath_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shot = window.grab().toImage();
    // Larger control: picture at the top-left, 1:1, background beyond it.
    QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::red));
    // The 60 x 60 control: x 0 to 19 red, x 20 to 39 blue, and green from x 40 and y 40 on, so the
    // picture is neither scaled up nor centred.
    QCOMPARE(shot.pixelColor(19, 39), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(20, 0), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(39, 39), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(40, 10), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(10, 40), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(59, 59), QColor(Qt::green));
    // Smaller control: the picture is cut off, not shrunk.
    QCOMPARE(shot.pixelColor(100, 0), QColor(Qt::red));
    // The 30 x 25 control at x 100: red up to x 119 and blue from x 120. Its edge at x 130 and y
    // 25 is already background, so the 40 x 40 picture is clipped.
    QCOMPARE(shot.pixelColor(119, 24), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(120, 0), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(129, 24), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(130, 0), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(100, 25), QColor(Qt::green));
}

// At each ratio the picture covers its natural 40 x 40 logical pixels with ratio times as many
// device pixels; the colours tell which file it came from (red/blue: the plain one, yellow/cyan:
// the version of twice the size).
void PlatformWidgetsTest::pictureVersionPerRatio_data()
{
    QTest::addColumn<bool>("paired");
    QTest::addColumn<qreal>("ratio");
    // devicePixels is 40 times the ratio: 1.5 gives 60 and 3 gives 120.
    QTest::addColumn<int>("devicePixels");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    // clang-format off
    QTest::newRow("1, the plain file although a larger one exists") << true << 1.0 << 40 << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("1.5, the larger file scaled down") << true << 1.5 << 60 << QColor(Qt::yellow) << QColor(Qt::cyan);
    QTest::newRow("2, the larger file as it is") << true << 2.0 << 80 << QColor(Qt::yellow) << QColor(Qt::cyan);
    QTest::newRow("3, the larger file scaled up") << true << 3.0 << 120 << QColor(Qt::yellow) << QColor(Qt::cyan);
    QTest::newRow("2 without a larger file, the plain one scaled up") << false << 2.0 << 80 << QColor(Qt::red) << QColor(Qt::blue);
    // clang-format on
}

void PlatformWidgetsTest::pictureVersionPerRatio()
{
    QFETCH(bool, paired);
    QFETCH(qreal, ratio);
    QFETCH(int, devicePixels);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    PictureControl picture;
    picture.setPicture(paired ? pairedPicturePath_ : picturePath_);
    const QPixmap pixmap = picture.pixmapForRatio(ratio);
    QCOMPARE(pixmap.size(), QSize(devicePixels, devicePixels));
    // The pixmap carries the ratio, so it still covers 40 x 40 logical pixels.
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    const QImage image = pixmap.toImage();
    // Sampled two pixels in from each side at mid-height, away from the edges and the middle where
    // scaling may blend colours.
    QCOMPARE(image.pixelColor(2, devicePixels / 2), left);
    QCOMPARE(image.pixelColor(devicePixels - 3, devicePixels / 2), right);
    // Asked again at the same ratio, the same pixmap; the natural size stays that of the plain file.
    QCOMPARE(picture.pixmapForRatio(ratio).cacheKey(), pixmap.cacheKey());
    // A larger file changes the pixmaps but not the natural size, which stays 40 x 40.
    QCOMPARE(picture.pictureSize(), QSize(40, 40));
}

void PlatformWidgetsTest::pictureText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("flow: a line per text, one parent's texts on a baseline joined") << QStringLiteral("<text x='10' y='20'>Krümmer</text><g><text x='10' y='40'>a</text>" "<text x='90' y='40'>b</text></g><g><text x='10' y='40'>c</text></g>" "<text x='10' y='60'>  d \n  e </text>") << QStringLiteral("Krümmer\na; b\nc\nd e");
    QTest::newRow("table: a line per baseline, top to bottom, cells left to right") << QStringLiteral("<g class='table'><text x='10' y='40'>Rohr</text><text x='50' y='20'>von</text>" "<text x='50' y='40'>0,1</text><text x='10' y='20'>k</text></g>" "<text x='10' y='5'>Quelle</text>") << QStringLiteral("k; von\nRohr; 0,1\nQuelle");
    // Both a group of class sketch, with everything below it, and a single text of that class are
    // dropped; only "ζ = 0,5" remains.
    QTest::newRow("sketch: groups and texts of that class left out") << QStringLiteral("<g class='sketch'><text x='1' y='1'>M</text><g><text x='1' y='2'>d</text></g></g>" "<text class='sketch' x='1' y='3'>v</text><text x='1' y='4'>ζ = 0,5</text>") << QStringLiteral("ζ = 0,5");
    QTest::newRow("tspan: own line and raised mark after a blank, subscript joined") << QStringLiteral("<text x='1' y='1'>Kupfer,<tspan x='1' y='9'>Messing</tspan></text>" "<text x='1' y='20'>0.35<tspan baseline-shift='4'>1)</tspan> " "<tspan>r</tspan><tspan baseline-shift='-3'>k</tspan></text>") << QStringLiteral("Kupfer, Messing\n0.35 1) rk");
    QTest::newRow("mark: read after the piece before it") << QStringLiteral("<g class='table'><text x='10' y='9'>1,2</text><text class='mark' x='20' y='9'>*</text>" "<text x='30' y='9'>2</text></g><text x='1' y='20'>0,10</text>" "<text class='mark' x='9' y='15'>1)</text>") << QStringLiteral("1,2 *; 2\n0,10 1)");
    QTest::newRow("head: headings read as flow text, before the rows") << QStringLiteral("<g class='table'><text x='10' y='20'>Rohr</text><g class='head'>" "<text x='10' y='9'>Werkstoff</text><text x='50' y='9'>k</text>" "<text class='span2' x='70' y='3'>mm</text></g></g>") << QStringLiteral("Werkstoff; k\nmm\nRohr");
    QTest::newRow("rowspan: a label beside two rows read with the first") << QStringLiteral("<g class='table'><text class='rowspan2' x='5' y='15'>β = 90°</text>" "<text x='20' y='10'>ζ2</text><text x='20' y='20'>ζ3</text>" "<text class='rowspan2' x='5' y='35'>β = 45°</text>" "<text x='20' y='30'>ζ2</text><text x='20' y='40'>ζ3</text></g>") << QStringLiteral("β = 90°; ζ2\nζ3\nβ = 45°; ζ2\nζ3");
    // A drawing without text elements yields an empty string, as does an unreadable one in the
    // next row.
    QTest::newRow("no texts") << QStringLiteral("<rect width='5' height='5'/>") << QString();
    QTest::newRow("not well-formed") << QStringLiteral("<text x='1' y='1'>a</g>") << QString();
    // clang-format on
}

QString PlatformWidgetsTest::writeDrawing(const QString& name, const QString& body)
{
    // Each data row writes the same file name in turn, so Truncate drops any longer content left
    // by an earlier row.
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    // The body goes inside an svg root of 9 x 9; the text coordinates in the rows are not bounded
    // by that size.
    const QByteArray text =
        QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n"
                       "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'>%1</svg>\n")
            .arg(body)
            .toUtf8();
    // A short write counts as a failure too. Either way the caller's check on an empty path stops
    // the test.
    return file.write(text) == text.size() ? path : QString();
}

void PlatformWidgetsTest::pictureText()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    const QString path = writeDrawing(QStringLiteral("drawing.svg"), body);
    QVERIFY(!path.isEmpty());
    QCOMPARE(platform::pictureText(path), expected);
    // A file that does not exist also gives an empty string.
    QCOMPARE(platform::pictureText(dir_.filePath(QStringLiteral("missing.svg"))), QString());

    PictureControl picture;
    // The control reads its description from the same file, and it must match pictureText exactly.
    picture.setDescriptionSource(path);
    QCOMPARE(picture.description(), expected);
}

// The tables as a screen reader walks them: each written as its column headings, then a line
// per row, cells separated by "/", then the row headings; tables separated by "--". A table
// with a name begins with it in brackets.
void PlatformWidgetsTest::pictureTables_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("heading across two columns, a value across both, a mark, a carried row heading") << QStringLiteral("<g class='table'><g class='head'><text x='10' y='5'>Werkstoff</text>" "<text class='span2' x='75' y='3'>k in mm</text><text x='50' y='8'>von</text>" "<text x='100' y='8'>bis</text></g>" "<text x='10' y='20'>Stahl</text><text x='50' y='20'>0,1</text><text x='100' y='20'>0,2</text>" "<text class='span2' x='75' y='30'>0,03</text><text class='mark' x='90' y='27'>*</text>" "<text x='10' y='40'>Holz</text><text x='50' y='40'>1</text></g>") << QStringLiteral("Werkstoff/k in mm von/k in mm bis\nStahl/0,1/0,2\n/0,03 */\nHolz/1/\nStahl,Stahl,Holz");
    QTest::newRow("two tables in document order; sketch labels and flow text stay out") << QStringLiteral("<text x='1' y='1'>Titel</text>" "<g class='table'><text x='1' y='9'>a</text><text class='sketch' x='5' y='9'>v</text></g>" "<g class='sketch'><text x='1' y='9'>d</text></g>" "<g class='table'><g class='head'><text x='30' y='2'>δ</text></g>" "<text x='29' y='9'>b</text><text x='60' y='9'>c</text></g>") << QStringLiteral("\na\na\n--\nδ/\nb/c\nb");
    // Abzweig's layout: a heading over the label and symbol columns, each β beside its two rows.
    QTest::newRow("labels across two rows, named tables") << QStringLiteral("<g class='table' aria-label='Abzweig'><g class='head'>" "<text class='span2' x='25' y='3'>Q2/Q1</text><text x='50' y='3'>0,0</text></g>" "<text class='rowspan2' x='10' y='15'>β = 90°</text>" "<text x='30' y='10'>ζ2</text><text x='50' y='10'>1,00</text>" "<text x='30' y='20'>ζ3</text><text x='50' y='20'>0,00</text>" "<text class='rowspan2' x='10' y='35'>β = 45°</text>" "<text x='30' y='30'>ζ2</text><text x='50' y='30'>1,00</text>" "<text x='30' y='40'>ζ3</text><text x='50' y='40'>0,00</text></g>" "<g class='table' aria-label='Erweiterung'><text x='1' y='9'>a</text></g>") << QStringLiteral("[Abzweig]\nQ2/Q1/Q2/Q1/0,0\nβ = 90°/ζ2/1,00\n/ζ3/0,00\nβ = 45°/ζ2/1,00\n/ζ3/0,00\n" "β = 90°,β = 90°,β = 45°,β = 45°\n--\n[Erweiterung]\n\na\na");
    QTest::newRow("no table") << QStringLiteral("<text x='1' y='1'>a</text>") << QString();
    // A table with headings but no rows counts as no table, so the result is empty.
    QTest::newRow("headings without rows") << QStringLiteral("<g class='table'><g class='head'><text x='1' y='1'>" "a</text></g></g>") << QString();
    // clang-format on
}

void PlatformWidgetsTest::pictureTables()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    const QString path = writeDrawing(QStringLiteral("tables.svg"), body);
    QVERIFY(!path.isEmpty());
    QStringList tables;
    for (const platform::PictureTable& t : platform::pictureTables(path)) {
        // The first line holds the column headings joined by "/". A named table gets its bracketed
        // name before it.
        QStringList lines{t.columnHeadings.join(u'/')};
        if (!t.name.isEmpty()) lines.prepend(u'[' + t.name + u']');
        QStringList rowHeadings;
        for (qsizetype r = 0; r < t.rows.size(); ++r) {
            // Every row has one cell per column heading, so cells that span columns or are missing
            // still appear as empty cells.
            QCOMPARE(t.rows[r].size(), t.columnHeadings.size());
            lines << t.rows[r].join(u'/');
            // rowHeading(r) may carry a heading down from an earlier row. In the first row of
            // data, the row after Stahl has no label of its own yet reads "Stahl".
            rowHeadings << t.rowHeading(r);
        }
        // One row heading per row, joined by commas, ends each table.
        lines << rowHeadings.join(u',');
        tables << lines.join(u'\n');
    }
    // No tables give an empty list and so an empty string, matching the rows that expect none.
    QCOMPARE(tables.join(QStringLiteral("\n--\n")), expected);
}

VELARIX_QTEST(PlatformWidgetsTest)
#include "platform_widgets_test.moc"
