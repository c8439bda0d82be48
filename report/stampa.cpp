#include "report/stampa.h"

#include "report/esporta.h"
#include "report/impaginato.h"
#include "report/pezzitabella.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace relazione {

namespace {

constexpr double margineStampanteMm = 2; // print's margins for a printer that has none
constexpr int passiMassimi = 8;          // steps that shrink a table, at most
constexpr double minimaColonna = 0.1;    // a column asked to shrink takes what its text lets it

// Blank paragraphs at the end print nothing but may take a page of their
// own: they go, and the paragraph a document always ends with takes no room.
void senzaRigheVuoteInFondo(QTextDocument& doc) {
    QTextBlock primo;
    for (QTextBlock b = doc.lastBlock();
         b.isValid() && bianco(b) && QTextCursor(b).currentFrame() == doc.rootFrame();
         b = b.previous())
        primo = b;
    if (!primo.isValid()) return;
    QTextCursor c(primo);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    senzaAltezza(c);
}

// A picture's size in document pixels: the format's, else its own.
QSizeF misura(const QTextDocument& doc, const QTextImageFormat& f) {
    const QSizeF propria =
        doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().size();
    QSizeF m(f.width(), f.height());
    if (propria.isEmpty()) return m;
    if (m.width() <= 0 && m.height() <= 0) return propria;
    if (m.width() <= 0) m.setWidth(m.height() * propria.width() / propria.height());
    if (m.height() <= 0) m.setHeight(m.width() * propria.height() / propria.width());
    return m;
}

// The pictures of a table in the printer's dots.
std::vector<QSizeF> immagini(Impaginato& imp, const QTextTable* t) {
    std::vector<QSizeF> m;
    perOgniImmagine(
        imp.doc,
        [&](QTextImageFormat& f) {
            m.push_back(misura(imp.doc, f) * imp.pixel);
            return false;
        },
        t->firstPosition(), t->lastPosition());
    return m;
}

// The columns of a table that hold a picture.
std::vector<bool> colonneConImmagini(QTextDocument& doc, const QTextTable* t) {
    std::vector<bool> con(t->columns());
    for (int r = 0; r < t->rows(); ++r)
        for (int k = 0; k < t->columns(); ++k) {
            const QTextTableCell cella = t->cellAt(r, k);
            if (cella.row() != r || cella.column() != k) continue; // a spanning cell once
            perOgniImmagine(
                doc,
                [&](QTextImageFormat&) {
                    con[k] = true;
                    return false;
                },
                cella.firstPosition(), cella.lastPosition());
        }
    return con;
}

// Makes the fixed widths of the columns with (or without) pictures s times
// as wide.
void scalaColonne(QTextDocument& doc, QTextTable* t, bool conImmagini, double s) {
    const std::vector<bool> con = colonneConImmagini(doc, t);
    QTextTableFormat formato = t->format();
    QList<QTextLength> colonne = formato.columnWidthConstraints();
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if (con[k] == conImmagini && colonne[k].type() == QTextLength::FixedLength)
            colonne[k] = QTextLength(QTextLength::FixedLength, colonne[k].rawValue() * s);
    formato.setColumnWidthConstraints(colonne);
    t->setFormat(formato);
}

// The fixed widths of the columns without pictures, in the printer's dots.
qreal larghezzaAltreColonne(Impaginato& imp, const QTextTable* t) {
    const std::vector<bool> con = colonneConImmagini(imp.doc, t);
    const QList<QTextLength> colonne = t->format().columnWidthConstraints();
    qreal l = 0;
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if (!con[k] && colonne[k].type() == QTextLength::FixedLength)
            l += colonne[k].rawValue() * imp.pixel;
    return l;
}

// Makes the table's pictures s times their size, and the fixed widths of
// their columns with them.
void scalaImmagini(QTextDocument& doc, QTextTable* t, double s) {
    perOgniImmagine(
        doc,
        [&](QTextImageFormat& f) {
            const QSizeF m = misura(doc, f) * s;
            f.setWidth(m.width());
            f.setHeight(m.height());
            return true;
        },
        t->firstPosition(), t->lastPosition());
    scalaColonne(doc, t, true, s);
}

// The smallest factor that leaves each picture of the table readable (1
// or more: none can shrink).
double fattoreLeggibile(Impaginato& imp, const QTextTable* t) {
    double s = 0;
    for (const QSizeF& m : immagini(imp, t))
        s = std::max(s, imp.latoLeggibile / std::max(m.width(), m.height()));
    return s;
}

// Shrinks the table by s through `passo` and keeps it if it made the table
// narrower (or shorter); else undoes it.
bool riduci(Impaginato& imp, QTextTable* t, Qt::Orientation verso,
            const std::function<void(double)>& passo, double s) {
    if (!(s > 0 && s < 1)) return false;
    const auto misuraTabella = [&] {
        const QSizeF m = imp.rettangolo(t).size();
        return verso == Qt::Horizontal ? m.width() : m.height();
    };
    const qreal prima = misuraTabella();
    passo(s);
    if (misuraTabella() < prima) return true;
    passo(1 / s);
    return false;
}

// A table wider than a page's text: its pictures smaller, down to their
// smallest readable size; then the columns without pictures (a legend),
// as far as their text lets them; then the pictures below that size, since
// nothing must print beyond the paper's edge. Measured on the endless page.
void entroLaLarghezza(Impaginato& imp, QTextTable* t) {
    const auto immaginiPer = [&](double s) { scalaImmagini(imp.doc, t, s); };
    const auto altrePer = [&](double s) { scalaColonne(imp.doc, t, false, s); };
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const qreal largo = imp.rettangolo(t).right() - imp.destra;
        if (largo <= 0) return;
        qreal immagine = 0;
        for (const QSizeF& m : immagini(imp, t))
            immagine = std::max(immagine, m.width());
        const double s = immagine > 0 ? 1 - largo / immagine : 0;
        const qreal altre = larghezzaAltreColonne(imp, t);
        if (!riduci(imp, t, Qt::Horizontal, immaginiPer, std::max(s, fattoreLeggibile(imp, t))) &&
            !(altre > 0 && riduci(imp, t, Qt::Horizontal, altrePer,
                                  std::max(minimaColonna, 1 - largo / altre))) &&
            !riduci(imp, t, Qt::Horizontal, immaginiPer, s))
            return;
    }
}

// A table taller than a page's text: its pictures smaller, as far as they
// are what makes it so, down to their smallest readable size; below it only
// a picture that is itself taller than a page's text, which print would cut.
// Returns the factor the pictures were scaled by.
double entroLAltezza(Impaginato& imp, QTextTable* t) {
    double fattore = 1;
    const auto immaginiPer = [&](double s) { scalaImmagini(imp.doc, t, s); };
    const auto riduciDi = [&](double s) {
        if (!riduci(imp, t, Qt::Vertical, immaginiPer, s)) return false;
        fattore *= s;
        return true;
    };
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const qreal alto = imp.rettangolo(t).height() - imp.corpo.height();
        if (alto <= 0) break;
        qreal somma = 0, massima = 0; // pictures one above the other; the tallest
        for (const QSizeF& m : immagini(imp, t)) {
            somma += m.height();
            massima = std::max(massima, m.height());
        }
        if (somma <= 0) break;
        if (riduciDi(std::max(1 - alto / somma, fattoreLeggibile(imp, t)))) continue;
        if (massima <= imp.corpo.height() || !riduciDi(imp.corpo.height() / massima)) break;
    }
    return fattore;
}

// A table taller than a page's text: its pictures smaller until it fits one
// page; failing that, at the size they had, it is cut between its parts,
// and each piece gets pictures no taller than it needs.
void entroLaPagina(Impaginato& imp, QTextTable* t) {
    const double fattore = entroLAltezza(imp, t);
    if (tagli(imp, t).empty()) return; // it fits, or it has one part only
    scalaImmagini(imp.doc, t, 1 / fattore);
    for (QTextTable* pezzo : taglia(imp.doc, t, tagli(imp, t)))
        entroLAltezza(imp, pezzo);
}

// Whether every table and paragraph is as narrow as a page's text.
bool entroIlCorpo(Impaginato& imp) {
    for (auto it = imp.doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QRectF r = it.currentFrame()
                             ? imp.rettangolo(it.currentFrame())
                             : imp.doc.documentLayout()->blockBoundingRect(it.currentBlock());
        if (r.right() > imp.destra) return false;
    }
    return true;
}

// Whether something that prints ends on the given page before the table.
bool qualcosaSopra(const Impaginato& imp, const QTextTable* t, int pagina) {
    QAbstractTextDocumentLayout* l = imp.doc.documentLayout();
    qreal fondo = -1;
    for (auto it = imp.doc.rootFrame()->begin(); !it.atEnd() && it.currentFrame() != t; ++it)
        if (QTextFrame* f = it.currentFrame())
            fondo = imp.rettangolo(f).bottom();
        else if (!bianco(it.currentBlock()))
            fondo = l->blockBoundingRect(it.currentBlock()).bottom();
    return fondo >= 0 && imp.numero(fondo) == pagina;
}

// A table that would cross the foot of a page starts on the next one, when
// something stands above it on its page; one taller than a page stays where
// it falls.
void suUnaPagina(Impaginato& imp, QTextTable* t) {
    const QRectF r = imp.rettangolo(t);
    if (imp.suUnaPagina(r) || !qualcosaSopra(imp, t, imp.numero(r.top()))) return;
    QTextTableFormat f = t->format();
    const QTextFormat::PageBreakFlags prima = f.pageBreakPolicy();
    f.setPageBreakPolicy(prima | QTextFormat::PageBreak_AlwaysBefore);
    t->setFormat(f);
    if (imp.suUnaPagina(imp.rettangolo(t))) return;
    f.setPageBreakPolicy(prima);
    t->setFormat(f);
}

void aCapo(QTextDocument& doc, QTextOption::WrapMode modo) {
    QTextOption o = doc.defaultTextOption();
    o.setWrapMode(modo);
    doc.setDefaultTextOption(o);
}

} // namespace

void stampa(const QTextDocument& doc, QPagedPaintDevice& stampante) {
    // As print does, before the page is measured.
    if (stampante.pageLayout().margins(QPageLayout::Millimeter).isNull())
        stampante.setPageMargins(QMarginsF(margineStampanteMm, margineStampanteMm,
                                           margineStampanteMm, margineStampanteMm),
                                 QPageLayout::Millimeter);
    const std::unique_ptr<QTextDocument> copia(doc.clone());
    const QSizeF paginaFinestra = copia->pageSize();
    senzaRigheVuoteInFondo(*copia);
    Impaginato imp(*copia, stampante);
    imp.senzaFine(true);
    // Words whole, their pictures made smaller for them; on a page too narrow
    // for a table's words, words broken too.
    aCapo(*copia, QTextOption::WordWrap);
    for (QTextTable* tabella : tabelle(*copia))
        entroLaLarghezza(imp, tabella);
    if (!entroIlCorpo(imp)) aCapo(*copia, QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QTextTable* tabella : tabelle(*copia))
        entroLaPagina(imp, tabella);
    imp.senzaFine(false);
    for (QTextTable* tabella : tabelle(*copia))
        suUnaPagina(imp, tabella);
    // print lays the copy out again, the same way, as it lays out a window's document.
    copia->setPageSize(paginaFinestra);
    copia->print(&stampante);
}

} // namespace relazione
