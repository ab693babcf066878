#pragma once
// Saves a picture of a window for looking at it: when VELARIX_UI_GRAB_DIR names a folder,
// grabWindowTo() writes <folder>/<name>.png; otherwise it does nothing.

#include <QDir>
#include <QString>
#include <QWidget>
#include <QtTest>

inline void grabWindowTo(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("VELARIX_UI_GRAB_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}
