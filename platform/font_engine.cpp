#include "platform/font_engine.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void chooseFontEngine()
{
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
#endif
}

}  // namespace platform
