// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

class QString;
class QWidget;

// The application's title: the executable's file name cut before its first point, every character
// after the first in lower case ("/opt/RectArrays.bin" gives "Rectarrays").
QString ApplicationTitle(const QString &executablePath);

// A modal message with no icon and a single OK button, centred on the screen; Enter or Esc closes
// it. Its title is the application's title. Returns when the user has closed it.
void ShowMessage(QWidget *parent, const QString &text);

// The answers to the question before changes not kept in a file are lost.
enum class LossAnswer { Save, Discard, Cancel };

// Asks whether to save first: "Сохранить" (the default, Enter), "Не сохранять", "Отмена" (Esc, or
// closing the box), with the detail below the question. Centred and titled as ShowMessage's box.
LossAnswer AskBeforeLoss(QWidget *parent, const QString &question, const QString &detail);
// The answers to the offer of a recovery copy.
enum class RecoveryAnswer { Restore, Remove, Keep };
// Asks whether to restore: "Восстановить" (the default, Enter), "Удалить", and Esc or closing the
// box for keeping the copy for later.
RecoveryAnswer AskToRestore(QWidget *parent, const QString &question, const QString &detail);
// Asks whether to go on: true for the answer given ("Заменить"), false for "Отмена" (the default,
// Enter, Esc, or closing the box). Where going on loses nothing, the answer given is Enter's.
enum class DefaultAnswer { Cancel, GoOn };
bool AskToGoOn(QWidget *parent, const QString &question, const QString &answer,
               DefaultAnswer byDefault = DefaultAnswer::Cancel);
