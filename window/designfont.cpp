// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "designfont.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

// The family the form was laid out in. "MS Sans Serif" is rarely installed outside Windows;
// Liberation Sans, metric compatible with Arial, sets the labels at the widths they were laid out
// for. On Windows the program carries Liberation Sans itself: the platform's "MS Sans Serif" is a
// bitmap font with fixed sizes (and under Wine loses narrow glyphs), so it cannot give the title
// its 19 pixels nor every label its width. One family is chosen up front: a missing family in the
// font's list costs a fallback search at start.
QString DesignFamily()
{
#if defined(Q_OS_WIN)
    const int carried = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    return QFontDatabase::applicationFontFamilies(carried).value(0, QStringLiteral("Liberation Sans"));
#else
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const bool classic = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
#else
    const bool classic = QFontDatabase().hasFamily(QStringLiteral("MS Sans Serif"));
#endif
    return classic ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans");
#endif
}

} // namespace

QFont DesignFont(int pixelSize)
{
    static const QString family = DesignFamily();
    QFont font(family);
    font.setPixelSize(pixelSize);
    // Full hinting rounds every glyph's advance up; the widths were measured with slight hinting,
    // Linux's default.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}
