// greekFace() on Windows, which has no fontconfig: Qt's font database is asked instead, for
// the sans-serif faces every Windows has (Segoe UI, Arial, Tahoma), then DejaVu Sans (the
// face fontconfig picks on Debian, which Wine shows among the system's faces), then the
// system's general face and every other face that claims the Greek script. The first whose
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
        QStringList candidates{QStringLiteral("Segoe UI"), QStringLiteral("Arial"), QStringLiteral("Tahoma"),
                               QStringLiteral("DejaVu Sans"),
                               QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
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
