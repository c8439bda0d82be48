#include "report/stampa.h"

#include "report/esporta.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace relazione {

namespace {

// The dots per inch at which QTextDocument::print takes a document's pixels:
// 96 where the application asks for it, else the main screen's, rounded, or
// 100 without a screen. The copy is measured as print lays it out.
int dpiDocumento(Qt::Orientation verso) {
    constexpr int fissi = 96, senzaSchermo = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return fissi;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return senzaSchermo;
    return int(
        std::lround(verso == Qt::Horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()));
}

constexpr double margineCm = 2;          // print's margin around the text
constexpr double margineStampanteMm = 2; // print's margins for a printer that has none
constexpr int passiMassimi = 8;          // steps that shrink a table's pictures, at most

// The copy laid out as print lays it out: on the printer's page, in its
// dots, with print's margins.
class Impaginato {
public:
    Impaginato(QTextDocument& doc, QPagedPaintDevice& stampante) : doc(doc) {
        const int mx = int(margineCm / 2.54 * dpiDocumento(Qt::Horizontal));
        const int my = int(margineCm / 2.54 * dpiDocumento(Qt::Vertical));
        QTextFrameFormat f = doc.rootFrame()->frameFormat();
        f.setLeftMargin(mx);
        f.setRightMargin(mx);
        f.setTopMargin(my);
        f.setBottomMargin(my);
        doc.rootFrame()->setFrameFormat(f);
        doc.documentLayout()->setPaintDevice(&stampante);
        pixel = stampante.logicalDpiY() / qreal(dpiDocumento(Qt::Vertical));
        pagina = QSizeF(stampante.width(), stampante.height());
        corpo = QSizeF(pagina.width() - 2 * mx * pixel, pagina.height() - 2 * my * pixel);
        doc.setPageSize(pagina);
    }

    QRectF rettangolo(QTextFrame* f) const { return doc.documentLayout()->frameBoundingRect(f); }
    int numero(qreal y) const { return int(std::floor(y / pagina.height())); }
    bool suUnaPagina(const QRectF& r) const { return numero(r.top()) == numero(r.bottom()); }
    // One endless page: each thing as tall as it is, none cut by a page's end.
    void senzaFine(bool si) { doc.setPageSize(si ? QSizeF(pagina.width(), -1) : pagina); }

    QTextDocument& doc;
    QSizeF pagina; // dots; a page ends where the next begins
    QSizeF corpo;  // dots, the room of the text on a page
    qreal pixel;   // printer's dots per document pixel
};

bool bianco(const QTextBlock& b) {
    return b.text().trimmed().isEmpty();
}

// The tables of the document's own flow, top to bottom.
std::vector<QTextTable*> tabelle(const QTextDocument& doc) {
    std::vector<QTextTable*> t;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* tabella = qobject_cast<QTextTable*>(it.currentFrame())) t.push_back(tabella);
    return t;
}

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
    QTextBlockFormat f;
    f.setLineHeight(0, QTextBlockFormat::FixedHeight);
    c.setBlockFormat(f);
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

// The pictures of a table in the printer's dots: the widest one's width, and
// their heights one above the other.
QSizeF ingombroImmagini(Impaginato& imp, const QTextTable* t) {
    QSizeF ingombro(0, 0);
    perOgniImmagine(
        imp.doc,
        [&](QTextImageFormat& f) {
            const QSizeF m = misura(imp.doc, f) * imp.pixel;
            ingombro =
                QSizeF(std::max(ingombro.width(), m.width()), ingombro.height() + m.height());
            return false;
        },
        t->firstPosition(), t->lastPosition());
    return ingombro;
}

// Makes the table's pictures s times their size, and the fixed widths of
// their columns with them.
void scala(QTextDocument& doc, QTextTable* t, double s) {
    std::vector<bool> conImmagini(t->columns());
    for (int r = 0; r < t->rows(); ++r)
        for (int k = 0; k < t->columns(); ++k) {
            const QTextTableCell cella = t->cellAt(r, k);
            if (cella.row() != r || cella.column() != k) continue; // a spanning cell once
            const int n = perOgniImmagine(
                doc,
                [&](QTextImageFormat& f) {
                    const QSizeF m = misura(doc, f) * s;
                    f.setWidth(m.width());
                    f.setHeight(m.height());
                    return true;
                },
                cella.firstPosition(), cella.lastPosition());
            if (n > 0) conImmagini[k] = true;
        }
    QTextTableFormat formato = t->format();
    QList<QTextLength> colonne = formato.columnWidthConstraints();
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if (conImmagini[k] && colonne[k].type() == QTextLength::FixedLength)
            colonne[k] = QTextLength(QTextLength::FixedLength, colonne[k].rawValue() * s);
    formato.setColumnWidthConstraints(colonne);
    t->setFormat(formato);
}

// A table wider or taller than a page's text gets its pictures smaller
// until it fits, as far as they are what makes it so. Measured on the
// endless page.
void entroLaPagina(Impaginato& imp, QTextTable* t) {
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const QSizeF prima = imp.rettangolo(t).size();
        const qreal largo = prima.width() - imp.corpo.width();
        const qreal alto = prima.height() - imp.corpo.height();
        if (largo <= 0 && alto <= 0) return;
        const QSizeF ingombro = ingombroImmagini(imp, t);
        double s = 1;
        if (largo > 0) s = std::min(s, 1 - largo / ingombro.width());
        if (alto > 0) s = std::min(s, 1 - alto / ingombro.height());
        if (!(s > 0)) return; // too large even without its pictures
        scala(imp.doc, t, s);
        const QSizeF dopo = imp.rettangolo(t).size();
        if ((largo > 0 && dopo.width() >= prima.width()) ||
            (alto > 0 && dopo.height() >= prima.height())) {
            scala(imp.doc, t, 1 / s); // the pictures were not what made it large
            return;
        }
    }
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
    const std::vector<QTextTable*> t = tabelle(*copia);
    imp.senzaFine(true);
    for (QTextTable* tabella : t)
        entroLaPagina(imp, tabella);
    imp.senzaFine(false);
    for (QTextTable* tabella : t)
        suUnaPagina(imp, tabella);
    // print lays the copy out again, the same way, as it lays out a window's document.
    copia->setPageSize(paginaFinestra);
    copia->print(&stampante);
}

} // namespace relazione
