// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// TForm1, the program's one window: the count boxes, the matrix grid, the means grid, the MAX and
// MIN boxes and the command buttons, laid out at fixed positions, and the keys and context menu
// bound to them. A click flows: handler -> core command run by SheetHistory::Perform (which shows
// what changed through the grid models and boxes and keeps it as one undo step) -> the views
// repaint; the handler then shows the message when the command met a text that is no integer,
// and points at that entry.

#include "worksheet.h"

#include <QWidget>

class GridModel;
class GridView;
class Document;
class QAction;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class SheetHistory;
class SpokenChanges;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The form's font, which every control but the title inherits.
    static QFont FormFont();

    // Opens the file that the program's arguments name after its own (Qt's options taken out),
    // as part of the start: it is no step to take back.
    void OpenStartFile(const QStringList &arguments);

    // The matrix as a document: its file and its recovery copy.
    Document *MatrixDocument() const { return document; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void CreateActions();
    void ExplainCells();
    void BindEvents();

    void FormCreate();
    void Edit1KeyPress();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();

    void ApplyCounts();
    void CopyFrom(GridView *view);
    void PasteIntoMatrix();
    void ClearSelectedCells();
    void Undo();
    void Redo();
    void UpdateMenuActions();
    void EnableMenuActions();
    void PointAtBadEntry(const BadEntry &stoppedAt);

    SheetHistory *history;
    RandomDraw random;
    GridModel *matrixModel;
    GridModel *meansModel;
    Document *document;
    SpokenChanges *spoken;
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
    QAction *printAction;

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
