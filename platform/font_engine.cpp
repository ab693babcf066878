#include "platform/font_engine.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSettings>
#include <QString>
#endif

namespace platform {

void chooseFontEngine()
{
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
#endif
}

void followFontSubstitutes()
{
#ifdef Q_OS_WIN
    const QSettings substitutes(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"),
        QSettings::NativeFormat);
    // Names may carry a character set ("Arial Greek,161" = "Arial,161"); the face is the part
    // before the comma.
    const auto face = [](const QString& name) { return name.section(u',', 0, 0).trimmed(); };
    for (const QString& key : substitutes.childKeys()) {
        const QString family = face(key);
        const QString substitute = face(substitutes.value(key).toString());
        if (family.isEmpty() || substitute.isEmpty() || !QFontDatabase::hasFamily(substitute)) continue;
        // The system lists such a name as a face of its own, which the engine cannot open.
        if (QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) != 0)
            QFont::insertSubstitution(family, substitute);
    }
#endif
}

}  // namespace platform
