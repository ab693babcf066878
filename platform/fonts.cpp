#include "platform/fonts.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

quint32 readBig32(const QByteArray& data, qsizetype at)
{
    return (quint32(uchar(data[at])) << 24) | (quint32(uchar(data[at + 1])) << 16) |
        (quint32(uchar(data[at + 2])) << 8) | quint32(uchar(data[at + 3]));
}

// Wine's Tahoma is measured differently from the Windows face: FreeType takes the
// line metrics of its embedded bitmap strikes (EBLC/EBDT) at the small sizes, and otherwise
// the short typographic ascent that USE_TYPO_METRICS (bit 7 of fsSelection in OS/2) asks for.
// Either way 12 px text gets a 12 px line, which cuts off the dots of "Ö" in a label sized to
// its text. Windows measures the face by winAscent/winDescent (a 14 px line at 12 px, the
// heights the window layouts were designed with). Hiding the bitmap tables from the table
// directory and clearing the bit makes Qt measure and draw the outlines the same way.
QByteArray withWindowsLineMetrics(QByteArray font)
{
    if (font.size() < 12) return font;
    const int tables = (uchar(font[4]) << 8) | uchar(font[5]);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (entry + 16 > font.size()) break;
        const QByteArray tag = font.mid(entry, 4);
        if (tag == "EBLC" || tag == "EBDT" || tag == "EBSC") {
            font[entry] = 'x';  // an unknown tag: the table is ignored
        } else if (tag == "OS/2") {
            const qsizetype fsSelection = qsizetype(readBig32(font, entry + 8)) + 62;
            if (fsSelection + 2 <= font.size())
                font[fsSelection + 1] = char(uchar(font[fsSelection + 1]) & ~0x80u);
        }
    }
    return font;
}

}  // namespace

QString ensureTahoma()
{
    // Asked by every window; the answer does not change within a run.
    static QString family;
    if (!family.isEmpty()) return family;
    // The regular face only: no text of the program is bold, and every face registered costs
    // start-up time.
    QFile file(QStringLiteral(":/fonts/tahoma.ttf"));
    if (file.open(QIODevice::ReadOnly)) {
        const int id = QFontDatabase::addApplicationFontFromData(withWindowsLineMetrics(file.readAll()));
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kTahoma, Qt::CaseInsensitive))
            return family = kTahoma;
    }
    return family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString greekFace()
{
    static const QString family = [] {
        FcCharSet* letters = FcCharSetCreate();
        FcCharSetAddChar(letters, 0x03B6);  // ζ
        FcCharSetAddChar(letters, 0x03BB);  // λ
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddCharSet(pattern, FC_CHARSET, letters);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        // fontconfig ranks the coverage of the letters above the family, so the best match has
        // them whenever an installed face does.
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        QString name;
        FcCharSet* has = nullptr;
        FcChar8* matched = nullptr;
        if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetIsSubset(letters, has) &&
            FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
            name = QString::fromUtf8(reinterpret_cast<const char*>(matched));
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcCharSetDestroy(letters);
        return name;
    }();
    return family;
}

}  // namespace platform
