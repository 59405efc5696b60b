#pragma once

// TForm1, the program's one window: the count boxes, the matrix grid, the means grid, the MAX and
// MIN boxes and the command buttons, laid out at fixed positions. Each handler copies what the
// worksheet command reads from the controls, runs the command, lets the grid models announce what
// changed and shows the one message when the command met a text that is no integer.

#include "worksheet.h"

#include <QWidget>

class GridModel;
class QFont;
class GridView;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The form's font, which every control but the title inherits.
    static QFont FormFont();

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
    void ShowIncorrectData();

    Worksheet sheet;
    RandomDraw random;
    GridModel *grid1Model;
    GridModel *grid2Model;
    bool centred = false;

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
