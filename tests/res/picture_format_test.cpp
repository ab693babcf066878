// The embedded pictures (each also at twice its size, for high pixel ratios) and icon sizes as the
// program reads them from its resources: pixel size, PNG colour type and bit depth as stored in the
// IHDR chunk, and the transparency each one needs (opaque RGBA pictures, the pipe ring's transparent
// corners, the icon's transparent background).

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

enum class ColourType { RGB = 2, RGBA = 6 };

enum class Transparency {
    None,    // RGB: no alpha channel at all
    Opaque,  // RGBA, every pixel opaque
    Ring,    // RGBA, transparent outside the pipe ring's outer circle, opaque inside it
    Icon,    // RGBA, transparent background around an opaque drawing
};

struct Picture {
    const char* resource;
    int width;
    int height;
    ColourType colourType;
    Transparency transparency;
};

void PrintTo(const Picture& p, std::ostream* os)
{
    *os << p.resource;
}

const Picture kPictures[] = {
    {":/pictures/kreisrohr.png", 110, 110, ColourType::RGBA, Transparency::Ring},
    {":/pictures/rauheiten.png", 664, 871, ColourType::RGBA, Transparency::Opaque},
    {":/pictures/einlauf.png", 600, 600, ColourType::RGB, Transparency::None},
    {":/pictures/kruemmer.png", 600, 212, ColourType::RGB, Transparency::None},
    {":/pictures/umlenkung.png", 600, 170, ColourType::RGB, Transparency::None},
    {":/pictures/segmentkruemmer.png", 600, 199, ColourType::RGB, Transparency::None},
    {":/pictures/kniestueck.png", 600, 223, ColourType::RGB, Transparency::None},
    {":/pictures/verengung_erweiterung.png", 600, 333, ColourType::RGBA, Transparency::Opaque},
    {":/pictures/abzweig.png", 600, 220, ColourType::RGBA, Transparency::Opaque},
    {":/pictures/schieber.png", 600, 207, ColourType::RGBA, Transparency::Opaque},
    {":/pictures/kreisrohr@2x.png", 220, 220, ColourType::RGBA, Transparency::Ring},
    {":/pictures/rauheiten@2x.png", 1328, 1742, ColourType::RGBA, Transparency::Opaque},
    {":/pictures/einlauf@2x.png", 1200, 1200, ColourType::RGB, Transparency::None},
    {":/pictures/kruemmer@2x.png", 1200, 424, ColourType::RGB, Transparency::None},
    {":/pictures/umlenkung@2x.png", 1200, 340, ColourType::RGB, Transparency::None},
    {":/pictures/segmentkruemmer@2x.png", 1200, 398, ColourType::RGB, Transparency::None},
    {":/pictures/kniestueck@2x.png", 1200, 446, ColourType::RGB, Transparency::None},
    {":/pictures/verengung_erweiterung@2x.png", 1200, 666, ColourType::RGBA, Transparency::Opaque},
    {":/pictures/abzweig@2x.png", 1200, 440, ColourType::RGBA, Transparency::Opaque},
    {":/pictures/schieber@2x.png", 1200, 414, ColourType::RGBA, Transparency::Opaque},
    {":/icon/velarix-16.png", 16, 16, ColourType::RGBA, Transparency::Icon},
    {":/icon/velarix-24.png", 24, 24, ColourType::RGBA, Transparency::Icon},
    {":/icon/velarix-32.png", 32, 32, ColourType::RGBA, Transparency::Icon},
    {":/icon/velarix-48.png", 48, 48, ColourType::RGBA, Transparency::Icon},
    {":/icon/velarix-64.png", 64, 64, ColourType::RGBA, Transparency::Icon},
    {":/icon/velarix-128.png", 128, 128, ColourType::RGBA, Transparency::Icon},
    {":/icon/velarix-256.png", 256, 256, ColourType::RGBA, Transparency::Icon},
};

class PictureFormat : public testing::TestWithParam<Picture> {
protected:
    void SetUp() override
    {
        QFile file(QString::fromLatin1(GetParam().resource));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "not in the resources: " << GetParam().resource;
        bytes_ = file.readAll();
        image_ = QImage::fromData(bytes_, "PNG");
        ASSERT_FALSE(image_.isNull()) << "not a readable PNG";
    }

    // The header chunk follows the 8-byte signature: length (4), "IHDR" (4), width (4),
    // height (4), bit depth (1), colour type (1).
    int headerByte(int offset) const { return static_cast<unsigned char>(bytes_.at(offset)); }

    int alpha(int x, int y) const { return qAlpha(image_.pixel(x, y)); }

    QByteArray bytes_;
    QImage image_;
};

TEST_P(PictureFormat, SizeColourTypeAndDepth)
{
    const Picture& p = GetParam();
    ASSERT_GE(bytes_.size(), 33);
    EXPECT_EQ(bytes_.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(image_.width(), p.width);
    EXPECT_EQ(image_.height(), p.height);
    EXPECT_EQ(headerByte(24), 8) << "bit depth";
    EXPECT_EQ(headerByte(25), static_cast<int>(p.colourType)) << "colour type (2 = RGB, 6 = RGBA)";
    EXPECT_EQ(image_.hasAlphaChannel(), p.colourType == ColourType::RGBA);
}

TEST_P(PictureFormat, Transparency)
{
    const Picture& p = GetParam();
    const int w = image_.width();
    const int h = image_.height();
    int wrong = 0;
    std::string first;
    auto expect = [&](int x, int y, bool ok, const char* what) {
        if (!ok && wrong++ == 0)
            first = std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y) + ", alpha " +
                std::to_string(alpha(x, y));
    };

    switch (p.transparency) {
    case Transparency::None: break;
    case Transparency::Opaque:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) expect(x, y, alpha(x, y) == 255, "not opaque");
        break;
    case Transparency::Ring: {
        // The ring's outer circle touches the picture's edges. Its boundary pixels may fall either
        // way, but no pixel anywhere may be partly transparent.
        const double cx = w / 2.0;
        const double cy = h / 2.0;
        const double radius = w / 2.0 - 0.5;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const int a = alpha(x, y);
                expect(x, y, a == 0 || a == 255, "partly transparent");
                if (r <= radius - 1.0) expect(x, y, a == 255, "not opaque inside the ring");
                if (r >= radius + 1.0) expect(x, y, a == 0, "not transparent outside the ring");
            }
        break;
    }
    case Transparency::Icon: {
        for (int x : {0, w - 1})
            for (int y : {0, h - 1}) expect(x, y, alpha(x, y) == 0, "corner not transparent");
        int opaque = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) opaque += alpha(x, y) == 255;
        EXPECT_GE(opaque, w * h / 8) << "the drawing has too few opaque pixels";
        break;
    }
    }
    EXPECT_EQ(wrong, 0) << wrong << " pixels wrong, first: " << first;
}

INSTANTIATE_TEST_SUITE_P(Embedded, PictureFormat, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                             std::string name = info.param.resource;
                             name = name.substr(name.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-' || c == '@') c = '_';
                             return name;
                         });

// The water of the pipe cross-section is the light blue red 102, green 204, blue 255; it fills
// most of the disc inside the ring (the arrow and the labels cover only a little of it).
TEST(Kreisrohr, WaterIsLightBlue)
{
    const QImage image(QStringLiteral(":/pictures/kreisrohr.png"));
    ASSERT_FALSE(image.isNull());
    int water = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) water += image.pixel(x, y) == qRgba(102, 204, 255, 255);
    EXPECT_GE(water, image.width() * image.height() / 3);
}

}  // namespace
