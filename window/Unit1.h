// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// TForm1, the program's one window: the count boxes, the matrix grid, the means grid, the MAX and
// MIN boxes and the command buttons, laid out at fixed positions. Each handler copies what the
// worksheet command reads from the controls and runs the command through Perform, which shows what
// changed against the worksheet shown before and keeps both as one undo step; the handler then
// shows the message when the command met a text that is no integer, and points at that entry.

#include "worksheet.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <utility>

class GridModel;
class MatrixFile;
class QAction;
class QFont;
class GridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QUndoStack;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The form's font, which every control but the title inherits.
    static QFont FormFont();

    // Steps kept for undo; each holds one worksheet of a few kilobytes.
    static constexpr int UndoLimit = 100;

    // Opens the file that the program's arguments name after its own (Qt's options taken out),
    // as part of the start: it is no step to take back.
    void OpenStartFile(const QStringList &arguments);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void BindEvents();

    void FormCreate();
    void Edit1KeyPress();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();

    void ShowResultBoxes();
    void CreateActions();
    void CopyBlockOf(GridView *view, const StringGrid &grid);
    void PasteIntoMatrix();
    void ClearSelectedCells();
    void Undo();
    void Redo();
    void UpdateMenuActions();
    void EnableMenuActions();
    void OpenFileClick();
    void OpenFile(const QString &path);
    void SaveFile(bool askName);

    template <typename Command>
    CommandAnswer Perform(Command command);
    void RecordCellEdit();
    // The worksheet as it is now becomes the state after a new undo step.
    void PushStep();
    void TakeBoxTexts();
    std::array<std::pair<QLineEdit *, std::string Worksheet::*>, 4> Boxes() const;
    void CellEdited();
    void ShowSheet(const std::shared_ptr<Worksheet> &target);
    void ShowChangesSince(const Worksheet &old);
    void ShowIncorrectData(const BadEntry &stoppedAt);

    Worksheet sheet;
    // The worksheet as the last undo step left it; consecutive steps share it.
    std::shared_ptr<Worksheet> shown;
    RandomDraw random;
    GridModel *grid1Model;
    GridModel *grid2Model;
    QUndoStack *undoStack;
    MatrixFile *files;
    bool centred = false;

    QAction *undoAction;
    QAction *redoAction;
    QAction *copyAction;
    QAction *pasteAction;
    QAction *clearAction;
    QAction *copyMeansAction;
    QAction *openAction;
    QAction *saveAction;
    QAction *saveAsAction;

    QLabel *Label1;
    QLabel *Label2;
    GridView *StringGrid1;
    QLineEdit *Edit1;
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *Edit2;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button4;
    GridView *StringGrid2;
    QLabel *Label5;
    QLineEdit *Edit3;
    QLabel *Label6;
    QLabel *Label7;
    QLineEdit *Edit4;
    QPushButton *Button3;
};
