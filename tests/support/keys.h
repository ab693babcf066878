#pragma once
// typeKeys(target, keys): key presses sent to a widget as this machine's windowing system
// delivers them, written as text. Every character is typed as itself (its key and its text);
// these tokens stand for keys that type control characters or nothing:
//   {BS} backspace (text 0x08)   {Enter} (0x0D)   {CtrlA} (0x01)   {CtrlV} (0x16)
//   {Left} {Right} {Home} {End} {Del} {Tab} {ShiftIns} (no text)
//   typeKeys(edit, "12{Home}3{BS}")

#include <QString>
#include <QWidget>
#include <QtTest>

namespace support {

inline void typeKeys(QWidget* target, const QString& keys)
{
    struct NamedKey {
        const char* token;
        Qt::Key key;
        const char16_t* text;
        Qt::KeyboardModifiers modifiers;
    };
    static const NamedKey namedKeys[] = {
        {"{BS}", Qt::Key_Backspace, u"\b", Qt::NoModifier},
        {"{Enter}", Qt::Key_Return, u"\r", Qt::NoModifier},
        {"{CtrlA}", Qt::Key_A, u"\x01", Qt::ControlModifier},
        {"{CtrlV}", Qt::Key_V, u"\x16", Qt::ControlModifier},
        {"{Left}", Qt::Key_Left, u"", Qt::NoModifier},
        {"{Right}", Qt::Key_Right, u"", Qt::NoModifier},
        {"{Home}", Qt::Key_Home, u"", Qt::NoModifier},
        {"{End}", Qt::Key_End, u"", Qt::NoModifier},
        {"{Del}", Qt::Key_Delete, u"", Qt::NoModifier},
        {"{Tab}", Qt::Key_Tab, u"", Qt::NoModifier},
        {"{ShiftIns}", Qt::Key_Insert, u"", Qt::ShiftModifier},
    };
    for (qsizetype i = 0; i < keys.size();) {
        const NamedKey* named = nullptr;
        for (const NamedKey& k : namedKeys)
            if (keys.mid(i).startsWith(QLatin1String(k.token))) named = &k;
        if (named) {
            QTest::sendKeyEvent(QTest::Click, target, named->key, QString::fromUtf16(named->text),
                                named->modifiers);
            i += qsizetype(qstrlen(named->token));
            continue;
        }
        const QChar c = keys.at(i++);
        const char16_t upper = c.toUpper().unicode();
        const Qt::Key key = upper < 0x80 ? Qt::Key(upper)
            : c.unicode() <= 0xff        ? Qt::Key(c.unicode())
                                         : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace support
