#include "report/tabellanellapagina.h"

#include "report/esporta.h"
#include "report/impaginato.h"
#include "report/pezzitabella.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <functional>
#include <utility>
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

// Makes the fixed widths of the columns without pictures s times as wide.
void scalaAltreColonne(QTextDocument& doc, QTextTable* t, double s) {
    const std::vector<qreal> con = immaginiDelleColonne(doc, t);
    QTextTableFormat formato = t->format();
    QList<QTextLength> colonne = formato.columnWidthConstraints();
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if (con[k] <= 0 && colonne[k].type() == QTextLength::FixedLength)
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

// Whether each column of the table holds text besides its pictures.
std::vector<bool> colonneConTesto(const QTextTable* t) {
    std::vector<bool> con(std::size_t(t->columns()));
    for (int r = 0; r < t->rows(); ++r)
        for (int k = 0; k < t->columns(); ++k) {
            const QTextTableCell cella = t->cellAt(r, k);
            if (cella.row() != r || cella.column() != k || cella.columnSpan() != 1) continue;
            for (auto it = cella.begin(); !it.atEnd(); ++it)
                if (!it.currentBlock()
                         .text()
                         .remove(QChar::ObjectReplacementCharacter)
                         .trimmed()
                         .isEmpty())
                    con[std::size_t(k)] = true;
        }
    return con;
}

// Makes the table's pictures s times their size; a fixed column of nothing
// but pictures gives up, or gets back, what its widest one does. One that
// holds text too keeps its width: its words would break.
void scalaImmagini(QTextDocument& doc, QTextTable* t, double s) {
    const std::vector<qreal> prima = immaginiDelleColonne(doc, t);
    const std::vector<bool> conTesto = colonneConTesto(t);
    perOgniImmagine(
        doc,
        [&](QTextImageFormat& f) {
            scalaImmagine(doc, f, s);
            return true;
        },
        t->firstPosition(), t->lastPosition());
    const std::vector<qreal> dopo = immaginiDelleColonne(doc, t);
    QTextTableFormat formato = t->format();
    QList<QTextLength> colonne = formato.columnWidthConstraints();
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if (prima[k] > 0 && !conTesto[std::size_t(k)] &&
            colonne[k].type() == QTextLength::FixedLength)
            colonne[k] =
                QTextLength(QTextLength::FixedLength, colonne[k].rawValue() + dopo[k] - prima[k]);
    formato.setColumnWidthConstraints(colonne);
    t->setFormat(formato);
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

// The factor that makes a table `largo` dots narrower through its widest
// picture; 0 without one.
double fattorePerLargo(Impaginato& imp, const QTextTable* t, qreal largo) {
    qreal immagine = 0;
    for (const QSizeF& m : immagini(imp, t))
        immagine = std::max(immagine, m.width());
    return immagine > 0 ? 1 - (largo + pixelDiAgio * imp.pixel) / immagine : 0;
}

// Fixes each fixed column at least as wide as the layout gives it: one made
// narrower than its words keeps them.
void fisseComeDisposte(Impaginato& imp, QTextTable* t) {
    const std::vector<qreal> disposte = larghezzeColonne(imp, t);
    QTextTableFormat formato = t->format();
    QList<QTextLength> colonne = formato.columnWidthConstraints();
    for (int k = 0; k < std::min<int>(colonne.size(), t->columns()); ++k)
        if (colonne[k].type() == QTextLength::FixedLength)
            colonne[k] = QTextLength(QTextLength::FixedLength,
                                     std::max(colonne[k].rawValue(), disposte[std::size_t(k)]));
    formato.setColumnWidthConstraints(colonne);
    t->setFormat(formato);
}

// Whether the table's pictures made smaller, however small, would bring it
// within a page's text, across or down: else its text is what it is too
// wide or too tall for.
bool bastanoLeImmagini(Impaginato& imp, QTextTable* t, Qt::Orientation verso) {
    constexpr double quasiNulla = 1e-3;
    scalaImmagini(imp.doc, t, quasiNulla);
    const QRectF r = imp.rettangolo(t);
    const bool basta =
        verso == Qt::Horizontal ? imp.oltre(r) <= 0 : r.height() <= imp.corpo.height();
    scalaImmagini(imp.doc, t, 1 / quasiNulla);
    return basta;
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

// The height a table takes is not always in step with its pictures' (a
// line before a picture too wide for it takes the picture's height too), so
// a step may leave them smaller than the page asks: where the table fits,
// its pictures, `fattore` times their size, grow back as far as it still
// does. Returns the factor they end at.
double ingrandisciFinCheEntra(Impaginato& imp, QTextTable* t, double fattore) {
    if (fattore >= 1 || imp.rettangolo(t).height() > imp.corpo.height()) return fattore;
    double entra = fattore, esce = 1;
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const double prova = (entra + esce) / 2;
        scalaImmagini(imp.doc, t, prova / fattore);
        fattore = prova;
        (imp.rettangolo(t).height() <= imp.corpo.height() ? entra : esce) = prova;
    }
    if (fattore != entra) scalaImmagini(imp.doc, t, entra / fattore);
    return entra;
}

// A table taller than a page's text: its pictures smaller, as far as they
// are what makes it so, down to their smallest readable size (not at all
// where that would not make it fit: it runs on anyway); below it only a
// picture that would not fit a page's text with what stands above it in
// the table, which print would cut. Returns the factor the pictures were
// scaled by.
double entroLAltezza(Impaginato& imp, QTextTable* t) {
    const auto immaginiPer = [&](double s) { scalaImmagini(imp.doc, t, s); };
    const auto troppoAlta = [&] { return imp.rettangolo(t).height() > imp.corpo.height(); };
    double fattore = 1;
    if (troppoAlta() && bastanoLeImmagini(imp, t, Qt::Vertical))
        for (int passo = 0; passo < passiMassimi && troppoAlta(); ++passo) {
            const qreal alto = imp.rettangolo(t).height() - imp.corpo.height();
            qreal somma = 0; // the pictures one above the other
            for (const QSizeF& m : immagini(imp, t))
                somma += m.height();
            const double s =
                std::max(1 - (alto + pixelDiAgio * imp.pixel) / somma, fattoreLeggibile(imp, t));
            if (!riduci(imp, t, Qt::Vertical, immaginiPer, s)) break;
            fattore *= s;
        }
    if (fattore < 1 && troppoAlta()) {
        // Smaller, they did not make it fit: it runs on anyway, they as they were.
        scalaImmagini(imp.doc, t, 1 / fattore);
        fattore = 1;
    }
    if (troppoAlta())
        if (const double sulCorpo = fattoreSulCorpo(imp, t); sulCorpo < 1) {
            scalaImmagini(imp.doc, t, sulCorpo);
            fattore *= sulCorpo;
        }
    return ingrandisciFinCheEntra(imp, t, fattore);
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

} // namespace

void entroLaLarghezza(Impaginato& imp, QTextTable* t) {
    const auto immaginiPer = [&](double s) { scalaImmagini(imp.doc, t, s); };
    const auto altrePer = [&](double s) { scalaAltreColonne(imp.doc, t, s); };
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const qreal largo = imp.oltre(imp.rettangolo(t));
        if (largo <= 0) return;
        const double s = fattorePerLargo(imp, t, largo);
        const qreal altre = larghezzaAltreColonne(imp, t);
        if (!riduci(imp, t, Qt::Horizontal, immaginiPer, std::max(s, fattoreLeggibile(imp, t))) &&
            !(altre > 0 && riduci(imp, t, Qt::Horizontal, altrePer,
                                  std::max(minimaColonna, 1 - largo / altre))) &&
            !(bastanoLeImmagini(imp, t, Qt::Horizontal) &&
              riduci(imp, t, Qt::Horizontal, immaginiPer, s)))
            break;
    }
    fisseComeDisposte(imp, t);
    aCapo(imp.doc, QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const qreal largo = imp.oltre(imp.rettangolo(t));
        if (largo <= 0 ||
            !riduci(imp, t, Qt::Horizontal, immaginiPer, fattorePerLargo(imp, t, largo)))
            break;
    }
    aCapo(imp.doc, QTextOption::WordWrap);
}

void entroIlMargine(Impaginato& imp, QTextTable* t) {
    colonneComeStampate(imp, t);
    if (cediSpazio(imp, t, false)) return;
    if (const qreal troppo = sporge(imp, t); !immagini(imp, t).empty())
        riduci(
            imp, t, Qt::Horizontal, [&](double s) { scalaImmagini(imp.doc, t, s); },
            fattorePerLargo(imp, t, troppo));
    cediSpazio(imp, t, true);
}

std::vector<QTextTable*> entroLaPagina(Impaginato& imp, QTextTable* t) {
    const double fattore = entroLAltezza(imp, t);
    if (tagli(imp, t).empty()) {
        if (imp.rettangolo(t).height() > imp.corpo.height()) testoEntroLaPagina(imp, t);
        return {t};
    }
    scalaImmagini(imp.doc, t, 1 / fattore);
    std::vector<QTextTable*> pezzi;
    for (QTextTable* pezzo : taglia(imp.doc, t, tagli(imp, t))) {
        const std::vector<QTextTable*> suoi = entroLaPagina(imp, pezzo);
        pezzi.insert(pezzi.end(), suoi.begin(), suoi.end());
    }
    return pezzi;
}

void immaginiEntroIlCorpo(Impaginato& imp) {
    std::vector<std::pair<int, double>> fattori; // where a picture is, and its factor
    QAbstractTextDocumentLayout* l = imp.doc.documentLayout();
    for (QTextBlock b = imp.doc.begin(); b.isValid(); b = b.next()) {
        if (QTextCursor(b).currentTable()) continue;
        const QTextLayout* righe = imp.righe(b);
        if (!righe) continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat()) continue;
            const QSizeF m = misuraImmagine(imp.doc, fr.charFormat().toImageFormat()) * imp.pixel;
            const QTextLine riga = righe->lineForTextPosition(fr.position() - b.position());
            if (m.isEmpty() || !riga.isValid()) continue;
            // The line's own width is the picture's where it is wider.
            const qreal larghezza = imp.destra - l->blockBoundingRect(b).left() - riga.x() -
                                    b.blockFormat().rightMargin() * imp.pixel;
            const qreal altezza = imp.corpo.height() -
                                  std::max<qreal>(riga.height() - m.height(), 0) -
                                  pixelDiAgio * imp.pixel;
            const double s = std::min({1.0, larghezza / m.width(), altezza / m.height()});
            if (s > 0 && s < 1) fattori.emplace_back(fr.position(), s);
        }
    }
    for (const auto& [dove, s] : fattori)
        perOgniImmagine(
            imp.doc,
            [&](QTextImageFormat& f) {
                scalaImmagine(imp.doc, f, s);
                return true;
            },
            dove, dove + 1);
}

} // namespace relazione
