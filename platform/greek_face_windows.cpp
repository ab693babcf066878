// greekFace() on Windows, which has no fontconfig: Qt's font database is asked instead. The
// system's general face comes first (Segoe UI, which has the Greek letters on every Windows
// the program runs on), then every other face that claims the Greek script; the first whose
// character map really holds ζ and λ is taken.
#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

namespace platform {

QString greekFace()
{
    static const QString family = [] {
        QStringList candidates{QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
        candidates += QFontDatabase::families(QFontDatabase::Greek);
        for (const QString& candidate : candidates) {
            QFont font(candidate);
            font.setStyleStrategy(QFont::NoFontMerging);
            const QRawFont raw = QRawFont::fromFont(font);
            if (raw.isValid() && raw.familyName().compare(candidate, Qt::CaseInsensitive) == 0 &&
                raw.supportsCharacter(QChar(0x03B6)) && raw.supportsCharacter(QChar(0x03BB)))
                return candidate;
        }
        return QString();
    }();
    return family;
}

}  // namespace platform
