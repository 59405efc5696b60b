// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

#include <cstdio>

namespace {

const QLatin1String LanguageOption("--lang");
const char *const LanguageVariable = "RECTARRAYS_LANG";
// The translators installed here, found again by name when another language replaces them.
const QLatin1String TranslatorName("rectarrays-translator");
// Where the build puts the program's translations, and Qt's own where the platform has none
// (Windows).
const QLatin1String CarriedTranslations(":/i18n");

const QString Russian = QStringLiteral("ru");
const QString English = QStringLiteral("en");

} // namespace

QString LanguageName(const QString &name)
{
    QString language = name.trimmed().toLower();
    for (decltype(language.size()) i = 0; i < language.size(); ++i)
        if (language.at(i) == u'_' || language.at(i) == u'-' || language.at(i) == u'.')
            return language.left(i);
    return language;
}

namespace {

QString QtTranslationsFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Installs folder/baseName.qm; without that file Qt's words, or the source's, stay.
void Install(const QString &baseName, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(TranslatorName);
    if (translator->load(baseName, folder, QString(), QStringLiteral(".qm")) && !translator->isEmpty())
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QStringList KnownLanguages() { return {Russian, English}; }

QString RequestedLanguage(const QStringList &arguments)
{
    QString requested = qEnvironmentVariable(LanguageVariable);
    if (requested.isEmpty())
        requested = Russian;
    const QString glued = QString(LanguageOption) + u'=';
    for (decltype(arguments.size()) i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == LanguageOption)
            requested = i + 1 < arguments.size() ? arguments.at(++i) : QString(); // a missing name is unknown
        else if (arguments.at(i).startsWith(glued))
            requested = arguments.at(i).mid(glued.size());
    }
    return KnownLanguages().contains(LanguageName(requested)) ? LanguageName(requested) : requested;
}

QString RequestedLanguage(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return RequestedLanguage(arguments);
}

void LoadTranslations(const QString &language)
{
    static const bool carried = [] {
        Q_INIT_RESOURCE(translations); // a static library's resources are linked only when named
        return true;
    }();
    Q_UNUSED(carried);
    QCoreApplication *application = QCoreApplication::instance();
    for (QTranslator *earlier : application->findChildren<QTranslator *>(TranslatorName, Qt::FindDirectChildrenOnly))
        delete earlier; // which uninstalls it

    QString chosen = LanguageName(language);
    if (chosen.isEmpty()) {
        chosen = Russian; // "--lang" without a name: the command line's usage error says so
    } else if (!KnownLanguages().contains(chosen)) {
        // The texts stay Russian, and so does the line that says so.
        std::fprintf(
            stderr, "%s\n",
            qUtf8Printable(QStringLiteral("rectarrays: язык «%1» неизвестен (есть %2), тексты остаются русскими")
                               .arg(language, KnownLanguages().join(QLatin1String(", ")))));
        chosen = Russian;
    }
    if (chosen == Russian) {
        // The program's texts are written in Russian; Qt's own (the file dialog, a text field's menu,
        // the standard buttons) come from its translation, carried by the program where the system
        // has none.
        const QString qtRussian = QStringLiteral("qtbase_ru");
        const bool isCarried = QFile::exists(CarriedTranslations + u'/' + qtRussian + QLatin1String(".qm"));
        Install(qtRussian, isCarried ? QString(CarriedTranslations) : QtTranslationsFolder());
        Install(QStringLiteral("qtbase_extra_ru"), CarriedTranslations);
    } else {
        // Qt's own texts are English already.
        Install(QStringLiteral("rectarrays_") + chosen, CarriedTranslations);
    }
}
