#include "report/percorsodocumento.h"

#include "report/partitabella.h"
#include "report/testoxml.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

namespace relazione {

namespace {

// A character's width, in ems, to share a table's width among its columns:
// generous, so that a font wider than Arial in its place still keeps every
// short text on one line.
constexpr double emCarattere = 0.66, emCarattereGrassetto = 0.72;
constexpr int larghezzaMinimaColonna = 300; // twips
constexpr int scartoCella = 200;            // twips, room for a cell's widest letters
constexpr int sporgenzaElenco = 360;        // twips, a bullet's room before its item's text
constexpr int distanzaNumero = 100;         // twips, from a number's end to its item's text
constexpr QChar spazioNullo(0x200B);        // zero width: a place to end a line, and nothing more
// twips, left on a picture's page for its paragraph's spacing and the line of text it stands on
constexpr int rigaAccanto = 720;

// The size scale of HTML's logical font sizes 1-7 (3 the normal one), as the document keeps them.
double scalaDimensione(int aggiustamento) {
    static constexpr double scala[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return scala[std::clamp(aggiustamento + 2, 0, 6)];
}

// Code points, not UTF-16 units: the low half of U+22029 is no paragraph separator.
bool separaRighe(char32_t c) {
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == U'\n';
}

bool conImmagine(const QTextTableCell& c) {
    for (auto it = c.begin(); !it.atEnd(); ++it)
        for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().isImageFormat()) return true;
    return false;
}

int somma(const std::vector<int>& w, int da, int a) {
    return std::accumulate(w.begin() + da, w.begin() + a, 0);
}

} // namespace

bool TabellaScritta::bordi() const {
    return formato.border() > 0 && formato.borderStyle() != QTextFrameFormat::BorderStyle_None;
}

double PercorsoDocumento::punti(const QTextCharFormat& f) {
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    return puntiBase * scalaDimensione(f.intProperty(QTextFormat::FontSizeAdjustment));
}

bool PercorsoDocumento::grassetto(const QTextCharFormat& f) {
    return f.fontWeight() >= QFont::DemiBold;
}

int PercorsoDocumento::larghezzaCarattere(const QTextCharFormat& f) {
    return int(punti(f) * twipPerPunto * (grassetto(f) ? emCarattereGrassetto : emCarattere));
}

QImage leggiImmagine(const QTextDocument& doc, const QString& nome) {
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(nome));
    if (v.canConvert<QImage>() && !v.value<QImage>().isNull()) return v.value<QImage>();
    if (v.canConvert<QByteArray>()) {
        const QImage i = QImage::fromData(v.toByteArray());
        if (!i.isNull()) return i;
    }
    return QImage(doc.baseUrl().resolved(QUrl(nome)).toLocalFile());
}

QSizeF PercorsoDocumento::dimensione(const QTextImageFormat& f, int spazio) const {
    const QImage img = leggiImmagine(doc, f.name());
    if (img.isNull()) return {};
    double w = f.width() > 0 ? f.width() : 0, h = f.height() > 0 ? f.height() : 0; // px
    if (w <= 0 && h <= 0) {
        w = img.width();
        h = img.height();
    } else if (w <= 0) {
        w = h * img.width() / img.height();
    } else if (h <= 0) {
        h = w * img.height() / img.width();
    }
    // No wider than its room nor taller than a page, in proportion.
    const double larghezza =
                     double(std::min(larghezzaTesto - 2 * margineCella, spazio)) / twipPerPixel,
                 altezza = double(altezzaTesto - rigaAccanto) / twipPerPixel;
    if (w > larghezza) {
        h *= larghezza / w;
        w = larghezza;
    }
    if (h > altezza) {
        w *= altezza / h;
        h = altezza;
    }
    return {w, h};
}

std::size_t PercorsoDocumento::registra(const QTextImageFormat& f) {
    if (const auto trovata = perNome.find(f.name()); trovata != perNome.end())
        return trovata->second;
    Immagine i{f.name(), {}};
    QBuffer b(&i.png);
    b.open(QIODevice::WriteOnly);
    leggiImmagine(doc, f.name()).save(&b, "PNG");
    immagini_.push_back(std::move(i));
    perNome.emplace(f.name(), immagini_.size() - 1);
    return immagini_.size() - 1;
}

PercorsoDocumento::Misura PercorsoDocumento::misura(const QTextBlock& b) const {
    Misura m;
    int riga = 0, parola = 0;
    const auto chiudiParola = [&] {
        m.parola = std::max(m.parola, parola);
        parola = 0;
    };
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const QTextCharFormat f = fr.charFormat();
        if (f.isImageFormat()) {
            const int w = int(
                std::ceil(dimensione(f.toImageFormat(), larghezzaTesto).width() * twipPerPixel));
            chiudiParola();
            m.immagine = std::max(m.immagine, w);
            riga += w;
            continue;
        }
        const int carattere = larghezzaCarattere(f);
        for (QChar c : fr.text()) {
            if (separaRighe(c.unicode())) {
                m.naturale = std::max(m.naturale, riga);
                riga = 0;
                chiudiParola();
            } else if (c.isSpace()) {
                riga += carattere;
                chiudiParola();
            } else {
                riga += carattere;
                parola += carattere;
            }
        }
    }
    chiudiParola();
    m.naturale = std::max(m.naturale, riga);
    return m;
}

// A table in a cell: its words side by side, and its width on one line as
// the room it would like, as a picture's.
PercorsoDocumento::Misura PercorsoDocumento::misura(QTextTable* t) const {
    Misura m;
    for (const Misura& k : misure(t)) {
        m.naturale += k.naturale;
        m.parola += std::max(k.parola, larghezzaMinimaColonna);
    }
    m.immagine = m.naturale;
    return m;
}

PercorsoDocumento::Misura PercorsoDocumento::misura(QTextFrame::iterator it) const {
    Misura m;
    for (; !it.atEnd(); ++it) {
        Misura p;
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()))
            p = misura(t);
        else if (QTextFrame* f = it.currentFrame())
            p = misura(f->begin());
        else
            p = misura(it.currentBlock());
        m.naturale = std::max(m.naturale, p.naturale);
        m.parola = std::max(m.parola, p.parola);
        m.immagine = std::max(m.immagine, p.immagine);
    }
    return m;
}

// What each column asks for, twips, its cell's margins included.
std::vector<PercorsoDocumento::Misura> PercorsoDocumento::misure(QTextTable* t) const {
    const int n = t->columns();
    std::vector<Misura> col(static_cast<std::size_t>(n));
    std::vector<std::pair<QTextTableCell, Misura>> unite; // cells over several columns
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < n; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            Misura m = misura(cell.begin());
            m.naturale += 2 * margineCella + scartoCella;
            m.parola += 2 * margineCella;
            if (m.immagine > 0) m.immagine += 2 * margineCella;
            if (cell.columnSpan() > 1) {
                unite.emplace_back(cell, m);
                continue;
            }
            Misura& k = col[std::size_t(c)];
            k.naturale = std::max(k.naturale, m.naturale);
            k.parola = std::max(k.parola, m.parola);
            k.immagine = std::max(k.immagine, m.immagine);
        }
    for (Misura& k : col)
        k.naturale = std::max({k.naturale, k.parola, k.immagine, larghezzaMinimaColonna});
    for (const auto& [cell, m] : unite) {
        const auto primo = col.begin() + cell.column(), fine = primo + cell.columnSpan();
        const int s =
            std::accumulate(primo, fine, 0, [](int s, const Misura& k) { return s + k.naturale; });
        if (m.naturale > s)
            for (auto k = primo; k != fine; ++k)
                k->naturale += (m.naturale - s) / cell.columnSpan();
    }
    return col;
}

// The widths of the columns, twips: each as wide as its content on one line,
// narrowed to fit.
std::vector<int> PercorsoDocumento::colonne(QTextTable* t, int larghezza) const {
    return adatta(misure(t), larghezza);
}

// The columns at their widths on one line, narrowed to fit larghezza, what
// matters most kept first: every column's longest word, then its pictures
// (and tables), then its text on one line. At each step the columns that
// ask the most come down to one level, the others keep what they ask, so
// that a long text wraps in its own column and a picture takes its room and
// no more. A word too long for its level (a long address pasted) breaks in
// its cell, as the printed copy breaks it; a picture too wide is drawn
// within its cell; where not even one column each fits, every column in
// proportion.
std::vector<int> PercorsoDocumento::adatta(const std::vector<Misura>& col, int larghezza) {
    std::vector<int> naturali;
    for (const Misura& k : col)
        naturali.push_back(k.naturale);
    if (std::accumulate(naturali.begin(), naturali.end(), 0) <= larghezza) return naturali;
    std::vector<int> pavimenti(col.size(), larghezzaMinimaColonna), parole;
    for (const Misura& k : col)
        parole.push_back(std::max(k.parola, larghezzaMinimaColonna));
    const std::optional<int> lp = livello(parole, pavimenti, larghezza);
    if (!lp) {
        inProporzione(naturali, larghezza);
        return naturali;
    }
    // A word wider than the level breaks: its column asks for nothing more.
    for (std::size_t i = 0; i < col.size(); ++i)
        if (parole[i] <= *lp) pavimenti[i] = parole[i];
    std::vector<int> immagini;
    for (std::size_t i = 0; i < col.size(); ++i)
        immagini.push_back(std::max(col[i].immagine, pavimenti[i]));
    for (const std::vector<int>* chieste : {&immagini, &naturali}) {
        const int l = livello(*chieste, pavimenti, larghezza).value_or(0);
        for (std::size_t i = 0; i < col.size(); ++i)
            pavimenti[i] = std::max(std::min((*chieste)[i], l), pavimenti[i]);
    }
    return pavimenti;
}

// The highest level at which the widths, each cut to the level but none
// below its floor, take no more than larghezza; none when the floors alone
// take more.
std::optional<int> PercorsoDocumento::livello(const std::vector<int>& larghezze,
                                              const std::vector<int>& pavimenti, int larghezza) {
    const auto totale = [&](int l) {
        long long s = 0;
        for (std::size_t i = 0; i < larghezze.size(); ++i)
            s += std::max(std::min(larghezze[i], l), pavimenti[i]);
        return s;
    };
    if (totale(0) > larghezza) return std::nullopt;
    int basso = 0, alto = *std::max_element(larghezze.begin(), larghezze.end());
    while (basso < alto) {
        const int medio = basso + (alto - basso + 1) / 2;
        if (totale(medio) <= larghezza)
            basso = medio;
        else
            alto = medio - 1;
    }
    return basso;
}

// Every column in proportion, their sum no more than larghezza.
void PercorsoDocumento::inProporzione(std::vector<int>& w, int larghezza) {
    const double totale = std::accumulate(w.begin(), w.end(), 0.0);
    for (int& x : w)
        x = std::max(1, int(std::floor(x * larghezza / totale)));
    int resto = std::accumulate(w.begin(), w.end(), 0) - larghezza;
    for (auto it = w.begin(); resto > 0 && it != w.end(); ++it) {
        const int tolto = std::min(resto, *it - 1);
        *it -= tolto;
        resto -= tolto;
    }
}

void PercorsoDocumento::percorri() {
    contenuto(doc.rootFrame()->begin(), larghezzaTesto);
}

// A frame's blocks and tables in order; a cell ends with a paragraph, as Word wants.
void PercorsoDocumento::contenuto(QTextFrame::iterator it, int larghezza) {
    const bool inCella = it.parentFrame() != doc.rootFrame();
    const int prima = larghezzaCorrente;
    larghezzaCorrente = larghezza;
    std::vector<QTextFrame::iterator> voci;
    for (; !it.atEnd(); ++it)
        voci.push_back(it);
    // The blank paragraphs that end the report (the room left for the user's
    // text) would only push an empty page out of a full one.
    while (!inCella && !voci.empty() && !voci.back().currentFrame() &&
           voci.back().currentBlock().text().trimmed().isEmpty())
        voci.pop_back();
    bool ultimoParagrafo = false;
    const QTextList* elenco = nullptr; // the list whose paragraphs are being written
    for (const QTextFrame::iterator& v : voci) {
        const QTextList* suo = v.currentFrame() ? nullptr : v.currentBlock().textList();
        if (suo != elenco) {
            if (elenco) chiudiElenco();
            if (suo) apriElenco(suo);
            elenco = suo;
        }
        if (auto* t = qobject_cast<QTextTable*>(v.currentFrame())) {
            tabella(t, larghezza);
            ultimoParagrafo = false;
        } else if (QTextFrame* f = v.currentFrame()) {
            contenuto(f->begin(), larghezza);
        } else {
            paragrafo(v.currentBlock(), inCella);
            ultimoParagrafo = true;
        }
    }
    if (elenco) chiudiElenco();
    if (!ultimoParagrafo) paragrafoVuoto(!inCella);
    larghezzaCorrente = prima;
}

void PercorsoDocumento::contenuto(const CellaScritta& c) {
    const QBrush prima = sfondoCella;
    for (const QTextTableCell& s : c.sorgenti) {
        sfondoCella = c.impilata ? s.format().background() : QBrush();
        contenuto(s.begin(), c.larghezza - (c.impilata ? 0 : 2 * margineCella));
    }
    sfondoCella = prima;
}

void PercorsoDocumento::apriElenco(const QTextList*) {}

void PercorsoDocumento::chiudiElenco() {}

// As the window lays a list out: its items' text a list's indent in, the
// mark in the room before it, a number ending a little before the text.
FormaElenco PercorsoDocumento::forma(const QTextList* l) const {
    const QTextListFormat f = l->format();
    FormaElenco e;
    e.rientro = int(std::lround(std::max(1, f.indent()) * doc.indentWidth() * twipPerPixel));
    e.sporgenza = std::min(e.rientro, sporgenzaElenco);
    // Each kind of list by its mark: a bullet's, or the digits of its numbers.
    static constexpr struct {
        QTextListFormat::Style stile;
        char16_t simbolo, numeri;
    } segni[] = {
        {QTextListFormat::ListCircle, u'\u25E6', 0}, {QTextListFormat::ListSquare, u'\u25AA', 0},
        {QTextListFormat::ListDecimal, 0, u'1'},     {QTextListFormat::ListLowerAlpha, 0, u'a'},
        {QTextListFormat::ListUpperAlpha, 0, u'A'},  {QTextListFormat::ListLowerRoman, 0, u'i'},
        {QTextListFormat::ListUpperRoman, 0, u'I'}};
    const auto segno = std::find_if(std::begin(segni), std::end(segni),
                                    [&f](const auto& s) { return s.stile == f.style(); });
    if (segno == std::end(segni) || segno->simbolo) {
        // A bullet: the disc for a list of discs, or of a kind not above.
        e.simbolo = QChar(segno == std::end(segni) ? u'\u2022' : segno->simbolo);
        return e;
    }
    e.numeri = QChar(segno->numeri);
    e.numerato = true;
    e.sporgenza = std::min(e.rientro, distanzaNumero);
    e.prefisso = f.numberPrefix();
    e.suffisso =
        f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : QStringLiteral(".");
    return e;
}

QBrush PercorsoDocumento::sfondo(const QTextBlockFormat& f) const {
    return f.background().style() != Qt::NoBrush ? f.background() : sfondoCella;
}

void PercorsoDocumento::paragrafo(const QTextBlock& b, bool inCella) {
    apriParagrafo(b, inCella);
    dopoImmagine = dopoParola = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.charFormat().isImageFormat()) {
            const QString indirizzo = fr.charFormat().isAnchor()
                                          ? indirizzoEsportabile(fr.charFormat().anchorHref())
                                          : QString();
            if (!indirizzo.isEmpty()) apriCollegamento(indirizzo);
            corsa(fr.text(), fr.charFormat());
            if (!indirizzo.isEmpty()) chiudiCollegamento();
            continue;
        }
        const QTextImageFormat f = fr.charFormat().toImageFormat();
        const QSizeF px = dimensione(f, larghezzaCorrente);
        if (px.isEmpty()) continue; // a picture that cannot be read is left out
        if (std::exchange(dopoParola, false)) {
            apriCorsa(formatoParola);
            testo(QString(spazioNullo));
            chiudiCorsa();
        }
        // One fragment may hold several pictures of one format.
        for (int k = 0; k < fr.length(); ++k)
            immagine(registra(f), f, px);
        dopoImmagine = true;
    }
    chiudiParagrafo();
}

// A run of text: its line breaks and tabs as the format's own, the rest as it stands.
void PercorsoDocumento::corsa(const QString& t, const QTextCharFormat& f) {
    apriCorsa(f);
    QString pezzo;
    const auto scriviPezzo = [&] {
        if (pezzo.isEmpty()) return;
        if (std::exchange(dopoImmagine, false) && !pezzo.front().isSpace())
            pezzo.prepend(spazioNullo);
        dopoParola = !pezzo.back().isSpace();
        formatoParola = f;
        testo(pezzo);
        pezzo.clear();
    };
    // Character by character: a pair of surrogates is one.
    for (char32_t c : soloXml(t).toUcs4()) {
        if (separaRighe(c)) {
            scriviPezzo();
            aCapo();
            dopoImmagine = dopoParola = false;
        } else if (c == u'\t') {
            scriviPezzo();
            tabulazione();
            dopoImmagine = dopoParola = false;
        } else if (c != QChar::ObjectReplacementCharacter) {
            pezzo += QString::fromUcs4(&c, 1);
        }
    }
    scriviPezzo();
    chiudiCorsa();
}

void PercorsoDocumento::tabella(QTextTable* t, int larghezza) {
    const std::vector<TabellaScritta> p = pezzi(t, larghezza);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i > 0) paragrafoVuoto(true); // two tables that touch are read as one
        scrivi(p[i]);
    }
}

void PercorsoDocumento::scrivi(const TabellaScritta& t) {
    apriTabella(t);
    const bool esterna = tabelleAperte++ == 0;
    for (std::size_t r = 0; r < t.righe.size(); ++r) {
        if (esterna) rigaLegata = r + 1 < t.righe.size();
        apriRiga();
        for (const CellaScritta& c : t.righe[r])
            cella(c);
        chiudiRiga();
    }
    if (--tabelleAperte == 0) rigaLegata = false;
    chiudiTabella();
}

std::vector<TabellaScritta> PercorsoDocumento::pezzi(QTextTable* t, int larghezza) const {
    const std::vector<int> w = colonne(t, larghezza);
    std::vector<int> inizi = inizioParti(t);
    inizi.push_back(t->rows());
    std::vector<TabellaScritta> p;
    const auto aggiungi = [&p](std::vector<std::vector<CellaScritta>> righe) {
        for (auto& r : righe)
            p.back().righe.push_back(std::move(r));
    };
    for (std::size_t i = 0; i + 1 < inizi.size(); ++i) {
        const int a = inizi[i], b = inizi[i + 1];
        // The rows of a picture over several rows of the part.
        std::optional<std::pair<int, int>> unite;
        for (int r = a; r < b && !unite; ++r)
            for (int k = 0; k < t->columns() && !unite; ++k)
                if (const QTextTableCell c = t->cellAt(r, k);
                    c.row() == r && c.column() == k && c.rowSpan() > 1 && conImmagine(c))
                    unite = std::pair{r, std::min(b, r + c.rowSpan())};
        if (p.empty() || (unite && !p.back().righe.empty())) p.push_back({t->format(), w, {}});
        if (!unite) {
            aggiungi(righe(t, w, a, b));
            continue;
        }
        aggiungi(righe(t, w, a, unite->first));
        p.back().righe.push_back(rigaUnita(t, w, unite->first, unite->second));
        aggiungi(righe(t, w, unite->second, b));
    }
    return p;
}

// The rows r0 to r1 (excluded) as a grid of their own: a cell reaching
// beyond them is cut at their edge.
std::vector<std::vector<CellaScritta>>
PercorsoDocumento::righe(QTextTable* t, const std::vector<int>& w, int r0, int r1) const {
    std::vector<std::vector<CellaScritta>> out;
    for (int r = r0; r < r1; ++r) {
        std::vector<CellaScritta> riga;
        for (int k = 0; k < t->columns();) {
            const QTextTableCell cell = t->cellAt(r, k);
            const int prima = std::max(cell.row(), r0);
            CellaScritta c;
            c.colonna = k;
            c.colonne = cell.column() + cell.columnSpan() - k;
            c.righe = std::min(cell.row() + cell.rowSpan(), r1) - prima;
            c.seguito = r > prima;
            c.larghezza = somma(w, k, k + c.colonne);
            c.formato = cell.format().toTableCellFormat();
            c.sorgenti = {cell};
            k += c.colonne;
            riga.push_back(std::move(c));
        }
        out.push_back(std::move(riga));
    }
    return out;
}

// The rows r0 to r1 (excluded) as one: a cell over all of them as it is,
// in each other column the cells that begin there one under the other.
std::vector<CellaScritta> PercorsoDocumento::rigaUnita(QTextTable* t, const std::vector<int>& w,
                                                       int r0, int r1) const {
    std::vector<CellaScritta> riga;
    for (int k = 0; k < t->columns();) {
        const QTextTableCell cell = t->cellAt(r0, k);
        CellaScritta c;
        c.colonna = k;
        if (cell.row() <= r0 && cell.row() + cell.rowSpan() >= r1) {
            c.colonne = cell.column() + cell.columnSpan() - k;
            c.formato = cell.format().toTableCellFormat();
            c.sorgenti = {cell};
        } else {
            c.impilata = true;
            for (int r = r0; r < r1; ++r)
                if (const QTextTableCell s = t->cellAt(r, k);
                    s.column() == k && (c.sorgenti.empty() || c.sorgenti.back() != s))
                    c.sorgenti.push_back(s);
        }
        c.larghezza = somma(w, k, k + c.colonne);
        k += c.colonne;
        riga.push_back(std::move(c));
    }
    return riga;
}

namespace {

// The walk without markup: at each paragraph, the words wider than the room
// the page gives it.
class RicercaParole : public PercorsoDocumento {
public:
    explicit RicercaParole(const QTextDocument& doc) : PercorsoDocumento(doc) { percorri(); }
    std::vector<std::pair<int, int>> trovate;

private:
    void apriParagrafo(const QTextBlock& b, bool) override;
    void chiudiParagrafo() override {}
    void paragrafoVuoto(bool) override {}
    void apriCorsa(const QTextCharFormat&) override {}
    void testo(const QString&) override {}
    void aCapo() override {}
    void tabulazione() override {}
    void chiudiCorsa() override {}
    void immagine(std::size_t, const QTextImageFormat&, QSizeF) override {}
    void apriCollegamento(const QString&) override {}
    void chiudiCollegamento() override {}
    void apriTabella(const TabellaScritta&) override {}
    void chiudiTabella() override {}
    void apriRiga() override {}
    void chiudiRiga() override {}
    void cella(const CellaScritta& c) override {
        if (!c.seguito) contenuto(c);
    }
};

void RicercaParole::apriParagrafo(const QTextBlock& b, bool) {
    std::vector<std::pair<int, int>> pezzi; // of the word being read, one a format
    int larghezza = 0;
    const auto chiudi = [&] {
        if (larghezza > spazio())
            for (const auto& p : pezzi)
                if (p.second > p.first) trovate.push_back(p);
        pezzi.clear();
        larghezza = 0;
    };
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (fr.charFormat().isImageFormat()) {
            chiudi();
            continue;
        }
        const int carattere = larghezzaCarattere(fr.charFormat());
        const QString t = fr.text();
        bool aperto = false; // a piece of this fragment is open
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c.isSpace() || separaRighe(c.unicode()) || c == QChar::ObjectReplacementCharacter) {
                chiudi();
                aperto = false;
                continue;
            }
            const int posizione = fr.position() + int(i);
            if (!aperto) pezzi.emplace_back(posizione, posizione);
            aperto = true;
            pezzi.back().second = posizione + 1;
            if (!c.isLowSurrogate()) larghezza += carattere;
        }
    }
    chiudi();
}

} // namespace

std::vector<std::pair<int, int>> paroleTroppoLunghe(const QTextDocument& doc) {
    RicercaParole r(doc);
    std::vector<std::pair<int, int>> p = std::move(r.trovate);
    std::sort(p.begin(), p.end());
    return p;
}

} // namespace relazione
