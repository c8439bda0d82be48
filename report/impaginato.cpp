#include "report/impaginato.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <cmath>

namespace relazione {

namespace {

constexpr double cmPerPollice = 2.54;
constexpr double puntiPerPollice = 72;
constexpr double spazioNumeroPt = 5; // between the text and the page number
constexpr double latoLeggibileCm = 3.5;
// A picture's exact size, document pixels, once printing has scaled it.
constexpr int misuraEsatta = QTextFormat::UserProperty;

// The dots per inch at which the layout takes a document's pixels on the
// printer: 96 where the application asks for it, else the main screen's,
// rounded, or 100 without a screen.
int dpiDocumento(Qt::Orientation verso) {
    constexpr int fissi = 96, senzaSchermo = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return fissi;
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return senzaSchermo;
    return int(
        std::lround(verso == Qt::Horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()));
}

// Where an item of the document's own flow, a paragraph or a table, starts.
int inizio(const QTextFrame::iterator& it) {
    return it.currentFrame() ? it.currentFrame()->firstPosition() - 1
                             : it.currentBlock().position();
}

// Where the last thing that prints before the item starting at `dove`
// ends; -1 if nothing does.
qreal fondoPrima(const Impaginato& imp, int dove) {
    QAbstractTextDocumentLayout* l = imp.doc.documentLayout();
    qreal fondo = -1;
    for (auto it = imp.doc.rootFrame()->begin(); !it.atEnd() && inizio(it) < dove; ++it)
        if (QTextFrame* f = it.currentFrame())
            fondo = imp.rettangolo(f).bottom();
        else if (!bianco(it.currentBlock()))
            fondo = l->blockBoundingRect(it.currentBlock()).bottom();
    return fondo;
}

// The blank paragraphs right before the item starting at `dove`: they only
// space it from what stands above.
std::vector<QTextBlock> spaziPrima(const QTextDocument& doc, int dove) {
    std::vector<QTextBlock> spazi;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd() && inizio(it) < dove; ++it)
        if (it.currentFrame() || !bianco(it.currentBlock()))
            spazi.clear();
        else
            spazi.push_back(it.currentBlock());
    return spazi;
}

} // namespace

Impaginato::Impaginato(QTextDocument& doc, QPagedPaintDevice& stampante) : doc(doc) {
    doc.documentLayout()->setPaintDevice(&stampante);
    pixel = stampante.logicalDpiY() / qreal(dpiDocumento(Qt::Vertical));
    punto = stampante.logicalDpiX() / puntiPerPollice;
    pagina = QSizeF(stampante.width(), stampante.height());
    // The text starts where the printer's margins end; the page number has
    // its line under it, inside them too.
    piede = spazioNumeroPt * punto + QFontMetricsF(doc.defaultFont(), &stampante).height();
    QTextFrameFormat f = doc.rootFrame()->frameFormat();
    f.setMargin(0);
    f.setBottomMargin(piede / pixel);
    doc.rootFrame()->setFrameFormat(f);
    corpo = QSizeF(pagina.width(), pagina.height() - piede);
    destra = pagina.width();
    latoLeggibile = latoLeggibileCm / cmPerPollice * stampante.logicalDpiX();
    doc.setPageSize(pagina);
}

QRectF Impaginato::rettangolo(QTextFrame* f) const {
    QRectF r = doc.documentLayout()->frameBoundingRect(f);
    // The layout gives a table's size, but from where its first cell's text
    // starts: it stands at the left of the page's text, where its margin ends.
    if (qobject_cast<QTextTable*>(f) && f->parentFrame() == doc.rootFrame())
        r.moveLeft(f->frameFormat().leftMargin() * pixel);
    return r;
}

qreal Impaginato::cima(const QTextBlock& b) const {
    return doc.documentLayout()->blockBoundingRect(b).top();
}

qreal Impaginato::oltre(const QRectF& r) const {
    const qreal o = r.right() - destra;
    return o < pixel ? 0 : o;
}

const QTextLayout* Impaginato::righe(const QTextBlock& b) const {
    doc.documentLayout()->blockBoundingRect(b);
    return b.layout();
}

int Impaginato::numero(qreal y) const {
    return int(std::floor(y / pagina.height()));
}

void Impaginato::senzaFine(bool si) {
    doc.setPageSize(si ? QSizeF(pagina.width(), -1) : pagina);
}

QSizeF misuraImmagine(const QTextDocument& doc, const QTextImageFormat& f) {
    const QSizeF propria =
        doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().size();
    QSizeF m(f.width(), f.height());
    if (propria.isEmpty()) return m;
    if (m.width() <= 0 && m.height() <= 0) return propria;
    if (m.width() <= 0) m.setWidth(m.height() * propria.width() / propria.height());
    if (m.height() <= 0) m.setHeight(m.width() * propria.height() / propria.width());
    return m;
}

void scalaImmagine(const QTextDocument& doc, QTextImageFormat& f, double s) {
    QSizeF esatta = f.property(misuraEsatta).toSizeF();
    if (esatta.isEmpty()) esatta = misuraImmagine(doc, f);
    esatta *= s;
    f.setProperty(misuraEsatta, esatta);
    // The layout takes whole pixels: the shorter side no longer than asked,
    // the longer one as that gives it, within half a pixel of its length.
    const bool larga = esatta.width() >= esatta.height();
    const qreal lato = larga ? esatta.height() : esatta.width();
    const qreal corto = std::floor(lato + 1e-6);
    const qreal lungo = lato > 0
                            ? std::round(corto * (larga ? esatta.width() : esatta.height()) / lato)
                            : std::floor((larga ? esatta.width() : esatta.height()) + 1e-6);
    f.setWidth(larga ? lungo : corto);
    f.setHeight(larga ? corto : lungo);
}

std::vector<QTextTable*> tabelle(const QTextDocument& doc) {
    std::vector<QTextTable*> t;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* tabella = qobject_cast<QTextTable*>(it.currentFrame())) t.push_back(tabella);
    return t;
}

bool bianco(const QTextBlock& b) {
    return b.text().trimmed().isEmpty();
}

void senzaAltezza(QTextCursor c) {
    QTextBlockFormat f;
    f.setLineHeight(0, QTextBlockFormat::FixedHeight);
    c.setBlockFormat(f);
}

void aCapo(QTextDocument& doc, QTextOption::WrapMode modo) {
    QTextOption o = doc.defaultTextOption();
    o.setWrapMode(modo);
    doc.setDefaultTextOption(o);
}

void paragrafiPerPagina(Impaginato& imp) {
    QAbstractTextDocumentLayout* l = imp.doc.documentLayout();
    std::vector<int> dove; // where a paragraph's line starts a page
    for (QTextBlock b = imp.doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe || !b.isVisible()) continue;
        const qreal cima = l->blockBoundingRect(b).top();
        for (int i = 1; i < righe->lineCount(); ++i)
            if (imp.numero(cima + righe->lineAt(i).y()) >
                imp.numero(cima + righe->lineAt(i - 1).y()))
                dove.push_back(b.position() + righe->lineAt(i).textStart());
    }
    QTextCursor c(&imp.doc);
    c.beginEditBlock(); // laid out again once
    for (auto i = dove.rbegin(); i != dove.rend(); ++i) {
        c.setPosition(*i);
        // The second part goes on as the first: no space above it, no indent
        // of a first line, no item of a list of its own.
        QTextBlockFormat dopo = c.blockFormat();
        dopo.setTopMargin(0);
        dopo.setTextIndent(0);
        dopo.clearProperty(QTextFormat::PageBreakPolicy);
        if (const QTextList* elenco = c.currentList()) {
            dopo.setIndent(dopo.indent() + elenco->format().indent());
            dopo.clearProperty(QTextFormat::ObjectIndex);
        }
        QTextBlockFormat prima;
        prima.setBottomMargin(0);
        c.mergeBlockFormat(prima);
        c.insertBlock(dopo, c.blockCharFormat());
    }
    c.endEditBlock();
}

void nuovaPaginaSeServe(Impaginato& imp, QTextTable* t, qreal altezza) {
    // A table the layout has cut is taller by the gap it left.
    const auto intera = [&] {
        const QRectF r = imp.rettangolo(t);
        return imp.suUnaPagina(r) && r.height() <= altezza + 1;
    };
    if (intera()) return;
    const qreal fondo = fondoPrima(imp, t->firstPosition() - 1);
    std::vector<std::pair<QTextBlock, QTextBlockFormat>> spazi;
    for (const QTextBlock& b : spaziPrima(imp.doc, t->firstPosition() - 1)) {
        spazi.emplace_back(b, b.blockFormat());
        senzaAltezza(QTextCursor(b));
    }
    QTextTableFormat f = t->format();
    const QTextFormat::PageBreakFlags prima = f.pageBreakPolicy();
    f.setPageBreakPolicy(prima | QTextFormat::PageBreak_AlwaysBefore);
    t->setFormat(f);
    const bool piuAltaDiUnaPagina = altezza > imp.corpo.height();
    if ((intera() || piuAltaDiUnaPagina) && fondo >= 0 &&
        imp.numero(imp.rettangolo(t).top()) <= imp.numero(fondo) + 1)
        return;
    f.setPageBreakPolicy(prima);
    t->setFormat(f);
    for (const auto& [b, formato] : spazi)
        QTextCursor(b).setBlockFormat(formato);
}

void senzaPaginaBiancaPrima(Impaginato& imp, const QTextBlock& b) {
    const QTextLayout* righe = imp.righe(b);
    if (bianco(b) || !righe || righe->lineCount() == 0) return;
    const qreal fondo = fondoPrima(imp, b.position());
    const int libera = fondo >= 0 ? imp.numero(fondo) + 1 : 0; // the page after it
    if (imp.numero(imp.cima(b) + righe->lineAt(0).y()) <= libera) return;
    for (const QTextBlock& spazio : spaziPrima(imp.doc, b.position()))
        senzaAltezza(QTextCursor(spazio));
}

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

void numeriInteri(QTextDocument& doc) {
    static const QRegularExpression numero(QStringLiteral("^[-+\u2212]?\\d+([.,]\\d+)*$"));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!numero.match(b.text().trimmed()).hasMatch()) continue;
        QTextBlockFormat f = b.blockFormat();
        f.setNonBreakableLines(true);
        QTextCursor(b).setBlockFormat(f);
    }
}

void unitaIntere(QTextDocument& doc) {
    // A unit's symbols, each with its power, over others after a slash.
    static const QString simbolo =
        QStringLiteral("(?:k?W|m|K|°C|°|C|kg|J|s|h|Pa|%)[0-9²³]*(?:·(?:k?W|m|K|°C|kg|J|s|h))*");
    static const QRegularExpression unita(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}/])\\[?\\(?(?:%1)+\\)?(?:/\\(?(?:%1)+\\)?)+\\]?(?![\\p{L}\\p{N}/])")
            .arg(simbolo));
    constexpr char16_t unisci = u'\u2060'; // word joiner: no line ends on either side
    std::vector<int> dove;                 // where a unit lets a line end, in the document
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString testo = b.text();
        for (auto it = unita.globalMatch(testo); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QTextBoundaryFinder fine(QTextBoundaryFinder::Line, m.captured());
            for (qsizetype i = fine.toNextBoundary(); i > 0 && i < m.capturedLength();
                 i = fine.toNextBoundary())
                dove.push_back(b.position() + int(m.capturedStart() + i));
        }
    }
    QTextCursor c(&doc);
    for (auto i = dove.rbegin(); i != dove.rend(); ++i) {
        c.setPosition(*i);
        c.insertText(QString(QChar(unisci)));
    }
}

void righeVuoteSenzaAltezza(QTextDocument& doc) {
    for (QTextTable* t : tabelle(doc))
        for (int r = 0; r < t->rows(); ++r) {
            std::vector<QTextTableCell> celle; // those that begin in the row
            bool vuota = true;
            for (int k = 0; k < t->columns() && vuota; ++k) {
                const QTextTableCell c = t->cellAt(r, k);
                if (c.row() != r || c.column() != k) continue;
                celle.push_back(c);
                for (auto it = c.begin(); !it.atEnd() && vuota; ++it)
                    vuota = it.currentBlock().text().isEmpty();
            }
            if (!vuota) continue;
            for (const QTextTableCell& c : celle)
                for (auto it = c.begin(); !it.atEnd(); ++it)
                    senzaAltezza(QTextCursor(it.currentBlock()));
        }
}

} // namespace relazione
