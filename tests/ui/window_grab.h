#pragma once
// grabWindowTo(): draws a window as the screen would show it and checks that it drew: the
// picture has the window's size and more than one colour. When VELARIX_UI_GRAB_DIR names a
// folder, the picture is also written to <folder>/<name>.png for looking at it.

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtTest>

inline void grabWindowTo(QWidget* window, const QString& name)
{
    const QImage shot = window->grab().toImage();
    QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; y += 7)
        for (int x = 0; x < shot.width() && !drawn; x += 7) drawn = shot.pixel(x, y) != shot.pixel(0, 0);
    QVERIFY2(drawn, qPrintable(name + QStringLiteral(" is one colour")));
    const QString dir = qEnvironmentVariable("VELARIX_UI_GRAB_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(shot.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}
