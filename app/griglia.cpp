/*
 * Builds the flex-style grid on a QTableWidget. The fixed row, when present, is the table's
 * horizontal header and the fixed column its vertical header; any other grid cell (r, c) is table
 * cell (r - nFixedRows, c - nFixedCols). The top-left cell exists only as cornerText, painted onto
 * the table's corner button. Mouse clicks on cells, headings and the corner, and key presses in
 * navigable mode, all go through the select methods, which set the current cell and the
 * selection's far corner and then emit clicked(). setRows and setCols create an item for every
 * cell and reset the selection, and updateStyle rebuilds the one style sheet that colours the
 * fixed cells and the area outside them.
 */
#include "app/griglia.h"
#include "core/twips.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Pixel sizes for sections that no setRowHeight or setColWidth call has changed; they also size
// the fixed row's height and the fixed column's width.
constexpr int defaultRowHeightPx = 22;
constexpr int defaultColWidthPx = 64;
// Colours that itemOrNew gives each new data cell, and that cellBackColor and cellForeColor report
// for a cell that has no item.
const QColor dataBack{Qt::white};
const QColor dataFore{Qt::black};
} // namespace

GrigliaFlex::GrigliaFlex(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QFrame(parent), tabella(new QTableWidget(this)) {
    // Any other value is clamped, so 5 becomes 1 and -1 becomes 0. All of the index arithmetic
    // below assumes 0 or 1.
    nFixedRows = qBound(0, fixedRows, 1);
    nFixedCols = qBound(0, fixedCols, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(tabella);

    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->setSelectionMode(QAbstractItemView::NoSelection);
    tabella->setFocusPolicy(Qt::NoFocus);
    tabella->setWordWrap(false);
    // A header is shown only when it stands for a fixed row or column, so a grid with no fixed row
    // has no heading strip.
    tabella->horizontalHeader()->setVisible(nFixedRows == 1);
    tabella->verticalHeader()->setVisible(nFixedCols == 1);
    tabella->horizontalHeader()->setSectionsClickable(true);
    tabella->verticalHeader()->setSectionsClickable(true);
    tabella->horizontalHeader()->setHighlightSections(false);
    tabella->verticalHeader()->setHighlightSections(false);
    tabella->horizontalHeader()->setDefaultSectionSize(defaultColWidthPx);
    tabella->horizontalHeader()->setMinimumSectionSize(0);
    tabella->verticalHeader()->setDefaultSectionSize(defaultRowHeightPx);
    tabella->verticalHeader()->setMinimumSectionSize(0);
    tabella->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabella->horizontalHeader()->setFixedHeight(defaultRowHeightPx);
    tabella->verticalHeader()->setFixedWidth(defaultColWidthPx);

    // The table and its headers report indices without the fixed cells, so each one is shifted
    // back into grid coordinates before the selection is set.
    connect(tabella, &QTableWidget::cellClicked, this,
            [this](int r, int c) { selectCell(r + nFixedRows, c + nFixedCols); });
    connect(tabella->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { selectColumn(s + nFixedCols); });
    connect(tabella->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { selectRow(s + nFixedRows); });
    // The corner is looked up as the table's button child. If none is found, corner clicks do not
    // select everything and corner text is never painted.
    angolo = tabella->findChild<QAbstractButton*>();
    if (angolo) {
        connect(angolo, &QAbstractButton::clicked, this, [this] { selectAll(); });
        angolo->installEventFilter(this);
    }

    // setRows runs while nCols is still 0, so it creates only the row headings. setCols then
    // creates the column headings and every data item.
    setRows(rows);
    setCols(cols);
    updateStyle();
}

void GrigliaFlex::setRows(int n) {
    // A grid always keeps its fixed row: setRows(0) on a grid with a fixed row gives one grid row
    // and zero table rows.
    nRows = qMax(n, nFixedRows);
    tabella->setRowCount(nRows - nFixedRows);
    // Every data cell gets an item here, so item() finds one later and colour and alignment calls
    // are not lost on empty cells.
    for (int r = nFixedRows; r < nRows; ++r)
        for (int c = nFixedCols; c < nCols; ++c)
            itemOrNew(r, c);
    // The `&& nFixedCols` stops this loop at once when there is no fixed column, because column 0
    // would then be a data cell.
    for (int r = nFixedRows; r < nRows && nFixedCols; ++r)
        itemOrNew(r, 0);
    // A size change can leave the old current cell outside the grid, so the selection goes back to
    // its start.
    resetSelection();
}

void GrigliaFlex::setCols(int n) {
    nCols = qMax(n, nFixedCols);
    tabella->setColumnCount(nCols - nFixedCols);
    for (int c = nFixedCols; c < nCols; ++c) {
        // The heading of each column lives in row 0, but only when a fixed row exists.
        if (nFixedRows) itemOrNew(0, c);
        for (int r = nFixedRows; r < nRows; ++r)
            itemOrNew(r, c);
    }
    resetSelection();
}

void GrigliaFlex::resetSelection() {
    // The current cell becomes the first data cell, or 0 when there are no data rows (or columns).
    // rigaTasti = -1 makes the next arrow key start from the top again.
    curRow = selRow = nRows > nFixedRows ? nFixedRows : 0;
    curCol = selCol = nCols > nFixedCols ? nFixedCols : 0;
    rigaTasti = -1;
}

void GrigliaFlex::setNavigabile(bool navigabile) {
    // Turning tab navigation off lets Tab move the focus out of the table instead of from cell to
    // cell.
    tabella->setFocusPolicy(navigabile ? Qt::StrongFocus : Qt::NoFocus);
    tabella->setTabKeyNavigation(false);
    // The filter is removed first, so turning navigation off also stops tasto from seeing any
    // keys.
    tabella->removeEventFilter(this);
    if (navigabile) tabella->installEventFilter(this);
}

bool GrigliaFlex::tasto(const QKeyEvent* ke) {
    // A key with any modifier except the keypad one is not handled: returning false hands it back
    // to the table unchanged.
    if (ke->modifiers() & ~Qt::KeypadModifier) return false;
    const int prima = nFixedRows, ultima = nRows - 1; // data rows
    // The column of the last click is kept, but never a fixed column: after a row heading was
    // clicked, the keys move along the first data column.
    const int c = std::max(curCol, nFixedCols);
    // Number of default-height rows the viewport shows, at least 1. For example, 230 px / 22 px
    // gives 10.
    const int pagina = std::max(1, tabella->viewport()->height() /
                                       tabella->verticalHeader()->defaultSectionSize());
    // With no row clicked yet, the start is one row above the first data row. With one fixed row,
    // Down then reaches row 1 and Page Down reaches row 10, both the same as Up and Home would.
    const int da = rigaTasti < 0 ? prima - 1 : rigaTasti;
    int r = -1;
    switch (ke->key()) {
    case Qt::Key_Down:
        r = da + 1;
        break;
    case Qt::Key_Up:
        r = rigaTasti < 0 ? prima : da - 1;
        break;
    case Qt::Key_PageDown:
        r = da + pagina;
        break;
    case Qt::Key_PageUp:
        r = da - pagina;
        break;
    case Qt::Key_Home:
        r = prima;
        break;
    case Qt::Key_End:
        r = ultima;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Clicks again the row the keys reached, or the first data row if none has been reached
        // yet.
        r = std::max(prima, rigaTasti);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Left and Right move over the headings in grid columns, stopping at the ends. The corner
        // is index 0 when a fixed column exists, so with one fixed column, Right from the corner
        // selects column 1.
        const int k = std::clamp(intestazione + (ke->key() == Qt::Key_Left ? -1 : 1), 0, nCols - 1);
        // Headings exist only with a fixed row. The key is used up even when nothing changes, so
        // the table does not move its own current cell.
        if (nFixedRows && k != intestazione) {
            if (k < nFixedCols)
                selectAll();
            else
                selectColumn(k);
        }
        return true;
    }
    default:
        return false;
    }
    // With no data rows, or a column outside the grid, the key is still used up but nothing is
    // clicked.
    if (ultima < prima || c >= nCols) return true;
    r = std::clamp(r, prima, ultima);
    selectCell(r, c);
    // The table's own current cell follows, and stays in view.
    tabella->setCurrentCell(r - nFixedRows, c - nFixedCols);
    // item() can be null only if the grid lost its data items, and then the scroll is skipped.
    if (QTableWidgetItem* it = item(r, c)) tabella->scrollToItem(it);
    return true;
}

QTableWidgetItem* GrigliaFlex::item(int r, int c) const {
    if (r < 0 || c < 0 || r >= nRows || c >= nCols) return nullptr;
    // Returning null here makes every setter skip the corner; textMatrix and setTextMatrix handle
    // the corner through cornerText.
    if (r < nFixedRows && c < nFixedCols) return nullptr; // the corner keeps only its text
    if (r < nFixedRows) return tabella->horizontalHeaderItem(c - nFixedCols);
    if (c < nFixedCols) return tabella->verticalHeaderItem(r - nFixedRows);
    return tabella->item(r - nFixedRows, c - nFixedCols);
}

QTableWidgetItem* GrigliaFlex::itemOrNew(int r, int c) {
    if (auto* it = item(r, c)) return it;
    // Returns null for the same cells that item() refuses, so callers may pass any (r, c) and
    // simply get nothing.
    if (r < 0 || c < 0 || r >= nRows || c >= nCols || (r < nFixedRows && c < nFixedCols))
        return nullptr;
    auto* it = new QTableWidgetItem;
    if (r < nFixedRows) {
        tabella->setHorizontalHeaderItem(c - nFixedCols, it);
    } else if (c < nFixedCols) {
        tabella->setVerticalHeaderItem(r - nFixedRows, it);
    } else {
        // Data items carry explicit colours, so cellBackColor reads the real colour, not a default
        // brush.
        it->setBackground(dataBack);
        it->setForeground(dataFore);
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tabella->setItem(r - nFixedRows, c - nFixedCols, it);
    }
    // A fresh header item would show the section number: start it empty.
    it->setText(QString());
    return it;
}

QString GrigliaFlex::textMatrix(int r, int c) const {
    // The corner's text is stored here, not in an item.
    if (r < nFixedRows && c < nFixedCols) return cornerText;
    const auto* it = item(r, c);
    return it ? it->text() : QString();
}

void GrigliaFlex::setTextMatrix(int r, int c, const QString& text) {
    if (r < nFixedRows && c < nFixedCols) {
        cornerText = text;
        // The corner button has to repaint itself so that eventFilter draws the new text.
        if (angolo) angolo->update();
        return;
    }
    // A cell outside the grid finds no item and is ignored.
    if (auto* it = itemOrNew(r, c)) it->setText(text);
}

void GrigliaFlex::clear() {
    // Goes through setTextMatrix so that the corner's text is emptied as well.
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nCols; ++c)
            setTextMatrix(r, c, QString());
}

int GrigliaFlex::colWidth(int c) const {
    // The fixed column's width is the vertical header's width. The pixel value is turned into
    // twips with the factor from core/twips.h.
    const int px =
        c < nFixedCols ? tabella->verticalHeader()->width() : tabella->columnWidth(c - nFixedCols);
    return px * twipsPerPixel;
}

void GrigliaFlex::setColWidth(int c, int twips) {
    const int px = twipPx(twips);
    // The fixed column's width is the vertical header's fixed width, the same for every row.
    if (c < nFixedCols)
        tabella->verticalHeader()->setFixedWidth(px);
    else
        tabella->setColumnWidth(c - nFixedCols, px);
}

void GrigliaFlex::setRowHeight(int r, int twips) {
    const int px = twipPx(twips);
    // The fixed row's height is the horizontal header's height, the same for every heading.
    if (r < nFixedRows)
        tabella->horizontalHeader()->setFixedHeight(px);
    else
        tabella->setRowHeight(r - nFixedRows, px);
}

void GrigliaFlex::setColAlignment(int c, Qt::Alignment a) {
    if (c < nFixedCols) {
        // Applies to the whole vertical header, that is, to every row heading at once.
        tabella->verticalHeader()->setDefaultAlignment(a);
        return;
    }
    // Only existing items change. Cells that setRows adds later start left-aligned again from
    // itemOrNew.
    for (int r = nFixedRows; r < nRows; ++r)
        if (auto* it = item(r, c)) it->setTextAlignment(a);
}

void GrigliaFlex::setCellBackColor(int r, int c, const QColor& color) {
    // Fixed cells ignore this: their colours come only from setFixedColors through the style
    // sheet.
    if (r >= nFixedRows && c >= nFixedCols)
        if (auto* it = item(r, c)) it->setBackground(color);
}

void GrigliaFlex::setCellForeColor(int r, int c, const QColor& color) {
    if (r >= nFixedRows && c >= nFixedCols)
        if (auto* it = item(r, c)) it->setForeground(color);
}

QColor GrigliaFlex::cellBackColor(int r, int c) const {
    // Fixed cells report the shared fixed colours, whatever their items hold.
    if (r < nFixedRows || c < nFixedCols) return fixedBack;
    const auto* it = item(r, c);
    return it ? it->background().color() : dataBack;
}

QColor GrigliaFlex::cellForeColor(int r, int c) const {
    if (r < nFixedRows || c < nFixedCols) return fixedFore;
    const auto* it = item(r, c);
    return it ? it->foreground().color() : dataFore;
}

void GrigliaFlex::setFixedColors(const QColor& back, const QColor& fore) {
    fixedBack = back;
    fixedFore = fore;
    // Colours of fixed cells exist only in the style sheet, so each change rebuilds it.
    updateStyle();
}

void GrigliaFlex::setBackColorBkg(const QColor& color) {
    bkg = color;
    updateStyle();
}

bool GrigliaFlex::eventFilter(QObject* o, QEvent* e) {
    // This filter is on the table only while the grid is navigable, so key presses reach tasto
    // only in that mode. The return value decides whether the table still sees the key.
    if (o == tabella && e->type() == QEvent::KeyPress) return tasto(static_cast<QKeyEvent*>(e));
    // With no corner text the button paints itself as usual, in the colours of the style sheet.
    if (o != angolo || e->type() != QEvent::Paint || cornerText.isEmpty())
        return QFrame::eventFilter(o, e);
    // As the header sections look, with the text wrapped onto the lines it needs.
    QPainter p(angolo);
    const QRect r = angolo->rect();
    p.fillRect(r, fixedBack);
    // The borders use the same darkened colour that updateStyle gives the header sections, on the
    // same right and bottom sides.
    p.setPen(fixedBack.darker(140));
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.setPen(fixedFore);
    p.setFont(tabella->horizontalHeader()->font());
    // The 4 px insets match the sections' padding of 0px 4px, and the 1 px at the bottom keeps the
    // text off the border line.
    p.drawText(r.adjusted(4, 0, -4, -1), Qt::AlignCenter | Qt::TextWordWrap, cornerText);
    // Returning true stops the button's own painting, which would cover the text.
    return true;
}

void GrigliaFlex::updateStyle() {
    // The border colour is derived from the fixed background, so changing the fixed colours also
    // recolours the lines.
    const QString line = fixedBack.darker(140).name();
    tabella->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: %1; gridline-color: #b4b4b4; }"
                       "QHeaderView::section { background-color: %2; color: %3; border: none;"
                       " border-right: 1px solid %4; border-bottom: 1px solid %4;"
                       " padding: 0px 4px; }"
                       "QTableCornerButton::section { background-color: %2; border: none;"
                       " border-right: 1px solid %4; border-bottom: 1px solid %4; }")
            .arg(bkg.name(), fixedBack.name(), fixedFore.name(), line));
}

// Points are in the returned widget's coordinates. Header sections use their viewport positions,
// so scrolling is taken into account.
std::pair<QWidget*, QPoint> GrigliaFlex::clickTarget(int r, int c) const {
    auto* h = tabella->horizontalHeader();
    auto* v = tabella->verticalHeader();
    if (r < nFixedRows && c < nFixedCols) {
        auto* corner = tabella->findChild<QAbstractButton*>();
        return {corner, corner ? corner->rect().center() : QPoint()};
    }
    if (r < nFixedRows) {
        const int s = c - nFixedCols;
        return {h->viewport(),
                QPoint(h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2)};
    }
    if (c < nFixedCols) {
        const int s = r - nFixedRows;
        return {v->viewport(),
                QPoint(v->width() / 2, v->sectionViewportPosition(s) + v->sectionSize(s) / 2)};
    }
    const auto idx = tabella->model()->index(r - nFixedRows, c - nFixedCols);
    return {tabella->viewport(), tabella->visualRect(idx).center()};
}

void GrigliaFlex::fitToContents() {
    const auto* h = tabella->horizontalHeader();
    const auto* v = tabella->verticalHeader();
    // The table's frame adds its width on both sides, in both directions.
    const int frame = 2 * tabella->frameWidth();
    // For example, a 64 px fixed column, three 64 px data columns and a 1 px frame give 64 + 192 +
    // 2 = 258 px. The size stays fixed, so any later change to rows or widths needs another call.
    const int w = (v->isVisible() || nFixedCols ? v->width() : 0) + h->length() + frame;
    const int hgt = (nFixedRows ? h->height() : 0) + v->length() + frame;
    // Scroll bars are turned off so that they do not take room from the cells the size was worked
    // out for.
    tabella->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabella->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedSize(w, hgt);
}

void GrigliaFlex::stretchCells() {
    tabella->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabella->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabella->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Stretch on the vertical header replaces the Fixed mode set in the constructor. The fixed row
    // keeps its setFixedHeight height.
    tabella->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void GrigliaFlex::stretchColumn(int c) {
    // Fixed columns and out-of-range columns are ignored. The other columns keep their own widths.
    if (c < nFixedCols || c >= nCols) return;
    tabella->horizontalHeader()->setSectionResizeMode(c - nFixedCols, QHeaderView::Stretch);
}

void GrigliaFlex::selectCell(int r, int c) {
    curRow = selRow = r;
    curCol = selCol = c;
    // A mouse click on a cell also sets the row that the arrow keys move from next.
    rigaTasti = r;
    finishClick();
}

void GrigliaFlex::selectColumn(int c) {
    // The column becomes the heading that Left and Right move from.
    intestazione = c;
    // With no data rows the row selection stays as it was, because there is no data row to span.
    if (nRows > nFixedRows) {
        curRow = nFixedRows;
        selRow = nRows - 1;
    }
    curCol = selCol = c;
    finishClick();
}

void GrigliaFlex::selectRow(int r) {
    // Neither rigaTasti nor intestazione changes, so the keys keep moving from the last data cell
    // and the last heading clicked.
    curRow = selRow = r;
    curCol = nFixedCols;
    selCol = nCols - 1;
    finishClick();
}

void GrigliaFlex::selectAll() {
    // Index 0 is the corner, so Right after this selects the first heading after the corner.
    intestazione = 0;
    if (nRows > nFixedRows) {
        curRow = nFixedRows;
        selRow = nRows - 1;
    }
    curCol = nFixedCols;
    selCol = nCols - 1;
    finishClick();
}

void GrigliaFlex::finishClick() {
    // The owner reads the selection's far corner through rowSel() and colSel() inside the handler.
    // All four fields are already set at this point.
    emit clicked(curRow, curCol);
}
