#include "report/stampa.h"

#include "report/esporta.h"
#include "report/impaginato.h"
#include "report/pezzitabella.h"
#include "report/tabellanellapagina.h"
#include "report/testoxml.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace relazione {

namespace {

// A word wider than a page's text (a pasted address) breaks wherever it
// must: it gets a place to break after each of its letters, so that it
// neither widens its table nor makes its pictures smaller. Every other word
// is left whole. Measured on the endless page, words whole.
void paroleOltreLaPagina(Impaginato& imp) {
    constexpr char16_t spazioNullo = u'\u200B';
    std::vector<int> dove; // in the document, in order
    for (QTextBlock b = imp.doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = imp.righe(b);
        for (int i = 0; righe && i < righe->lineCount(); ++i) {
            const QTextLine riga = righe->lineAt(i);
            if (riga.naturalTextWidth() <= imp.corpo.width()) continue;
            const QString testo = b.text().mid(riga.textStart(), riga.textLength());
            QTextBoundaryFinder lettere(QTextBoundaryFinder::Grapheme, testo);
            for (qsizetype k = lettere.toNextBoundary(); k > 0 && k < testo.size();
                 k = lettere.toNextBoundary())
                if (!testo.at(k - 1).isSpace() && !testo.at(k).isSpace())
                    dove.push_back(b.position() + riga.textStart() + int(k));
        }
    }
    QTextCursor c(&imp.doc);
    c.beginEditBlock(); // laid out again once
    for (auto i = dove.rbegin(); i != dove.rend(); ++i) {
        c.setPosition(*i);
        c.insertText(QString(QChar(spazioNullo)));
    }
    c.endEditBlock();
}

// Whether every table and paragraph is as narrow as a page's text.
bool entroIlCorpo(Impaginato& imp) {
    for (auto it = imp.doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QRectF r = it.currentFrame()
                             ? imp.rettangolo(it.currentFrame())
                             : imp.doc.documentLayout()->blockBoundingRect(it.currentBlock());
        if (imp.oltre(r) > 0) return false;
    }
    return true;
}

// Whether a rectangle would not print whole within the text's room of its
// page: past a margin, or across a page's foot.
bool fuori(const Impaginato& imp, const QRectF& r) {
    const qreal piede = imp.numero(r.top()) * imp.pagina.height() + imp.corpo.height();
    return r.left() < -imp.pixel || imp.oltre(r) > 0 || r.bottom() > piede + imp.pixel;
}

// Whether a picture of the line is what would not print whole.
bool immagineFuori(const Impaginato& imp, const QTextBlock& b, const QTextLine& riga,
                   QPointF origine) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const int dove = fr.position() - b.position();
        if (!fr.charFormat().isImageFormat() || dove < riga.textStart() ||
            dove >= riga.textStart() + riga.textLength())
            continue;
        // Standing on the line's base.
        const QSizeF m = misuraImmagine(imp.doc, fr.charFormat().toImageFormat()) * imp.pixel;
        const QPointF base = origine + QPointF(riga.cursorToX(dove), riga.y() + riga.ascent());
        if (fuori(imp, QRectF(base - QPointF(0, m.height()), m))) return true;
    }
    return false;
}

// The first line of text or pictures that would not print whole within the
// text's room of its page.
std::optional<RigaFuori> primaRigaFuori(Impaginato& imp) {
    QAbstractTextDocumentLayout* l = imp.doc.documentLayout();
    for (QTextBlock b = imp.doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe || !b.isVisible()) continue;
        // Where the layout is: its lines are placed from there.
        const QPointF origine = l->blockBoundingRect(b).topLeft();
        for (int i = 0; i < righe->lineCount(); ++i) {
            const QTextLine riga = righe->lineAt(i);
            const QString testo = b.text().mid(riga.textStart(), riga.textLength());
            if (testo.trimmed().isEmpty()) continue;
            if (fuori(imp, riga.naturalTextRect().translated(origine)))
                return RigaFuori{testo, immagineFuori(imp, b, riga, origine)};
        }
    }
    return std::nullopt;
}

// The pages given, each as laid out, clipped to the text's room, and its
// number at the right of the line below.
void stampaPagine(Impaginato& imp, QPagedPaintDevice& stampante, const std::vector<int>& pagine) {
    QPainter p(&stampante);
    if (!p.isActive()) return; // the printer tells why
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.palette.setColor(QPalette::Text, Qt::black);
    for (std::size_t n = 0; n < pagine.size(); ++n) {
        if (n > 0) stampante.newPage();
        const int i = pagine[n];
        const qreal cima = i * imp.pagina.height();
        p.save();
        p.translate(0, -cima);
        contesto.clip = QRectF(QPointF(0, cima), imp.corpo);
        p.setClipRect(contesto.clip);
        imp.doc.documentLayout()->draw(&p, contesto);
        p.restore();
        p.setFont(imp.doc.defaultFont());
        p.drawText(QRectF(QPointF(0, imp.corpo.height()), QSizeF(imp.pagina.width(), imp.piede)),
                   Qt::AlignRight | Qt::AlignBottom, QString::number(i + 1));
    }
}

// The pages of a print of `totale`, from 0, in the order they go on paper;
// empty when none of the pages asked is among them.
std::vector<int> ordinePagine(int totale, const ScelteStampa& scelte) {
    std::vector<int> pagine; // the pages chosen, from 0
    for (int i = 0; i < totale; ++i)
        if (scelte.pagine.isEmpty() || scelte.pagine.contains(i + 1)) pagine.push_back(i);
    if (scelte.inverso) std::reverse(pagine.begin(), pagine.end());
    const int copie = std::max(scelte.copie, 1);
    std::vector<int> ordine;
    if (scelte.fascicola)
        for (int c = 0; c < copie; ++c)
            ordine.insert(ordine.end(), pagine.begin(), pagine.end());
    else
        for (const int i : pagine)
            ordine.insert(ordine.end(), std::size_t(copie), i);
    return ordine;
}

} // namespace

QString nonEntraNellaCarta(const RigaFuori& riga) {
    QString testo; // as the user reads it: no picture, no mark that only guides the lines
    for (const QChar c : riga.testo.simplified())
        if (c != QChar::ObjectReplacementCharacter && c.category() != QChar::Other_Format)
            testo += c;
    testo = testo.simplified();
    constexpr int mostrati = 60; // characters of the line the message shows
    if (testo.size() > mostrati) testo = testo.left(mostrati) + QStringLiteral("…");
    const QString cosa =
        riga.immagine || testo.isEmpty()
            ? (testo.isEmpty() ? QStringLiteral("un'immagine")
                               : QStringLiteral("un'immagine della riga \"%1\"").arg(testo))
            : QStringLiteral("la riga \"%1\"").arg(testo);
    return QStringLiteral("Con questa carta e questi margini la relazione non entra nella "
                          "pagina: %1 uscirebbe dai margini. Non è stato stampato nulla: scegliere "
                          "una carta più grande o margini più stretti.")
        .arg(cosa);
}

QString nullaDaStampare(int pagine) {
    return QStringLiteral("Le pagine scelte non ci sono: con questa carta e questi margini la "
                          "relazione ha %1. Non è stato stampato nulla.")
        .arg(pagine == 1 ? QStringLiteral("una sola pagina")
                         : QStringLiteral("%1 pagine").arg(pagine));
}

EsitoStampa stampa(const QTextDocument& doc, QPagedPaintDevice& stampante,
                   const ScelteStampa& scelte) {
    const std::unique_ptr<QTextDocument> copia(doc.clone());
    soloCollegamentiEsportabili(*copia);
    testoFuoriDalleImmagini(*copia);
    senzaRigheVuoteInFondo(*copia);
    righeVuoteSenzaAltezza(*copia);
    numeriInteri(*copia);
    unitaIntere(*copia);
    Impaginato imp(*copia, stampante);
    imp.senzaFine(true);
    // Words whole, their pictures made smaller for them. On a page too narrow
    // for a table's words, words break too, but only in such a table: the
    // others keep the columns that hold theirs, and a table cut into pieces
    // keeps its columns in each.
    aCapo(*copia, QTextOption::WordWrap);
    paroleOltreLaPagina(imp);
    immaginiEntroIlCorpo(imp);
    for (QTextTable* tabella : tabelle(*copia))
        entroLaLarghezza(imp, tabella);
    const bool stretta = !entroIlCorpo(imp);
    for (QTextTable* tabella : tabelle(*copia))
        fissaColonne(imp, tabella);
    if (stretta) aCapo(*copia, QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QTextTable* tabella : tabelle(*copia)) {
        entroIlMargine(imp, tabella);
        stesseColonne(entroLaPagina(imp, tabella));
    }
    std::map<const QTextTable*, qreal> altezze;
    for (QTextTable* tabella : tabelle(*copia))
        altezze[tabella] = imp.rettangolo(tabella).height();
    imp.senzaFine(false);
    // Top to bottom: each step moves only what stands below.
    for (auto it = copia->rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* tabella = qobject_cast<QTextTable*>(it.currentFrame()))
            nuovaPaginaSeServe(imp, tabella, altezze.at(tabella));
        else if (!it.currentFrame())
            senzaPaginaBiancaPrima(imp, it.currentBlock());
    if (auto riga = primaRigaFuori(imp)) return {copia->pageCount(), 0, std::move(riga)};
    paragrafiPerPagina(imp);
    const std::vector<int> pagine = ordinePagine(copia->pageCount(), scelte);
    if (!pagine.empty()) stampaPagine(imp, stampante, pagine);
    return {copia->pageCount(), int(pagine.size()), std::nullopt};
}

} // namespace relazione
