// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// Which language the program speaks, and its translations. Russian, the language the texts are
// written in, is shown to everyone who did not ask for another, whatever the locale; English comes
// on request, with `--lang en` or RECTARRAYS_LANG=en. Qt Core only: the window and the command
// line both choose with it, before any application object or GUI platform exists.

#include <QString>
#include <QStringList>

// "ru" and "en".
QStringList KnownLanguages();

// The language the arguments ask for with `--lang NAME` or `--lang=NAME` (the last one wins), else
// the one RECTARRAYS_LANG names, else "ru". A region is dropped and the case folded ("en_US",
// "EN" -> "en"); a name that is not known is returned as it stands (LoadTranslations answers it).
QString RequestedLanguage(const QStringList &arguments);
QString RequestedLanguage(int argc, const char *const *argv);

// The arguments without the language options, so that the rest (a file to open) reads as before.
QStringList WithoutLanguageOption(const QStringList &arguments);

// Installs Qt's own translation and the program's for the language on the application, replacing
// those of an earlier call. An unknown language is said on stderr and Russian is loaded instead.
// Needs the QCoreApplication; call it before the first text is made.
void LoadTranslations(const QString &language);
