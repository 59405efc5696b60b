// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "startup.h"

#include <QGuiApplication>
#include <QtGlobal>

void PrepareApplicationStart()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does all of this by itself. Qt 5 ignores the desktop's scale unless told, rounds 1.5 to 2
    // unless the factor passes through, and its X11 platform loads OpenGL (libGL, Mesa and LLVM)
    // at start for widgets that never draw with it.
    // The offscreen platform's virtual screen claims 100 dpi, a scale no desktop set (1.04);
    // QT_SCALE_FACTOR still applies there.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
#endif
#if defined(Q_OS_WIN)
    // FreeType spaces the carried Liberation Sans as on Linux, where the form's widths were measured;
    // under Wine the Windows font engine sets the message's letters unevenly (a gap after "Не").
    // A platform named with QT_QPA_PLATFORM or -platform still wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}
