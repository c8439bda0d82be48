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

// A picture of a table: where it is, and its format.
struct Immagine {
    int inizio, fine; // in the document: the picture, or a run of the same
    QTextImageFormat formato;
};

std::vector<Immagine> immaginiDi(const QTextDocument& doc, const QTextTable* t) {
    std::vector<Immagine> ii;
    for (QTextBlock b = doc.findBlock(t->firstPosition());
         b.isValid() && b.position() < t->lastPosition(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fr = it.fragment(); fr.charFormat().isImageFormat())
                ii.push_back(
                    {fr.position(), fr.position() + fr.length(), fr.charFormat().toImageFormat()});
    return ii;
}

void riformatta(QTextDocument& doc, const std::vector<Immagine>& ii) {
    QTextCursor c(&doc);
    for (const Immagine& i : ii) {
        c.setPosition(i.inizio);
        c.setPosition(i.fine, QTextCursor::KeepAnchor);
        c.setCharFormat(i.formato);
    }
}

// A table's pictures and columns as they were before a step: what it gives
// back where it does not help.
struct ComeEra {
    std::vector<Immagine> immagini;
    QTextTableFormat tabella;
};

ComeEra comeE(const QTextDocument& doc, const QTextTable* t) {
    return {immaginiDi(doc, t), t->format()};
}

void ripristina(QTextDocument& doc, QTextTable* t, const ComeEra& prima) {
    riformatta(doc, prima.immagini);
    t->setFormat(prima.tabella);
}

// The pictures of a table in the printer's dots.
std::vector<QSizeF> immagini(Impaginato& imp, const QTextTable* t) {
    std::vector<QSizeF> m;
    for (const Immagine& i : immaginiDi(imp.doc, t))
        m.push_back(misuraImmagine(imp.doc, i.formato) * imp.pixel);
    return m;
}

qreal lato(const QSizeF& m, Qt::Orientation verso) {
    return verso == Qt::Horizontal ? m.width() : m.height();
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

// Makes each picture of the table the factor given for it times its size;
// a fixed column of nothing but pictures gives up what its widest one does.
// One that holds text too keeps its width: its words would break.
void scalaImmagini(QTextDocument& doc, QTextTable* t,
                   const std::function<double(const Immagine&)>& fattore) {
    const std::vector<qreal> prima = immaginiDelleColonne(doc, t);
    const std::vector<bool> conTesto = colonneConTesto(t);
    std::vector<Immagine> scalate;
    for (Immagine i : immaginiDi(doc, t))
        if (const double s = fattore(i); s != 1) {
            scalaImmagine(doc, i.formato, s);
            scalate.push_back(i);
        }
    riformatta(doc, scalate);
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

// Brings the table's pictures larger, across or down, than s times the
// largest to that size, in proportion; the others keep theirs: each is made
// only as small as the table's room requires of it.
void limitaImmagini(QTextDocument& doc, QTextTable* t, Qt::Orientation verso, double s) {
    qreal massimo = 0;
    for (const Immagine& i : immaginiDi(doc, t))
        massimo = std::max(massimo, lato(misuraImmagine(doc, i.formato), verso));
    const qreal livello = s * massimo;
    scalaImmagini(doc, t, [&](const Immagine& i) {
        const qreal l = lato(misuraImmagine(doc, i.formato), verso);
        return l > livello ? livello / l : 1.0;
    });
}

// The smallest factor of limitaImmagini that leaves each picture of the
// table at its readable size, or its own where that is smaller (1 or more:
// none can shrink).
double fattoreLeggibile(Impaginato& imp, const QTextTable* t, Qt::Orientation verso) {
    qreal massimo = 0, leggibile = 0;
    for (const QSizeF& m : immagini(imp, t)) {
        massimo = std::max(massimo, lato(m, verso));
        leggibile = std::max(
            leggibile,
            lato(m, verso) * std::min(1.0, imp.latoLeggibile / std::max(m.width(), m.height())));
    }
    return massimo > 0 ? leggibile / massimo : 1;
}

// The factor of limitaImmagini that takes `troppo` dots off the pictures'
// sides across or down, one after the other; 0 where that is all of them.
double fattorePerRidurre(Impaginato& imp, const QTextTable* t, Qt::Orientation verso,
                         qreal troppo) {
    std::vector<qreal> lati;
    for (const QSizeF& m : immagini(imp, t))
        lati.push_back(lato(m, verso));
    std::sort(lati.begin(), lati.end(), std::greater<>());
    if (lati.empty() || lati.front() <= 0) return 0;
    // The level that the sides above it give up `togli` by, found between
    // two sides.
    const qreal togli = troppo + pixelDiAgio * imp.pixel;
    qreal sopra = 0; // the sides above the level, added
    for (std::size_t n = 1; n <= lati.size(); ++n) {
        sopra += lati[n - 1];
        const qreal livello = (sopra - togli) / qreal(n);
        if (n == lati.size() || livello >= lati[n])
            return std::max<qreal>(livello, 0) / lati.front();
    }
    return 0;
}

// Shrinks the table by s through `passo` and keeps it if it made the table
// narrower (or shorter); else gives back what it took.
bool riduci(Impaginato& imp, QTextTable* t, Qt::Orientation verso,
            const std::function<void(double)>& passo, double s) {
    if (!(s > 0 && s < 1)) return false;
    const auto misuraTabella = [&] { return lato(imp.rettangolo(t).size(), verso); };
    const ComeEra prima = comeE(imp.doc, t);
    const qreal primaMisura = misuraTabella();
    passo(s);
    if (misuraTabella() < primaMisura) return true;
    ripristina(imp.doc, t, prima);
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
    const ComeEra prima = comeE(imp.doc, t);
    limitaImmagini(imp.doc, t, verso, quasiNulla);
    const QRectF r = imp.rettangolo(t);
    const bool basta =
        verso == Qt::Horizontal ? imp.oltre(r) <= 0 : r.height() <= imp.corpo.height();
    ripristina(imp.doc, t, prima);
    return basta;
}

// Each picture of the table that would not fit a page's text with what
// stands above it in the table made smaller just so far; the others keep
// their size.
void immaginiSulCorpo(Impaginato& imp, QTextTable* t) {
    const qreal cima = imp.rettangolo(t).top();
    scalaImmagini(imp.doc, t, [&](const Immagine& i) {
        const qreal alta = misuraImmagine(imp.doc, i.formato).height() * imp.pixel;
        const qreal posto = imp.corpo.height() - (imp.cima(imp.doc.findBlock(i.inizio)) - cima) -
                            pixelDiAgio * imp.pixel;
        return alta > posto && posto > 0 ? posto / alta : 1.0;
    });
}

// The height a table takes is not always in step with its pictures' (a
// line before a picture too wide for it takes the picture's height too), so
// a step may leave them smaller than the page asks: where the table fits,
// its pictures, made smaller from `prima` by limitaImmagini's `fattore`,
// grow back as far as it still does.
void ingrandisciFinCheEntra(Impaginato& imp, QTextTable* t, const ComeEra& prima, double fattore) {
    if (fattore >= 1 || imp.rettangolo(t).height() > imp.corpo.height()) return;
    const auto alFattore = [&](double f) {
        ripristina(imp.doc, t, prima);
        limitaImmagini(imp.doc, t, Qt::Vertical, f);
    };
    double entra = fattore, esce = 1;
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const double prova = (entra + esce) / 2;
        alFattore(prova);
        (imp.rettangolo(t).height() <= imp.corpo.height() ? entra : esce) = prova;
    }
    alFattore(entra);
}

// A table taller than a page's text: its pictures smaller, as far as they
// are what makes it so, down to their smallest readable size (not at all
// where that would not make it fit: it runs on anyway), the tallest first;
// below it only a picture that would not fit a page's text with what
// stands above it in the table, which print would cut.
void entroLAltezza(Impaginato& imp, QTextTable* t) {
    const auto troppoAlta = [&] { return imp.rettangolo(t).height() > imp.corpo.height(); };
    if (!troppoAlta()) return;
    const ComeEra prima = comeE(imp.doc, t);
    const auto immaginiPer = [&](double s) { limitaImmagini(imp.doc, t, Qt::Vertical, s); };
    double fattore = 1;
    if (bastanoLeImmagini(imp, t, Qt::Vertical))
        for (int passo = 0; passo < passiMassimi && troppoAlta(); ++passo) {
            const qreal alto = imp.rettangolo(t).height() - imp.corpo.height();
            const double s = std::max(fattorePerRidurre(imp, t, Qt::Vertical, alto),
                                      fattoreLeggibile(imp, t, Qt::Vertical));
            if (!riduci(imp, t, Qt::Vertical, immaginiPer, s)) break;
            fattore *= s;
        }
    if (!troppoAlta()) {
        ingrandisciFinCheEntra(imp, t, prima, fattore);
        return;
    }
    // Smaller, they did not make it fit: it runs on anyway, they as they were.
    ripristina(imp.doc, t, prima);
    immaginiSulCorpo(imp, t);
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
        const ComeEra prima = comeE(imp.doc, t);
        entroLAltezza(imp, t);
        if (imp.rettangolo(t).height() <= imp.corpo.height()) return;
        ripristina(imp.doc, t, prima);
    }
    scala(1);
}

} // namespace

void entroLaLarghezza(Impaginato& imp, QTextTable* t) {
    const auto immaginiPer = [&](double s) { limitaImmagini(imp.doc, t, Qt::Horizontal, s); };
    const auto altrePer = [&](double s) { scalaAltreColonne(imp.doc, t, s); };
    for (int passo = 0; passo < passiMassimi; ++passo) {
        const qreal largo = imp.oltre(imp.rettangolo(t));
        if (largo <= 0) return;
        const double s = fattorePerLargo(imp, t, largo);
        const qreal altre = larghezzaAltreColonne(imp, t);
        if (!riduci(imp, t, Qt::Horizontal, immaginiPer,
                    std::max(s, fattoreLeggibile(imp, t, Qt::Horizontal))) &&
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
            imp, t, Qt::Horizontal,
            [&](double s) { limitaImmagini(imp.doc, t, Qt::Horizontal, s); },
            fattorePerLargo(imp, t, troppo));
    cediSpazio(imp, t, true);
}

std::vector<QTextTable*> entroLaPagina(Impaginato& imp, QTextTable* t) {
    const ComeEra prima = comeE(imp.doc, t);
    entroLAltezza(imp, t);
    if (tagli(imp, t).empty()) {
        if (imp.rettangolo(t).height() > imp.corpo.height()) testoEntroLaPagina(imp, t);
        return {t};
    }
    ripristina(imp.doc, t, prima);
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
