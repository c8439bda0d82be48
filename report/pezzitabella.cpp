#include "report/pezzitabella.h"

#include "report/impaginato.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <algorithm>

namespace relazione {

namespace {

// The rows where a table's parts begin. Cells that span rows join them in
// one part, and a heading (a row of one cell across the table) goes with the
// part after it: a map with its title and legend is one part.
std::vector<int> inizioParti(const QTextTable* t) {
    std::vector<int> inizi{0};
    for (int r = 1; r < t->rows(); ++r) {
        bool unite = false;
        for (int k = 0; k < t->columns() && !unite; ++k)
            unite = t->cellAt(r, k).row() < r;
        const QTextTableCell sopra = t->cellAt(r - 1, 0);
        const bool titolo = t->columns() > 1 && sopra.row() == r - 1 &&
                            sopra.columnSpan() == t->columns() && sopra.rowSpan() == 1;
        if (!unite && !titolo) inizi.push_back(r);
    }
    return inizi;
}

// Where a row begins on the endless page.
qreal cimaRiga(Impaginato& imp, QTextTable* t, int r) {
    qreal y = imp.rettangolo(t).bottom();
    for (int k = 0; k < t->columns(); ++k)
        if (const QTextTableCell c = t->cellAt(r, k); c.row() == r)
            y = std::min(y, imp.cima(c.firstCursorPosition().block()));
    return y;
}

// The rows from `da` to `a` (excluded): a table alike with those rows, but
// for the widths of its columns.
QTextDocumentFragment pezzo(const QTextTable* t, int da, int a) {
    QTextCursor sel = t->cellAt(da, 0).firstCursorPosition();
    sel.setPosition(t->cellAt(a - 1, t->columns() - 1).lastPosition(), QTextCursor::KeepAnchor);
    return QTextDocumentFragment(sel);
}

} // namespace

std::vector<int> tagli(Impaginato& imp, QTextTable* t) {
    const QRectF r = imp.rettangolo(t);
    if (r.height() <= imp.corpo.height()) return {};
    const std::vector<int> inizi = inizioParti(t);
    std::vector<qreal> cime; // each part's top, then the table's foot
    for (int i : inizi)
        cime.push_back(cimaRiga(imp, t, i));
    cime.push_back(r.bottom());
    const qreal bordo = cime.front() - r.top(); // above the first row: each piece has it
    std::vector<int> righe;
    std::size_t primaParte = 0; // of the piece being filled
    for (std::size_t i = 1; i < inizi.size(); ++i)
        if (bordo + cime[i + 1] - cime[primaParte] > imp.corpo.height()) {
            righe.push_back(inizi[i]);
            primaParte = i;
        }
    // Taller than its parts add up to (its rows laid out in one table): the
    // last part goes, and the rest is measured again.
    if (righe.empty() && inizi.size() > 1) righe.push_back(inizi.back());
    return righe;
}

std::vector<QTextTable*> taglia(QTextDocument& doc, QTextTable* t, const std::vector<int>& righe) {
    std::vector<int> inizi{0};
    inizi.insert(inizi.end(), righe.begin(), righe.end());
    inizi.push_back(t->rows());
    std::vector<QTextDocumentFragment> pezzi;
    for (std::size_t i = 0; i + 1 < inizi.size(); ++i)
        pezzi.push_back(pezzo(t, inizi[i], inizi[i + 1]));
    const QList<QTextLength> colonne = t->format().columnWidthConstraints();
    // The whole table goes, then its pieces come: removing the rows under a
    // cell that spans them crashes Qt's layout.
    QTextCursor c(&doc);
    c.setPosition(t->firstPosition() - 1);
    c.setPosition(t->lastPosition() + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    std::vector<QTextTable*> nuove;
    for (std::size_t i = 0; i < pezzi.size(); ++i) {
        if (i > 0) {
            c.insertBlock();
            senzaAltezza(c);
        }
        const int inizio = c.position();
        c.insertFragment(pezzi[i]);
        QTextTable* nuova = QTextCursor(doc.findBlock(inizio + 1)).currentTable();
        QTextTableFormat f = nuova->format();
        f.setColumnWidthConstraints(colonne);
        nuova->setFormat(f);
        nuove.push_back(nuova);
    }
    return nuove;
}

} // namespace relazione
