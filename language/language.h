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

// The one rule for a language's name, whoever names it (--lang, RECTARRAYS_LANG): the case folded
// and a region or encoding dropped ("EN", "en_US", "en-GB", "en_GB.UTF-8" -> "en").
QString LanguageName(const QString &name);

// The language the arguments ask for with `--lang NAME` or `--lang=NAME` (the last one wins), else
// the one RECTARRAYS_LANG names, else "ru". A region is dropped and the case folded ("en_US",
// "EN" -> "en"); a name that is not known is returned as it stands (LoadTranslations answers it).
QString RequestedLanguage(const QStringList &arguments);
QString RequestedLanguage(int argc, const char *const *argv);

// Installs Qt's own translation and the program's for the language on the application, replacing
// those of an earlier call. The name is read by LanguageName's rule; an unknown language is said on
// stderr, once and in Russian, and Russian is loaded instead; no name at all (a "--lang" without
// one, which the command line refuses) loads Russian without a word.
// Needs the QCoreApplication; call it before the first text is made.
void LoadTranslations(const QString &language);
