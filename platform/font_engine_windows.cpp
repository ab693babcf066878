#include "platform/font_engine.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSettings>
#include <QString>
#include <QtGlobal>

namespace platform {

void chooseFontEngine()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

void followFontSubstitutes()
{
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
}

void useLayoutHinting(QFont& font)
{
    // The layouts were measured with slight (vertical only) hinting, which fontconfig asks for on
    // Debian; Qt's FreeType engine on Windows hints fully unless told, and its wider advances
    // push captions out of their boxes.
    font.setHintingPreference(QFont::PreferVerticalHinting);
}

}  // namespace platform
