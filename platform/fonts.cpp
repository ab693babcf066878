#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

}  // namespace

QString ensureTahoma()
{
    // Asked by every window; the answer does not change within a run.
    static QString family;
    if (!family.isEmpty()) return family;
    // The regular face only: no text of the program is bold, and every face registered costs
    // start-up time.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf"));
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kTahoma, Qt::CaseInsensitive))
        return family = kTahoma;
    return family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace platform
