#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
"""Walks through the program with real keys while Orca listens, and checks what Orca says.

Runs inside scripts/with-orca.sh, which starts Orca and names its debug log in ORCA_LOG: every
utterance stands there as a "SPEECH OUTPUT:" line. Each step of the walk presses keys (through
XTest, as a keyboard does) and waits until Orca has said the words the step expects, or fails
naming what Orca said instead. No window manager runs on the private X server, so the walk gives
the keyboard focus as one would: to the program's window when it maps, to a message box when it
opens, and back to the window when it closes.

With --lang en the program is started in English (`PROGRAM --lang en`), and the walk expects its
words in English: the steps' patterns are written with the Russian words, which WORDS gives in
each other language.

usage: walk.py [--lang en] PROGRAM          Needs: xdotool.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# How long Orca may take to say a step's words, and the quiet that ends a step.
WORDS_TIMEOUT = 10.0
QUIET = 0.5

# One row a step: what the user does, the keys, and the words Orca says then, each a regular
# expression searched in what Orca said during the step. A named group keeps what it matched for
# a later step's words, where <<name>> stands for it. Keys are xdotool key names; "type:" types
# text; "click:COL,ROW" clicks a data cell of the matrix; "message" gives the keyboard focus to the
# message box that has opened; "closed" gives it back to the window. A fourth item holds other
# words for a Qt generation (RECTARRAYS_QT_MAJOR) where Orca may say those instead. What a command
# changed Orca says as a notification's name, or where Qt has announcements (6.8) as those.
#
# Qt 5.15: when an editor has just closed, the row header that Qt gives Orca for the cell is gone
# by the time Orca reads it, and Orca says only "blank." for the cell.
AFTER_EDITOR_QT5 = {"5": [r"blank"]}
# Where the walk saves the matrix, so that closing asks about the change made after.
SAVED = os.path.join(tempfile.mkdtemp(prefix="walk-"), "walk.csv")
WALK = [
    ("the window opens: the grid has the focus", [], [r"Исходная матрица:", r"1 row header 1 column header"]),
    ("Tab to the row count", ["Tab"], [r"Количество строк: text"]),
    ("Shift+Tab back into the grid", ["shift+Tab"], [r"Исходная матрица:", r"1 row header 1 column header"]),
    ("an arrow to the next column", ["Right"], [r"2 column header"]),
    ("an arrow to the next row", ["Down"], [r"2 row header"]),
    ("typing opens the cell's editor", ["type:7"], [r"столбец 2, строка 2 text"]),
    ("Enter commits the edit: back in the grid", ["Return"], [r"2 row header 2 column header 7"], AFTER_EDITOR_QT5),
    ("F2 opens the editor on its text", ["F2"], [r"\b7\b.*selected", r"столбец 2, строка 2 text"]),
    ("Escape closes it", ["Escape"], [r"\b7\b"], AFTER_EDITOR_QT5),
    ("Tab through the count boxes", ["Tab", "Tab"], [r"Количество столбцов: text"]),
    ("Tab to Random", ["Tab"], [r"Random push button"]),
    ("Random: the cell under the focus gets a new value", ["space"],
     [r"столбец 2, строка 2: (?P<random>-?\d+)"]),
    ("Tab to Обработка", ["Tab", "Tab"], [r"Обработка push button"]),
    ("Обработка: MAX and MIN", ["space"], [r"MAX: -?\d+, MIN: -?\d+"]),
    ("Shift+Tab back into the grid: the new value", ["shift+Tab"] * 5,
     [r"Исходная матрица:", r"2 row header 2 column header <<random>>\b"]),
    ("a click on a cell", ["click:3,1"], [r"1 row header 3 column header"]),
    ("a text that is no integer", ["type:x", "Return"], [r"1 row header 3 column header x"], AFTER_EDITOR_QT5),
    ("Обработка stops at it: the message", ["Tab"] * 5 + ["space", "message"], [r"Некорректные данные!"]),
    ("the message closes: the bad cell", ["Return", "closed"], [r"1 row header 3 column header x"]),
    ("a count that is no integer", ["Tab", "type:y", "Return", "message"], [r"Некорректные данные!"]),
    ("the message closes: the count box", ["Return", "closed"], [r"Количество строк: text", r"\by\b"]),
    ("back into the grid", ["shift+Tab"], [r"1 row header 3 column header x"]),
    ("Shift+F10: the menu on its first item", ["shift+F10"], [r"Отменить"]),
    ("Escape closes the menu: the cell", ["Escape"], [r"3 column header x"]),
    ("the menu key: the same", ["Menu"], [r"Отменить"]),
    ("Escape again", ["Escape"], [r"3 column header x"]),
    ("Ctrl+Z takes the text back", ["ctrl+z"], [r"столбец 3, строка 1: -?\d+"]),
    ("Ctrl+Y brings it again", ["ctrl+y"], [r"столбец 3, строка 1: x"]),
    ("Delete empties the cell", ["Delete"], [r"столбец 3, строка 1: пусто"]),
    ("an arrow to a cell with a number", ["Left"], [r"2 column header (?P<copied>-?\d+)"]),
    ("Ctrl+C copies it; an arrow back", ["ctrl+c", "Right"], [r"3 column header"]),
    ("Ctrl+V pastes it", ["ctrl+v"], [r"столбец 3, строка 1: <<copied>>\."]),
    ("Tab into the means grid", ["Tab"] * 6, [r"Результирующий массив", r"1 column header \S+"]),
    ("Shift+Tab to New", ["shift+Tab"] * 2, [r"New push button"]),
    ("New empties the cells and the results", ["space"],
     [r"столбец 3, строка 1: пусто\. MAX: пусто, MIN: пусто"]),
    ("Ctrl+Z brings them back", ["ctrl+z"],
     [r"столбец 3, строка 1: <<copied>>\. MAX: -?\d+, MIN: -?\d+"]),
    ("Ctrl+Shift+S: the save dialog", ["ctrl+shift+s", "message"], [r"Сохранить как"]),
    ("a name and Enter: saved, the title names the file", ["ctrl+a", "type:" + SAVED, "Return", "closed"],
     [r"walk\.csv — Прямоугольные массивы\. Пример 1\.", r"New push button"]),
    ("Shift+Tab from New into the grid", ["shift+Tab"] * 4, [r"3 column header"]),
    ("Delete changes the saved matrix", ["Delete"], [r"столбец 3, строка 1: пусто"]),
    ("Выход asks before the change is lost", ["Tab"] * 9 + ["space", "message"],
     [r"Сохранить изменения матрицы в файле «" + re.escape(SAVED) + r"»\?", r"Сохранить push button"]),
    ("Escape keeps the window and the change", ["Escape", "closed"], [r"Выход push button"]),
    ("killed, started again: the offer of its copy, on its default",
     ["kill", "restart", "message"], [r"прервало работу", r"Восстановить push button"]),
    ("Enter restores it: the title names the file with its mark", ["Return", "restored"], [r"walk\.csv\*"]),
]

# Steps that Orca, rarely, lets pass in silence although the program took them (the click below
# makes the cell current, as the next step's typing shows; the typed text is in the cell, as the
# message after it shows), and what a user does then: leaves the grid and comes back to the cell,
# and Orca says the grid and the cell with its text. A step passes on its retry with a line that
# says so; it fails when Orca is silent both times, or says another text.
RETRY = {
    "a click on a cell": ["Tab", "click:3,1"],
    "a text that is no integer": ["Tab", "shift+Tab"],
}

# The program's words in the steps above, in each language besides Russian, longest first where one
# holds another.
WORDS = {
    "en": [
        ("Исходная матрица:", "Source matrix:"),
        ("Количество строк:", "Number of rows:"),
        ("Количество столбцов:", "Number of columns:"),
        ("Результирующий массив", "Resulting array"),
        ("Обработка", "Processing"),
        ("Некорректные данные!", "Incorrect data!"),
        ("Отменить", "Undo"),
        ("столбец", "column"),
        ("строка", "row"),
        ("пусто", "empty"),
        ("Сохранить изменения матрицы в файле", "Save the changes of the matrix in the file"),
        ("Сохранить как", "Save As"),
        ("Сохранить", "Save"),
        ("«", "“"),
        ("»", "”"),
        ("Прямоугольные массивы", "Rectangular arrays"),
        ("Пример", "Example"),
        ("Выход", "Exit"),
        ("прервало работу", "stopped at"),
        ("Восстановить", "Restore"),
    ],
}


def InLanguage(pattern, language):
    for russian, other in WORDS.get(language, []):
        pattern = pattern.replace(russian, other)
    return pattern


def Fail(message):
    print("walk.py: " + message, file=sys.stderr)
    sys.exit(1)


def Xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


class Speech:
    """What Orca said, read from its debug log as it grows."""

    LINE = re.compile(r" - SPEECH OUTPUT: '(.*)' ?(\{.*\})?$")

    def __init__(self, path):
        self.log = open(path, encoding="utf-8", errors="replace")
        self.pending = ""
        self.said = []  # every utterance, with the step it came in

    def Read(self, step):
        new = []
        self.pending += self.log.read()
        *lines, self.pending = self.pending.split("\n")
        for line in lines:
            match = self.LINE.search(line)
            if match:
                new.append(match.group(1))
                self.said.append((step, match.group(1)))
        return new

    def Quiet(self, step):
        """Waits until Orca has said nothing for a while."""
        last = time.monotonic()
        while time.monotonic() - last < QUIET:
            time.sleep(0.05)
            if self.Read(step):
                last = time.monotonic()


class Program:
    def __init__(self, command):
        self.command = command
        self.process = subprocess.Popen(command)
        found = Xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.process.pid)).split()
        self.window = found[0]
        Xdotool("windowfocus", "--sync", self.window)

    def Windows(self):
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                              capture_output=True, text=True)
        return done.stdout.split()

    def FocusMessage(self):
        for _ in range(100):
            others = [w for w in self.Windows() if w != self.window]
            if others:
                Xdotool("windowfocus", "--sync", others[-1])
                return
            time.sleep(0.05)
        Fail("no message box opened")

    def FocusWindow(self):
        for _ in range(100):
            if self.Windows() == [self.window]:
                Xdotool("windowfocus", "--sync", self.window)
                return
            time.sleep(0.05)
        Fail("the message box did not close")

    def Restored(self):
        # The window that shows after the offer, named by the file it restored.
        for _ in range(100):
            for window in self.Windows():
                if ".csv" in Xdotool("getwindowname", window):
                    self.window = window
                    Xdotool("windowfocus", "--sync", window)
                    return
            time.sleep(0.05)
        Fail("no restored window")

    def ClickCell(self, col, row):
        # The grid's place in the window, its frame, and the fixed header cells (65 x 25 with
        # their grid lines) before the data cells.
        x = 16 + 1 + 65 * col + 32
        y = 128 + 1 + 25 * row + 12
        Xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def Do(self, action):
        if action.startswith("type:"):
            Xdotool("type", "--delay", "50", action[5:])
        elif action.startswith("click:"):
            self.ClickCell(*map(int, action[6:].split(",")))
        elif action == "message":
            self.FocusMessage()
        elif action == "closed":
            self.FocusWindow()
        elif action == "kill":  # as a crash or a power cut would end it: the copy stays
            self.process.kill()
            self.process.wait(timeout=10)
        elif action == "restart":  # the offer comes before the window
            self.process = subprocess.Popen(self.command)
        elif action == "restored":
            self.Restored()
        else:
            Xdotool("key", action)
        time.sleep(0.1)  # a user's pace: each key reaches the program before the next

    def End(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def Expected(pattern, kept):
    # A word kept from a step that failed stands for nothing that can be said.
    return re.sub(r"<<(\w+)>>", lambda name: re.escape(kept.get(name.group(1), "\0")), pattern)


def Hear(program, speech, step, actions, expected):
    """Does the actions and waits until Orca has said every expected pattern, or for the time a
    step may take; answers each pattern's match, or None."""
    heard = []
    for action in actions:
        program.Do(action)
    deadline = time.monotonic() + WORDS_TIMEOUT
    while True:
        heard += speech.Read(step)
        text = " ".join(heard)
        matches = [pattern.search(text) for pattern in expected]
        if all(matches) or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    speech.Quiet(step)
    return matches


def Walk(program, speech, language):
    """Walks every step, also past one that fails, and answers how many failed."""
    kept = {}
    failed = 0
    qt = os.environ.get("RECTARRAYS_QT_MAJOR", "6")
    for step, actions, patterns, *other in WALK:
        if other and qt in other[0]:
            # Orca says the other words there, or the usual ones when it reads the cell in time.
            alternative = other[0][qt]
            patterns = ["(?:%s)|(?:%s)" % (" ".join(patterns), " ".join(alternative))] if len(patterns) == len(alternative) == 1 else alternative
        expected = [re.compile(Expected(InLanguage(pattern, language), kept)) for pattern in patterns]
        matches = Hear(program, speech, step, actions, expected)
        said = " | ".join(u for s, u in speech.said if s == step)
        missing = [pattern.pattern for pattern, match in zip(expected, matches) if not match]
        if missing and step in RETRY and not said:
            print("retry: %s: Orca said nothing; again as %s" % (step, RETRY[step]))
            matches = Hear(program, speech, step, RETRY[step], expected)
            said = " | ".join(u for s, u in speech.said if s == step)
            missing = [pattern.pattern for pattern, match in zip(expected, matches) if not match]
        if missing:
            failed += 1
            print("FAIL: %s: Orca did not say %s; it said: %s" % (step, missing, said or "nothing"))
            continue
        for match in matches:
            kept.update(match.groupdict())
        print("ok: %s: %s" % (step, said))
    return failed


def main():
    arguments = sys.argv[1:]
    language = "ru"
    if arguments[:1] == ["--lang"] and len(arguments) > 1:
        language = arguments[1]
        arguments = arguments[2:]
    if len(arguments) != 1 or (language != "ru" and language not in WORDS):
        Fail("usage: walk.py [--lang en] PROGRAM")
    if not shutil.which("xdotool"):
        Fail("xdotool is missing: install the package xdotool"
             " (bash scripts/install-deps.sh --tests installs what every test needs)")
    speech = Speech(os.environ["ORCA_LOG"])
    speech.Quiet("start")  # Orca's own greeting
    program = Program(arguments + (["--lang", language] if language != "ru" else []))
    try:
        failed = Walk(program, speech, language)
    finally:
        program.End()
    if failed:
        Fail("%d of %d steps" % (failed, len(WALK)))


if __name__ == "__main__":
    main()
