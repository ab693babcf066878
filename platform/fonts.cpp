#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

} // namespace

QString ensureTahoma()
{
    if (QFontDatabase::families().contains(kTahoma, Qt::CaseInsensitive))
        return kTahoma;

    bool registered = false;
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kTahoma, Qt::CaseInsensitive))
            registered = true;
    }
    if (registered)
        return kTahoma;

    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace platform
