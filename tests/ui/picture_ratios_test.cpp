// Every picture of the three windows as drawn on screens of pixel ratio 1, 1.5, 2 and 3: it
// covers the same logical size at each ratio with ratio times its device pixels, is the plain
// file itself at 1, and at 2 its own rendering at twice the size, not the plain one doubled.

#include "ui/info/form2.h"
#include "ui/info/form3.h"
#include "ui/main/form1.h"

#include "platform/fonts.h"
#include "platform/picture_control.h"
#include "support/qt_test.h"

#include <QImage>
#include <QtTest>

#include <memory>

class PictureRatiosTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;

    QList<platform::PictureControl*> allPictures() const
    {
        QList<platform::PictureControl*> pictures;
        for (QWidget* form : {static_cast<QWidget*>(form1_.get()), static_cast<QWidget*>(form2_.get()),
                              static_cast<QWidget*>(form3_.get())})
            pictures += form->findChildren<platform::PictureControl*>();
        return pictures;
    }

private slots:
    void initTestCase()
    {
        platform::ensureTahoma();
        form1_ = std::make_unique<TForm1>();
        form2_ = std::make_unique<TForm2>();
        form3_ = std::make_unique<TForm3>();
        QCOMPARE(allPictures().size(), 10);
    }
    void cleanupTestCase()
    {
        form3_.reset();
        form2_.reset();
        form1_.reset();
    }

    void drawnPixmap_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("ratio");
        const QList<platform::PictureControl*> pictures = allPictures();
        for (int i = 0; i < pictures.size(); ++i)
            for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
                const QString tag = QStringLiteral("%1/%2 at %3")
                                        .arg(pictures[i]->window()->objectName(), pictures[i]->objectName())
                                        .arg(ratio);
                QTest::newRow(qPrintable(tag)) << i << ratio;
            }
    }

    void drawnPixmap()
    {
        QFETCH(int, index);
        QFETCH(qreal, ratio);
        platform::PictureControl* picture = allPictures().at(index);
        const QImage plain(picture->picture());
        QVERIFY(!plain.isNull());

        const QPixmap drawn = picture->pixmapForRatio(ratio);
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        QCOMPARE(drawn.size(), QSize(qRound(plain.width() * ratio), qRound(plain.height() * ratio)));
        QCOMPARE(drawn.deviceIndependentSize().toSize(), plain.size());
        QCOMPARE(picture->pictureSize(), plain.size());

        const QImage image = drawn.toImage().convertToFormat(QImage::Format_ARGB32);
        if (ratio == 1.0) QCOMPARE(image, plain.convertToFormat(QImage::Format_ARGB32));
        if (ratio == 2.0) {
            // Its own rendering at twice the size, as it is.
            QString larger = picture->picture();
            larger.insert(larger.lastIndexOf(u'.'), QLatin1StringView("@2x"));
            QCOMPARE(image, QImage(larger).convertToFormat(QImage::Format_ARGB32));
            // Pixel doubling gives the plain file enlarged by nearest neighbour; a rendering of its
            // own differs from that along every edge of a line or a letter.
            const QImage doubled =
                plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
            qint64 differing = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) differing += image.pixel(x, y) != doubled.pixel(x, y);
            const qint64 pixels = qint64(image.width()) * image.height();
            QVERIFY2(differing * 50 > pixels,
                     qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(pixels)));
        }
    }
};

VELARIX_QTEST(PictureRatiosTest)
#include "picture_ratios_test.moc"
