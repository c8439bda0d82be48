#pragma once
// A small grid with the addressing of the classic flex grid: cells are
// reached by (row, column) counted from 0 including the fixed row and the
// fixed column, which stay in view while the data scrolls. Clicks follow the
// flex-grid selection: a data cell selects itself, a heading of the fixed row
// selects its whole column, a cell of the fixed column selects its whole row,
// the top-left cell selects everything. The owner reads row()/col() and
// rowSel()/colSel() in its clicked() handler. A grid that reacts to clicks
// can be made navigable: it takes the focus, and keys stand for the clicks
// (setNavigabile).

#include <QColor>
#include <QFrame>
#include <QString>
#include <utility>

class QTableWidget;
class QTableWidgetItem;

class GrigliaFlex : public QFrame {
    Q_OBJECT
public:
    // fixedRows and fixedCols are 0 or 1.
    explicit GrigliaFlex(int rows = 2, int cols = 2, int fixedRows = 1, int fixedCols = 1,
                         QWidget* parent = nullptr);

    int rows() const { return nRows; }
    int cols() const { return nCols; }
    int fixedRows() const { return nFixedRows; }
    int fixedCols() const { return nFixedCols; }
    void setRows(int n);
    void setCols(int n);

    QString textMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);
    // Empties every cell, fixed cells included; the size stays.
    void clear();

    int colWidth(int c) const; // twips
    void setColWidth(int c, int twips);
    void setRowHeight(int r, int twips);
    void setColAlignment(int c, Qt::Alignment a);

    // Colours of data cells; fixed cells take the fixed colours.
    void setCellBackColor(int r, int c, const QColor& color);
    void setCellForeColor(int r, int c, const QColor& color);
    QColor cellBackColor(int r, int c) const;
    QColor cellForeColor(int r, int c) const;
    void setFixedColors(const QColor& back, const QColor& fore);
    void setBackColorBkg(const QColor& color); // area outside the cells

    // Current cell and the far corner of the selection.
    int row() const { return curRow; }
    int col() const { return curCol; }
    int rowSel() const { return selRow; }
    int colSel() const { return selCol; }
    void setRow(int r) { curRow = selRow = r; }
    void setCol(int c) { curCol = selCol = c; }

    // The grid takes the keyboard focus (Tab passes on). The up and down
    // arrows, Page Up, Page Down, Home and End click a data cell of another
    // row, Return and Space the cell of the row reached; left and right click
    // the heading before or after the one last clicked (the corner first).
    void setNavigabile(bool navigabile);

    // Sizes the grid to show every cell without scroll bars.
    void fitToContents();
    // The data rows and the columns share out the grid's size, whatever it
    // is, without scroll bars (the fixed row keeps its height).
    void stretchCells();
    // Data column c (c >= fixedCols) takes the width the other columns leave.
    void stretchColumn(int c);

    // The widget under cell (r, c) and the cell's centre in it: where a
    // mouse click on that cell lands (used by tests and tooltips).
    std::pair<QWidget*, QPoint> clickTarget(int r, int c) const;
    QTableWidget* table() const { return tabella; }

signals:
    void clicked(int row, int col);

protected:
    // Paints the corner cell with its text (a heading over the fixed column).
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool tasto(const class QKeyEvent* ke);
    void selectCell(int r, int c);
    void selectColumn(int c);
    void selectRow(int r);
    void selectAll();
    void finishClick();
    void resetSelection();
    QTableWidgetItem* item(int r, int c) const; // header item for fixed cells
    QTableWidgetItem* itemOrNew(int r, int c);
    void updateStyle();

    QTableWidget* tabella;
    int nRows = 0, nCols = 0, nFixedRows = 0, nFixedCols = 0;
    int curRow = 0, curCol = 0, selRow = 0, selCol = 0;
    int rigaTasti = -1; // the data row the keys move from; -1: none clicked since the rows changed
    int intestazione = 0; // the heading last clicked (0: the corner)
    QString cornerText;
    class QAbstractButton* angolo = nullptr; // the table's corner cell
    QColor fixedBack{240, 240, 240}, fixedFore{Qt::black}, bkg{Qt::white};
};
