#pragma once

#include <QTableView>

class GridModel;

// A classic string grid over a GridModel: a fixed header row and column in the button-face
// colour, the corner text, cells 64 x 24 inside 1-pixel grid lines, range selection, and editing
// that starts on typing, F2, Enter or a double click. Tab leaves the grid instead of moving
// between cells; the editor hands its text to the cell on every change.
class GridView : public QTableView {
    Q_OBJECT

public:
    GridView(GridModel *model, bool editable, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PaintCorner(QWidget *corner) const;

    GridModel *gridModel;
    QWidget *cornerButton;
};
