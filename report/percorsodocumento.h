#pragma once
// A report document walked for a word-processor file (Word, OpenDocument):
// one walk and one set of measures for both, so that the two files lay the
// report out alike, on A4 with margins of 2 cm. The walk hands a format its
// paragraphs, runs of text, pictures and tables in order; the format writes
// each in its own markup.
//
// Tables come as a reader should keep them: each table stays on one page
// where it fits (every row but its last kept with the next, no row split).
// A picture whose cell spans rows (a map) makes those rows one row, the
// cells beside it (its legend) one under the other in one cell, so that no
// page can come between a picture and its legend; and a table of several
// such parts is written one table a part, each with the heading above it,
// so that a page that must break falls between the maps, or in the text
// typed in a heading, never inside a map.

#include <QBrush>
#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextTableCell>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QImage;
class QTextBlock;
class QTextDocument;
class QTextList;
class QTextTable;

namespace relazione {

// Units: the files measure in twips (1/1440 inch), the document in pixels of 1/96 inch.
inline constexpr int twipPerPixel = 15;
inline constexpr int twipPerPunto = 20;

// The page: A4, 2 cm margins.
inline constexpr int larghezzaPagina = 11906, altezzaPagina = 16838, marginePagina = 1134; // twips
inline constexpr int larghezzaTesto = larghezzaPagina - 2 * marginePagina;                 // twips
inline constexpr int altezzaTesto = altezzaPagina - 2 * marginePagina;                     // twips
inline constexpr int margineCella = 80; // twips, left and right of a cell's text
inline constexpr double puntiBase = 10; // pt, the body's text: the report's Arial "small"
inline const QString fontTesto = QStringLiteral("Arial");

// A cell as the files write it, at its place in its table's grid.
struct CellaScritta {
    int colonna = 0;      // its first column
    int colonne = 1;      // the columns it spans
    int righe = 1;        // the rows it spans
    bool seguito = false; // a row below the first of a cell over several rows
    int larghezza = 0;    // twips, its columns'
    QTextTableCellFormat formato;
    // Its content: a cell of the document, or the cells of several rows one
    // under the other (beside a picture over those rows), each paragraph on
    // its cell's colour, filling the cell to its borders.
    std::vector<QTextTableCell> sorgenti;
    bool impilata = false;
};

// A list as the window shows it: the mark before each item and where the
// items' text starts, for a format to write as a list of its own.
struct FormaElenco {
    bool numerato = false;
    QString simbolo;            // a bullet's mark
    QChar numeri;               // numbered: '1', 'a', 'A', 'i' or 'I'
    QString prefisso, suffisso; // around a number ("1.")
    int rientro = 0;            // twips, from the paragraph's left to the items' text
    // twips: a bullet's room before the text; a number is aligned to end this
    // far before the text, so that "100." leaves its item's text where "1." does
    int sporgenza = 0;
};

struct TabellaScritta {
    QTextTableFormat formato;
    std::vector<int> colonne; // twips
    // Every place of the grid: a cell, or the continuation of one above.
    std::vector<std::vector<CellaScritta>> righe;
    bool bordi() const;
};

// A picture of the document: its resource, else the file its name gives
// beside the document; a null image when neither can be read.
QImage leggiImmagine(const QTextDocument& doc, const QString& nome);

// The words wider than the room the page gives them (a long address in a
// narrow column), as the document's positions [first, last) of each of
// their pieces of one format, in order: the only ones a page may break.
std::vector<std::pair<int, int>> paroleTroppoLunghe(const QTextDocument& doc);

class PercorsoDocumento {
public:
    explicit PercorsoDocumento(const QTextDocument& doc) : doc(doc) {}
    virtual ~PercorsoDocumento() = default;
    PercorsoDocumento(const PercorsoDocumento&) = delete;
    PercorsoDocumento& operator=(const PercorsoDocumento&) = delete;

    // The pictures of the document, each once, in the order first met.
    struct Immagine {
        QString nome; // as the document names it
        QByteArray png;
    };
    const std::vector<Immagine>& immagini() const { return immagini_; }

protected:
    // Walks the whole document.
    void percorri();

    // --- What a format writes -------------------------------------------
    virtual void apriParagrafo(const QTextBlock& b, bool inCella) = 0;
    virtual void chiudiParagrafo() = 0;
    // An empty paragraph; minimo: a point high (after a table, where the
    // format wants a paragraph and the page wants no room taken).
    virtual void paragrafoVuoto(bool minimo) = 0;
    virtual void apriCorsa(const QTextCharFormat& f) = 0;
    virtual void testo(const QString& t) = 0; // no line break or tab in it
    virtual void aCapo() = 0;
    virtual void tabulazione() = 0;
    virtual void chiudiCorsa() = 0;
    // Picture number `indice` of immagini(), at its size in pixels.
    virtual void immagine(std::size_t indice, const QTextImageFormat& f, QSizeF px) = 0;
    // A link around the runs of its text: an address every export may carry.
    virtual void apriCollegamento(const QString& indirizzo) = 0;
    virtual void chiudiCollegamento() = 0;
    // The paragraphs of a list, one after the other, come between these; a
    // list may be met again after other paragraphs (an item of a list around
    // a list in it). A paragraph knows its list itself.
    virtual void apriElenco(const QTextList* l);
    virtual void chiudiElenco();
    virtual void apriTabella(const TabellaScritta& t) = 0;
    virtual void chiudiTabella() = 0;
    virtual void apriRiga() = 0;
    virtual void chiudiRiga() = 0;
    // A cell's markup around contenuto(c); a continuation's own.
    virtual void cella(const CellaScritta& c) = 0;

    // The content of a cell that is not a continuation, ending with a paragraph.
    void contenuto(const CellaScritta& c);
    // Whether the paragraph being written is in a row kept with the next.
    bool legata() const { return rigaLegata; }
    // A paragraph's colour: its own, else that of its cell where the cell is
    // one of several in one.
    QBrush sfondo(const QTextBlockFormat& f) const;

    FormaElenco forma(const QTextList* l) const;

    static double punti(const QTextCharFormat& f); // the text's size
    static bool grassetto(const QTextCharFormat& f);
    // twips, generous: a font wider than Arial in its place still keeps a short text on one line
    static int larghezzaCarattere(const QTextCharFormat& f);
    // twips, the width of the text being written: the page's, or a cell's
    int spazio() const { return larghezzaCorrente; }

    const QTextDocument& doc;

private:
    // The widths a piece of content asks for, twips.
    struct Misura {
        int naturale = 0; // on one line
        int parola = 0;   // its longest word
        int immagine = 0; // its widest picture or inner table
    };

    void contenuto(QTextFrame::iterator it, int larghezza);
    void paragrafo(const QTextBlock& b, bool inCella);
    void corsa(const QString& t, const QTextCharFormat& f);
    void tabella(QTextTable* t, int larghezza);
    void scrivi(const TabellaScritta& t);

    // The pieces a table is written as, and the rows of a stretch of it.
    std::vector<TabellaScritta> pezzi(QTextTable* t, int larghezza) const;
    std::vector<std::vector<CellaScritta>> righe(QTextTable* t, const std::vector<int>& w, int r0,
                                                 int r1) const;
    std::vector<CellaScritta> rigaUnita(QTextTable* t, const std::vector<int>& w, int r0,
                                        int r1) const;

    Misura misura(QTextFrame::iterator it) const;
    Misura misura(const QTextBlock& b) const;
    Misura misura(QTextTable* t) const;
    std::vector<Misura> misure(QTextTable* t) const;
    std::vector<int> colonne(QTextTable* t, int larghezza) const;
    static std::vector<int> adatta(const std::vector<Misura>& col, int larghezza);
    static std::optional<int> livello(const std::vector<int>& larghezze,
                                      const std::vector<int>& pavimenti, int larghezza);
    static void inProporzione(std::vector<int>& w, int larghezza);

    // px, within the page and within spazio (twips)
    QSizeF dimensione(const QTextImageFormat& f, int spazio) const;
    std::size_t registra(const QTextImageFormat& f);

    std::vector<Immagine> immagini_;
    std::map<QString, std::size_t> perNome;
    // A table stays on one page where it fits: every row but its last is
    // kept with the next. A table in a cell goes with its cell's row.
    int tabelleAperte = 0;
    bool rigaLegata = false;
    QBrush sfondoCella; // of the cell being written, one of several in one
    // A reader finds no place to end a line between a picture and a word
    // that touches it, and tears the word: a zero-width space gives it one.
    bool dopoImmagine = false;     // the last thing written is a picture
    bool dopoParola = false;       // the last thing written is a letter of a word
    QTextCharFormat formatoParola; // that word's
    int larghezzaCorrente =
        larghezzaTesto; // twips, the width of what is being written: a cell's text
};

} // namespace relazione
