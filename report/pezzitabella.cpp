#include "report/pezzitabella.h"

#include "report/esporta.h"
#include "report/impaginato.h"
#include "report/partitabella.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <functional>

namespace relazione {

namespace {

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

// pt: what a line that may break anywhere takes of a word beyond the
// width it has in a line that breaks between words (a letter's bearing).
constexpr qreal agioParolaPt = 0.5;

// Printer's dots by which a table may pass the page's text: the layout's own rounding.
constexpr qreal puntoDiAgio = 1;

// A column's width as laid out, in dots, read from a cell that has the
// column alone: its text's, and its text's with the cell's padding.
struct Colonna {
    qreal testo = 0; // 0: every cell of the column spans others
    qreal cella = 0;
    qreal riga = 0;     // its longest line's own width
    qreal immagine = 0; // its widest picture's: less and the picture is cut
    qreal intera = 0;   // its widest line that never breaks (a number's)
    // Less than this the layout widens it again, whatever it is given.
    qreal minimo() const { return std::max(immagine, intera); }
};

std::vector<Colonna> colonne(Impaginato& imp, const QTextTable* t) {
    const qreal imbottitura = t->format().cellPadding();
    std::vector<Colonna> c(std::size_t(t->columns()));
    for (int r = 0; r < t->rows(); ++r)
        for (int k = 0; k < t->columns(); ++k) {
            const QTextTableCell cella = t->cellAt(r, k);
            Colonna& colonna = c[std::size_t(k)];
            if (cella.row() != r || cella.column() != k || cella.columnSpan() != 1) continue;
            for (auto it = cella.begin(); !it.atEnd(); ++it)
                if (const QTextLayout* l = it.currentBlock().layout())
                    for (int i = 0; i < l->lineCount(); ++i) {
                        const qreal w = l->lineAt(i).naturalTextWidth();
                        colonna.riga = std::max(colonna.riga, w);
                        if (it.currentBlock().blockFormat().nonBreakableLines())
                            colonna.intera = std::max(colonna.intera, w);
                    }
            if (colonna.testo > 0) continue;
            // The width its lines are given, whatever their alignment.
            const QTextBlock b = cella.firstCursorPosition().block();
            const QTextBlockFormat fb = b.blockFormat();
            if (!b.layout() || b.layout()->lineCount() == 0) continue;
            colonna.testo = b.layout()->lineAt(0).width() +
                            (fb.leftMargin() + fb.rightMargin() + fb.textIndent()) * imp.pixel;
            const QTextTableCellFormat fc = cella.format().toTableCellFormat();
            const auto lato = [&](QTextFormat::Property p) {
                return fc.hasProperty(p) ? fc.doubleProperty(p) : imbottitura;
            };
            colonna.cella = colonna.testo + (lato(QTextFormat::TableCellLeftPadding) +
                                             lato(QTextFormat::TableCellRightPadding)) *
                                                imp.pixel;
        }
    const std::vector<qreal> immagini = immaginiDelleColonne(imp.doc, t);
    for (std::size_t k = 0; k < c.size(); ++k)
        c[k].immagine = immagini[k] * imp.pixel;
    return c;
}

// Wider than the page by `troppo` with its words whole: the widest columns
// (first in `larghe`) brought down to one width, none below its floor, so
// that words break in as few columns as the page allows. The widest column
// brought down where words break (else to its picture); nullptr when they
// cannot give enough.
Colonna* restringi(const std::vector<Colonna*>& larghe, qreal troppo) {
    const auto totale = [&](qreal livello) {
        qreal s = 0;
        for (const Colonna* c : larghe)
            s += std::max(std::min(c->testo, livello), c->minimo());
        return s;
    };
    // The widths' total falls with the level, straight between the widths
    // and pictures: the level is found between the two around the room left.
    const qreal stanza = totale(std::numeric_limits<qreal>::max()) - troppo;
    if (totale(0) >= stanza) return nullptr;
    std::vector<qreal> punti{0};
    for (const Colonna* c : larghe)
        punti.insert(punti.end(), {c->testo, c->minimo()});
    std::sort(punti.begin(), punti.end());
    qreal livello = 0;
    for (std::size_t i = 0; i + 1 < punti.size() && livello <= 0; ++i)
        if (const qreal da = punti[i], a = punti[i + 1]; totale(a) >= stanza)
            livello = da + (a - da) * (stanza - totale(da)) / (totale(a) - totale(da));
    if (livello <= 0) return nullptr;
    Colonna *spezza = nullptr, *ferma = nullptr; // brought to the level, or to its floor
    for (Colonna* c : larghe) {
        const qreal dopo = std::max(std::min(c->testo, livello), c->minimo());
        if (dopo >= c->testo) continue;
        c->cella -= c->testo - dopo;
        c->testo = dopo;
        Colonna*& prima = dopo > c->minimo() ? spezza : ferma;
        if (!prima) prima = c;
    }
    return spezza ? spezza : ferma;
}

// A column just as wide as its longest word holds it as a line that breaks
// between words, not always as one that may break anywhere: each column of
// text gets a filo more, which a column that breaks words anyway (spezza),
// or else the one of text with the most room to spare, gives back where the
// page is full. `margine`: dots from the table's right edge to the page's,
// negative inside it.
void agio(const std::vector<Colonna*>& testo, qreal punto, qreal margine, Colonna* spezza) {
    if (testo.empty()) return;
    const qreal filo = agioParolaPt * punto;
    const auto spazio = [](const Colonna* c) { return c->testo - c->riga; };
    Colonna* cede =
        spezza ? spezza : *std::max_element(testo.begin(), testo.end(), [&](auto* a, auto* b) {
            return spazio(a) < spazio(b);
        });
    const qreal libero = spazio(cede);
    for (Colonna* c : testo) {
        c->testo += filo;
        c->cella += filo;
    }
    if (const qreal oltre = margine + filo * qreal(testo.size()); oltre > 0) {
        // Never below its floor: the layout would widen it again.
        const qreal meno = std::min(spezza ? oltre : std::min(oltre, std::max<qreal>(libero, 0)),
                                    std::max<qreal>(cede->testo - cede->minimo(), 0));
        cede->testo -= meno;
        cede->cella -= meno;
    }
}

// Fixes the columns of text at the widths given, in dots; the layout rounds
// them, and a column narrower by a filo than its longest word would break
// it, so what it takes away is given back.
void fissa(Impaginato& imp, QTextTable* t, const std::vector<Colonna>& larghe) {
    QTextTableFormat formato = t->format();
    QList<QTextLength> larghezze = formato.columnWidthConstraints();
    larghezze.resize(t->columns());
    for (int k = 0; k < t->columns(); ++k)
        if (const Colonna& c = larghe[std::size_t(k)]; c.testo > 0)
            larghezze[k] = QTextLength(QTextLength::FixedLength, c.cella / imp.pixel);
    formato.setColumnWidthConstraints(larghezze);
    t->setFormat(formato);
    const std::vector<Colonna> dopo = colonne(imp, t);
    bool stretta = false;
    for (int k = 0; k < t->columns(); ++k)
        if (const qreal manca = larghe[std::size_t(k)].testo - dopo[std::size_t(k)].testo;
            manca > 0) {
            larghezze[k] =
                QTextLength(QTextLength::FixedLength, larghezze[k].rawValue() + manca / imp.pixel);
            stretta = true;
        }
    if (!stretta) return;
    formato.setColumnWidthConstraints(larghezze);
    t->setFormat(formato);
}

// Fixes each column of the table laid out as `c` says, `meno` dots narrower.
void restringiColonne(Impaginato& imp, QTextTable* t, const std::vector<Colonna>& c,
                      const std::vector<qreal>& meno) {
    QTextTableFormat formato = t->format();
    QList<QTextLength> larghezze = formato.columnWidthConstraints();
    for (std::size_t k = 0; k < c.size(); ++k)
        if (c[k].testo > 0)
            larghezze[qsizetype(k)] =
                QTextLength(QTextLength::FixedLength, (c[k].cella - meno[k]) / imp.pixel);
    formato.setColumnWidthConstraints(larghezze);
    t->setFormat(formato);
}

} // namespace

std::vector<qreal> immaginiDelleColonne(QTextDocument& doc, const QTextTable* t) {
    std::vector<qreal> larghe(std::size_t(t->columns()));
    for (int r = 0; r < t->rows(); ++r)
        for (int k = 0; k < t->columns(); ++k) {
            const QTextTableCell cella = t->cellAt(r, k);
            if (cella.row() != r || cella.column() != k) continue; // a spanning cell once
            perOgniImmagine(
                doc,
                [&](QTextImageFormat& f) {
                    larghe[std::size_t(k)] =
                        std::max(larghe[std::size_t(k)], misuraImmagine(doc, f).width());
                    return false;
                },
                cella.firstPosition(), cella.lastPosition());
        }
    return larghe;
}

std::vector<qreal> larghezzeColonne(Impaginato& imp, const QTextTable* t) {
    std::vector<qreal> l;
    for (const Colonna& c : colonne(imp, t))
        l.push_back(c.cella / imp.pixel);
    return l;
}

void fissaColonne(Impaginato& imp, QTextTable* t) {
    std::vector<Colonna> larghe = colonne(imp, t);
    std::vector<Colonna*> tutte, testo; // the columns laid out, those of text: the widest first
    for (Colonna& c : larghe)
        if (c.testo > 0) {
            tutte.push_back(&c);
            if (c.immagine <= 0) testo.push_back(&c);
        }
    for (auto* v : {&tutte, &testo})
        std::sort(v->begin(), v->end(),
                  [](const Colonna* a, const Colonna* b) { return a->testo > b->testo; });
    const QRectF r = imp.rettangolo(t);
    const qreal troppo = imp.oltre(r);
    Colonna* spezza = troppo > 0 ? restringi(tutte, troppo) : nullptr;
    agio(testo, imp.punto, r.right() - (spezza ? troppo : 0) - imp.destra, spezza);
    fissa(imp, t, larghe);
}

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

void colonneComeStampate(Impaginato& imp, QTextTable* t) {
    fissa(imp, t, colonne(imp, t));
}

qreal sporge(Impaginato& imp, QTextTable* t) {
    return std::max<qreal>(imp.rettangolo(t).right() - imp.destra, 0);
}

namespace {

// Takes what the table passes the page's text by from its columns, one at
// a time, the one with the most to give above what `tiene` keeps of it, as
// far as the layout lets it.
void cediUnaAllaVolta(Impaginato& imp, QTextTable* t,
                      const std::function<qreal(const Colonna&)>& tiene) {
    const auto cede = [&](const Colonna& c) { return c.testo > 0 ? c.testo - tiene(c) : 0; };
    std::vector<bool> ferma(std::size_t(t->columns())); // gave nothing
    for (int passo = 0; passo < 2 * t->columns() && sporge(imp, t) > puntoDiAgio; ++passo) {
        const std::vector<Colonna> ora = colonne(imp, t);
        std::size_t k = ora.size(); // the one with the most to give
        for (std::size_t i = 0; i < ora.size(); ++i)
            if (!ferma[i] && cede(ora[i]) > puntoDiAgio &&
                (k == ora.size() || cede(ora[i]) > cede(ora[k])))
                k = i;
        if (k == ora.size()) return;
        std::vector<qreal> meno(ora.size());
        meno[k] = std::min(sporge(imp, t), cede(ora[k]));
        const qreal largo = imp.rettangolo(t).width();
        restringiColonne(imp, t, ora, meno);
        if (imp.rettangolo(t).width() < largo) continue;
        restringiColonne(imp, t, ora, std::vector<qreal>(ora.size())); // the layout took it back
        ferma[k] = true;
    }
}

// Takes what the table passes the page's text by from the filo of its
// columns' words, as evenly as they have it: each keeps as much as it can.
void cediIlFilo(Impaginato& imp, QTextTable* t) {
    const std::vector<Colonna> ora = colonne(imp, t);
    std::vector<qreal> ha; // what each has above its lines
    for (const Colonna& c : ora)
        ha.push_back(c.testo > 0 ? std::max<qreal>(c.testo - std::max(c.riga, c.minimo()), 0) : 0);
    // The same from each, or all a column has where it has less.
    std::vector<qreal> ordine = ha;
    std::sort(ordine.begin(), ordine.end());
    qreal resta = sporge(imp, t), livello = 0;
    for (std::size_t i = 0; i < ordine.size(); ++i) {
        const qreal n = qreal(ordine.size() - i);
        if ((ordine[i] - livello) * n >= resta) {
            livello += resta / n;
            resta = 0;
            break;
        }
        resta -= (ordine[i] - livello) * n;
        livello = ordine[i];
    }
    std::vector<qreal> meno;
    for (const qreal h : ha)
        meno.push_back(std::min(h, livello));
    const qreal largo = imp.rettangolo(t).width();
    restringiColonne(imp, t, ora, meno);
    if (imp.rettangolo(t).width() >= largo)
        restringiColonne(imp, t, ora, std::vector<qreal>(ora.size()));
}

} // namespace

bool cediSpazio(Impaginato& imp, QTextTable* t, bool aCapo) {
    const qreal filo = agioParolaPt * imp.punto;
    cediUnaAllaVolta(imp, t, [&](const Colonna& c) { return std::max(c.riga + filo, c.minimo()); });
    if (sporge(imp, t) > puntoDiAgio) cediIlFilo(imp, t);
    if (aCapo) cediUnaAllaVolta(imp, t, [](const Colonna& c) { return c.minimo(); });
    return sporge(imp, t) <= puntoDiAgio;
}

void stesseColonne(const std::vector<QTextTable*>& pezzi) {
    QList<QTextLength> larghe;
    for (const QTextTable* t : pezzi) {
        const QList<QTextLength> c = t->format().columnWidthConstraints();
        larghe.resize(std::max(larghe.size(), c.size()));
        for (qsizetype k = 0; k < c.size(); ++k)
            if (c[k].type() == QTextLength::FixedLength &&
                (larghe[k].type() != QTextLength::FixedLength ||
                 c[k].rawValue() > larghe[k].rawValue()))
                larghe[k] = c[k];
    }
    for (QTextTable* t : pezzi) {
        QTextTableFormat f = t->format();
        f.setColumnWidthConstraints(larghe);
        t->setFormat(f);
    }
}

} // namespace relazione
