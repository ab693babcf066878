#include "platform/fonts.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

quint32 readBig32(const QByteArray& data, qsizetype at)
{
    return (quint32(uchar(data[at])) << 24) | (quint32(uchar(data[at + 1])) << 16)
        | (quint32(uchar(data[at + 2])) << 8) | quint32(uchar(data[at + 3]));
}

// The Tahoma of fonts-wine is measured differently from the Windows face: FreeType takes the
// line metrics of its embedded bitmap strikes (EBLC/EBDT) at the small sizes, and otherwise
// the short typographic ascent that USE_TYPO_METRICS (bit 7 of fsSelection in OS/2) asks for.
// Either way 12 px text gets a 12 px line, which cuts off the dots of "Ö" in a label sized to
// its text. Windows measures the face by winAscent/winDescent (a 14 px line at 12 px, the
// heights the window layouts were designed with). Hiding the bitmap tables from the table
// directory and clearing the bit makes Qt measure and draw the outlines the same way.
QByteArray withWindowsLineMetrics(QByteArray font)
{
    if (font.size() < 12)
        return font;
    const int tables = (uchar(font[4]) << 8) | uchar(font[5]);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (entry + 16 > font.size())
            break;
        const QByteArray tag = font.mid(entry, 4);
        if (tag == "EBLC" || tag == "EBDT" || tag == "EBSC") {
            font[entry] = 'x'; // an unknown tag: the table is ignored
        } else if (tag == "OS/2") {
            const qsizetype fsSelection = qsizetype(readBig32(font, entry + 8)) + 62;
            if (fsSelection + 2 <= font.size())
                font[fsSelection + 1] = char(uchar(font[fsSelection + 1]) & ~0x80u);
        }
    }
    return font;
}

} // namespace

QString ensureTahoma()
{
    if (QFontDatabase::families().contains(kTahoma, Qt::CaseInsensitive))
        return kTahoma;

    bool registered = false;
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const int id = QFontDatabase::addApplicationFontFromData(withWindowsLineMetrics(file.readAll()));
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kTahoma, Qt::CaseInsensitive))
            registered = true;
    }
    if (registered)
        return kTahoma;

    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace platform
