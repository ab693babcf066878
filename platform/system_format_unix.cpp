/*
 * Reads the decimal symbol from the locale environment variables through QLocale, falling back to
 * '.'.
 */
#include "platform/system_format.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace platform {

char16_t systemDecimalSeparator()
{
    QByteArray name;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = qgetenv(variable);
        if (!name.isEmpty()) break;
    }

    // "de_DE.UTF-8@euro" -> "de_DE"
    const qsizetype cut = name.indexOf('.') >= 0 ? name.indexOf('.') : name.indexOf('@');
    if (cut >= 0) name.truncate(cut);
    const qsizetype modifier = name.indexOf('@');
    if (modifier >= 0) name.truncate(modifier);

    if (name.isEmpty() || name == "C" || name == "POSIX") return u'.';

    const QString point = QLocale(QString::fromLatin1(name)).decimalPoint();
    // A symbol longer than one UTF-16 unit cannot be returned as a char16_t, so it falls back to
    // '.'.
    if (point.size() != 1) return u'.';
    return point.at(0).unicode();
}

// Qt turns a locale change into its own event here.
void forwardSettingsChanges() {}

}  // namespace platform
