#include "report/stampa.h"

#include "report/esporta.h"
#include "report/impaginato.h"
#include "report/pezzitabella.h"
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
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace relazione {

namespace {

constexpr int passiMassimi = 8;         // steps that shrink a table, at most
constexpr double minimaColonna = 0.1;   // a column asked to shrink takes what its text lets it
constexpr double puntiLeggibili = 6;    // pt, the smallest text that still reads
constexpr double passoTesto = 1.0 / 16; // a text's size made smaller by a sixteenth at a time
// Pixels a step aims past what a table exceeds by: the layout rounds a
// picture's size, and a step of less than that would change nothing.
constexpr double pixelDiAgio = 2;

// The pictures of a table in the printer's dots.
std::vector<QSizeF> immagini(Impaginato& imp, const QTextTable* t) {
    std::vector<QSizeF> m;
    perOgniImmagine(
        imp.doc,
        [&](QTextImageFormat& f) {
            m.push_back(misuraImmagine(imp.doc, f) * imp.pixel);
            return false;
        },
        t->firstPosition(), t->lastPosition());
    return m;
}

// Makes the fixed widths of the columns with (or without) pictures s times
// as wide.
void scalaColonne(QTextDocument& doc, QTextTable* t, bool conImmagini, double s) {
    const std::vector<qreal> con = immaginiDelleColonne(doc, t);
    QTextTableFormat formato = t->format();
    QList<QTextLength> colonne = formato.columnWidthConstraints();
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if ((con[k] > 0) == conImmagini && colonne[k].type() == QTextLength::FixedLength)
            colonne[k] = QTextLength(QTextLength::FixedLength, colonne[k].rawValue() * s);
    formato.setColumnWidthConstraints(colonne);
    t->setFormat(formato);
}

// The fixed widths of the columns without pictures, in the printer's dots.
qreal larghezzaAltreColonne(Impaginato& imp, const QTextTable* t) {
    const std::vector<qreal> con = immaginiDelleColonne(imp.doc, t);
    const QList<QTextLength> colonne = t->format().columnWidthConstraints();
    qreal l = 0;
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if (con[k] <= 0 && colonne[k].type() == QTextLength::FixedLength)
            l += colonne[k].rawValue() * imp.pixel;
    return l;
}

// Makes the table's pictures s times their size, and the fixed widths of
// their columns with them.
void scalaImmagini(QTextDocument& doc, QTextTable* t, double s) {
    perOgniImmagine(
        doc,
        [&](QTextImageFormat& f) {
            const QSizeF m = misuraImmagine(doc, f) * s;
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
        const qreal largo = imp.oltre(imp.rettangolo(t));
        if (largo <= 0) return;
        qreal immagine = 0;
        for (const QSizeF& m : immagini(imp, t))
            immagine = std::max(immagine, m.width());
        const double s = immagine > 0 ? 1 - (largo + pixelDiAgio * imp.pixel) / immagine : 0;
        const qreal altre = larghezzaAltreColonne(imp, t);
        if (!riduci(imp, t, Qt::Horizontal, immaginiPer, std::max(s, fattoreLeggibile(imp, t))) &&
            !(altre > 0 && riduci(imp, t, Qt::Horizontal, altrePer,
                                  std::max(minimaColonna, 1 - largo / altre))) &&
            !riduci(imp, t, Qt::Horizontal, immaginiPer, s))
            return;
    }
}

// The factor that brings each picture of the table, with what stands above
// it in the table, within a page's text; 1 if all are.
double fattoreSulCorpo(Impaginato& imp, QTextTable* t) {
    const qreal cima = imp.rettangolo(t).top();
    double s = 1;
    for (QTextBlock b = imp.doc.findBlock(t->firstPosition());
         b.isValid() && b.position() < t->lastPosition(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const qreal alta = misuraImmagine(imp.doc, f.toImageFormat()).height() * imp.pixel;
            const qreal posto = imp.corpo.height() - (imp.cima(b) - cima) - pixelDiAgio * imp.pixel;
            if (alta > posto && posto > 0) s = std::min(s, posto / alta);
        }
    return s;
}

// A table taller than a page's text: its pictures smaller, as far as they
// are what makes it so, down to their smallest readable size; below it only
// a picture that would not fit a page's text with what stands above it in
// the table, which print would cut. Returns the factor the pictures were
// scaled by.
double entroLAltezza(Impaginato& imp, QTextTable* t) {
    double fattore = 1;
    const auto immaginiPer = [&](double s) { scalaImmagini(imp.doc, t, s); };
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const qreal alto = imp.rettangolo(t).height() - imp.corpo.height();
        if (alto <= 0) break;
        qreal somma = 0; // the pictures one above the other
        for (const QSizeF& m : immagini(imp, t))
            somma += m.height();
        if (somma <= 0) break;
        const double s =
            std::max(1 - (alto + pixelDiAgio * imp.pixel) / somma, fattoreLeggibile(imp, t));
        if (riduci(imp, t, Qt::Vertical, immaginiPer, s)) {
            fattore *= s;
            continue;
        }
        if (const double sulCorpo = fattoreSulCorpo(imp, t); sulCorpo < 1) {
            scalaImmagini(imp.doc, t, sulCorpo);
            fattore *= sulCorpo;
        }
        break;
    }
    return fattore;
}

// A part taller than a page's text: the text that has a size of its own (a
// legend's) made smaller, down to the smallest that still reads, if that
// and its pictures brought within their bounds make it fit a page; else
// the text is left as it was.
void testoEntroLaPagina(Impaginato& imp, QTextTable* t) {
    struct Testo {
        int inizio, fine;
        QTextCharFormat formato;
    };
    std::vector<Testo> testi;
    for (QTextBlock b = imp.doc.findBlock(t->firstPosition());
         b.isValid() && b.position() < t->lastPosition(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().hasProperty(QTextFormat::FontPointSize))
                testi.push_back({f.position(), f.position() + f.length(), f.charFormat()});
        }
    qreal punti = 0; // the largest
    for (const Testo& testo : testi)
        punti = std::max(punti, testo.formato.fontPointSize());
    const auto scala = [&](double s) {
        for (const Testo& testo : testi) {
            QTextCharFormat f = testo.formato;
            const qreal p = f.fontPointSize();
            f.setFontPointSize(std::max(p * s, std::min(p, puntiLeggibili)));
            QTextCursor c(&imp.doc);
            c.setPosition(testo.inizio);
            c.setPosition(testo.fine, QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    };
    for (double s = 1 - passoTesto; punti * (s + passoTesto) > puntiLeggibili; s -= passoTesto) {
        scala(s);
        const double fattore = entroLAltezza(imp, t);
        if (imp.rettangolo(t).height() <= imp.corpo.height()) return;
        scalaImmagini(imp.doc, t, 1 / fattore);
    }
    scala(1);
}

// A table taller than a page's text: its pictures smaller until it fits one
// page; failing that, at the size they had, it is cut between its parts,
// and each piece is fitted the same way (cut alone, a piece may lay its
// columns out otherwise). A part still taller gets smaller text where that
// makes it fit.
void entroLaPagina(Impaginato& imp, QTextTable* t) {
    const double fattore = entroLAltezza(imp, t);
    if (tagli(imp, t).empty()) {
        if (imp.rettangolo(t).height() > imp.corpo.height()) testoEntroLaPagina(imp, t);
        return;
    }
    scalaImmagini(imp.doc, t, 1 / fattore);
    for (QTextTable* pezzo : taglia(imp.doc, t, tagli(imp, t)))
        entroLaPagina(imp, pezzo);
}

// A word wider than a page's text (a pasted address) breaks wherever it
// must: it gets a place to break after each of its letters, so that it
// neither widens its table nor makes its pictures smaller. Every other word
// is left whole. Measured on the endless page, words whole.
void paroleOltreLaPagina(Impaginato& imp) {
    constexpr char16_t spazioNullo = u'\u200B';
    std::vector<int> dove; // in the document, in order
    for (QTextBlock b = imp.doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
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

void aCapo(QTextDocument& doc, QTextOption::WrapMode modo) {
    QTextOption o = doc.defaultTextOption();
    o.setWrapMode(modo);
    doc.setDefaultTextOption(o);
}

// The first line of text or pictures that would not print whole within the
// text's room of its page: past a margin, or across a page's foot.
std::optional<QString> primaRigaFuori(Impaginato& imp) {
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
            const QRectF r = riga.naturalTextRect().translated(origine);
            const qreal piede = imp.numero(r.top()) * imp.pagina.height() + imp.corpo.height();
            if (r.left() < -imp.pixel || imp.oltre(r) > 0 || r.bottom() > piede + imp.pixel)
                return testo;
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

QString nonEntraNellaCarta(const QString& riga) {
    QString testo; // as the user reads it: no picture, no mark that only guides the lines
    for (const QChar c : riga.simplified())
        if (c != QChar::ObjectReplacementCharacter && c.category() != QChar::Other_Format)
            testo += c;
    constexpr int mostrati = 60; // characters of the line the message shows
    if (testo.size() > mostrati) testo = testo.left(mostrati) + QStringLiteral("…");
    return QStringLiteral("Con questa carta e questi margini la relazione non entra nella "
                          "pagina: %1 uscirebbe dai margini. Non è stato stampato nulla: scegliere "
                          "una carta più grande o margini più stretti.")
        .arg(testo.isEmpty() ? QStringLiteral("un'immagine")
                             : QStringLiteral("la riga \"%1\"").arg(testo));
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
    for (QTextTable* tabella : tabelle(*copia))
        entroLaLarghezza(imp, tabella);
    const bool stretta = !entroIlCorpo(imp);
    for (QTextTable* tabella : tabelle(*copia))
        fissaColonne(imp, tabella);
    if (stretta) aCapo(*copia, QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QTextTable* tabella : tabelle(*copia))
        entroLaPagina(imp, tabella);
    std::vector<std::pair<QTextTable*, qreal>> altezze;
    for (QTextTable* tabella : tabelle(*copia))
        altezze.emplace_back(tabella, imp.rettangolo(tabella).height());
    imp.senzaFine(false);
    for (const auto& [tabella, altezza] : altezze)
        nuovaPaginaSeServe(imp, tabella, altezza);
    if (auto fuori = primaRigaFuori(imp)) return {copia->pageCount(), 0, std::move(fuori)};
    paragrafiPerPagina(imp);
    const std::vector<int> pagine = ordinePagine(copia->pageCount(), scelte);
    if (!pagine.empty()) stampaPagine(imp, stampante, pagine);
    return {copia->pageCount(), int(pagine.size()), std::nullopt};
}

} // namespace relazione
