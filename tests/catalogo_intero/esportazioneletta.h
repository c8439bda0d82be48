#pragma once
// An export of a report read back from its XML as a word processor reads
// it: the tables of the Word document and of the OpenDocument text, each
// place of their grid with its paragraphs, colours, padding and pictures;
// and the cells of the window's tables, to hold them against.

#include "report/frmhtmreport.h"
#include "tests/report/pacchetto.h"

#include <QDir>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace letto {

// A place of a table's grid as read back.
struct Cella {
    QStringList paragrafi;           // their texts, a line break as '\n'
    QStringList sfondiParagrafi;     // each paragraph's colour, "#rrggbb" or empty
    QStringList immagini;            // the pictures' names
    QList<double> larghezzeImmagini; // twips, each picture as drawn
    QString sfondo;                  // the cell's colour, "#rrggbb" or empty
    double imbottitura = -1;         // pt, the lesser of left and right
    int colonne = 1;                 // the columns it spans
    int posti = 1;                   // the places it takes in its row as written
    bool coperta = false;            // covered by a cell to its left or above
};
struct Riga {
    QList<Cella> celle;
    bool indivisibile = false; // the reader may not split it
    bool legata = false;       // kept with the next row (Word: every paragraph keepNext)
};
struct Tabella {
    QList<double> colonne; // widths, any unit
    bool intera = false;   // the reader keeps it on one page (OpenDocument)
    QList<Riga> righe;
    int larghezza(const Riga& r) const {
        return std::accumulate(r.celle.begin(), r.celle.end(), 0,
                               [](int s, const Cella& c) { return s + c.posti; });
    }
    // The cell holding a paragraph, and its row; nullptr if none.
    std::pair<const Riga*, const Cella*> con(const QString& paragrafo) const {
        for (const Riga& r : righe)
            for (const Cella& c : r.celle)
                if (c.paragrafi.contains(paragrafo)) return {&r, &c};
        return {nullptr, nullptr};
    }
};
struct Letto {
    QList<Tabella> tabelle; // the outermost, in order
    QString errore;         // the XML is not well-formed
};

inline double punti(QStringView lunghezza) {
    return lunghezza.endsWith(u"pt") ? lunghezza.chopped(2).toDouble() : -1;
}

// "#rrggbb", as either file writes it ("RRGGBB" in Word); empty for none.
inline QString colore(QStringView c) {
    if (c.isEmpty() || c == u"auto") return {};
    return (c.startsWith(u'#') ? QString() : QStringLiteral("#")) + c.toString().toLower();
}

// content.xml: the automatic styles' properties by name, then the tables.
inline Letto leggiOdt(const QByteArray& xml) {
    Letto l;
    std::map<QString, std::map<QString, QString>> stili;
    QXmlStreamReader r(xml);
    QString stile;
    QList<Tabella*> aperte;
    Cella* cella = nullptr;
    QString* paragrafo = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        const auto n = r.qualifiedName();
        const auto a = r.attributes();
        if (r.isStartElement()) {
            if (n == u"style:style") {
                stile = a.value("style:name").toString();
            } else if (n.endsWith(u"-properties") && !stile.isEmpty()) {
                for (const auto& x : a)
                    stili[stile][x.qualifiedName().toString()] = x.value().toString();
            } else if (n == u"table:table") {
                if (aperte.isEmpty()) {
                    l.tabelle.append(Tabella());
                    aperte << &l.tabelle.last();
                } else {
                    aperte << nullptr; // a table in a cell: its text goes with the cell
                }
                if (aperte.last())
                    aperte.last()->intera = stili[a.value("table:style-name").toString()]
                                                 ["style:may-break-between-rows"] == u"false";
            } else if (n == u"table:table-column" && aperte.size() == 1) {
                aperte.last()->colonne
                    << punti(stili[a.value("table:style-name").toString()]["style:column-width"]);
            } else if (n == u"table:table-row" && aperte.size() == 1) {
                Riga riga;
                riga.indivisibile =
                    stili[a.value("table:style-name").toString()]["fo:keep-together"] == u"always";
                aperte.last()->righe << riga;
            } else if ((n == u"table:table-cell" || n == u"table:covered-table-cell") &&
                       aperte.size() == 1) {
                Cella c;
                c.coperta = n == u"table:covered-table-cell";
                c.colonne = std::max(1, a.value("table:number-columns-spanned").toInt());
                auto& p = stili[a.value("table:style-name").toString()];
                c.sfondo = colore(p["fo:background-color"]);
                c.imbottitura = std::min(punti(p["fo:padding-left"]), punti(p["fo:padding-right"]));
                aperte.last()->righe.last().celle << c;
                cella = &aperte.last()->righe.last().celle.last();
            } else if ((n == u"text:p" || n == u"text:h") && cella) {
                cella->paragrafi << QString();
                cella->sfondiParagrafi
                    << colore(stili[a.value("text:style-name").toString()]["fo:background-color"]);
                paragrafo = &cella->paragrafi.last();
            } else if (n == u"text:s" && paragrafo) {
                *paragrafo += QString(std::max(1, a.value("text:c").toInt()), u' ');
            } else if (n == u"text:tab" && paragrafo) {
                *paragrafo += u'\t';
            } else if (n == u"text:line-break" && paragrafo) {
                *paragrafo += u'\n';
            } else if (n == u"draw:frame" && cella) {
                cella->immagini << a.value("draw:name").toString();
                cella->larghezzeImmagini << punti(a.value("svg:width")) * 20;
            }
        } else if (r.isCharacters() && paragrafo) {
            *paragrafo += r.text();
        } else if (r.isEndElement()) {
            if (n == u"style:style")
                stile.clear();
            else if (n == u"text:p" || n == u"text:h")
                paragrafo = nullptr;
            else if ((n == u"table:table-cell" || n == u"table:covered-table-cell") &&
                     aperte.size() == 1)
                cella = nullptr;
            else if (n == u"table:table")
                aperte.removeLast();
        }
    }
    if (r.hasError()) l.errore = r.errorString();
    return l;
}

// word/document.xml: the tables, a continued cell as covered.
inline Letto leggiDocx(const QByteArray& xml) {
    Letto l;
    QXmlStreamReader r(xml);
    QStringList aperti; // the elements open, the innermost last
    int profondita = 0;
    Cella* cella = nullptr;
    QString* paragrafo = nullptr;
    bool tenuto = false, tuttiTenuti = true;
    while (!r.atEnd()) {
        r.readNext();
        const QString n = r.qualifiedName().toString();
        const auto a = r.attributes();
        Tabella* t = profondita == 1 ? &l.tabelle.last() : nullptr;
        const QString sopra = aperti.isEmpty() ? QString() : aperti.last();
        if (r.isStartElement()) {
            aperti << n;
            if (n == u"w:tbl") {
                if (profondita++ == 0) l.tabelle.append(Tabella());
            } else if (n == u"w:gridCol" && t) {
                t->colonne << a.value("w:w").toDouble();
            } else if (n == u"w:tr" && t) {
                t->righe << Riga();
                tuttiTenuti = true;
            } else if (n == u"w:cantSplit" && t) {
                t->righe.last().indivisibile = true;
            } else if (n == u"w:tc" && t) {
                t->righe.last().celle << Cella();
                cella = &t->righe.last().celle.last();
            } else if (!cella) {
                continue;
            } else if (n == u"w:gridSpan" && sopra == u"w:tcPr") {
                cella->colonne = cella->posti = a.value("w:val").toInt();
            } else if (n == u"w:vMerge" && sopra == u"w:tcPr") {
                cella->coperta = a.value("w:val") != u"restart";
            } else if (n == u"w:shd" && sopra == u"w:tcPr") {
                cella->sfondo = colore(a.value("w:fill"));
            } else if (n == u"w:shd" && sopra == u"w:pPr") {
                cella->sfondiParagrafi.last() = colore(a.value("w:fill"));
            } else if ((n == u"w:left" || n == u"w:right") && sopra == u"w:tcMar") {
                const double pt = a.value("w:w").toDouble() / 20;
                cella->imbottitura = cella->imbottitura < 0 ? pt : std::min(pt, cella->imbottitura);
            } else if (n == u"w:p") {
                cella->paragrafi << QString();
                cella->sfondiParagrafi << QString();
                paragrafo = &cella->paragrafi.last();
                tenuto = false;
            } else if (n == u"w:keepNext" && sopra == u"w:pPr") {
                tenuto = true;
            } else if (n == u"w:t" && paragrafo) {
                *paragrafo += r.readElementText();
                aperti.removeLast();
            } else if (n == u"w:br" && paragrafo) {
                *paragrafo += u'\n';
            } else if (n == u"w:tab" && paragrafo) {
                *paragrafo += u'\t';
            } else if (n == u"wp:extent") {
                cella->larghezzeImmagini << a.value("cx").toDouble() / 635; // EMU
            } else if (n == u"wp:docPr") {
                cella->immagini << a.value("name").toString();
            }
        } else if (r.isEndElement()) {
            aperti.removeLast();
            if (n == u"w:p" && paragrafo) {
                paragrafo = nullptr;
                tuttiTenuti = tuttiTenuti && tenuto;
            } else if (n == u"w:tc" && t) {
                cella = nullptr;
            } else if (n == u"w:tr" && t) {
                t->righe.last().legata = tuttiTenuti;
            } else if (n == u"w:tbl") {
                --profondita;
            }
        }
    }
    if (r.hasError()) l.errore = r.errorString();
    // A cell without margins of its own has the table's, 4 pt.
    for (Tabella& t : l.tabelle)
        for (Riga& riga : t.righe)
            for (Cella& c : riga.celle)
                if (c.imbottitura < 0) c.imbottitura = 4;
    return l;
}

// Whether the paragraphs hold these texts one after the other.
inline bool inSequenza(const QStringList& tutti, const QStringList& cercati) {
    for (qsizetype i = 0; i + cercati.size() <= tutti.size(); ++i)
        if (tutti.mid(i, cercati.size()) == cercati) return true;
    return false;
}

// A paragraph of the window as the files write it: the picture's mark is
// the picture, a line separator a line break.
inline QString comeScritto(QString t) {
    t.remove(QChar::ObjectReplacementCharacter);
    t.replace(QChar::LineSeparator, u'\n');
    return t;
}

// Every cell of the window's tables, in the order of the tables, their
// rows and their columns.
template <class F> void perOgniCella(const QTextDocument& doc, F&& f) {
    for (QTextFrame* fr : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(fr))
            for (int r = 0; r < t->rows(); ++r)
                for (int k = 0; k < t->columns(); ++k) {
                    const QTextTableCell c = t->cellAt(r, k);
                    if (c.row() == r && c.column() == k) f(c);
                }
}

// The paragraphs of every cell of the window's tables (perOgniCella).
inline QList<QStringList> celleFinestra(const QTextDocument& doc) {
    QList<QStringList> celle;
    perOgniCella(doc, [&celle](const QTextTableCell& c) {
        QStringList p;
        for (auto it = c.begin(); !it.atEnd(); ++it)
            p << comeScritto(it.currentBlock().text());
        celle << p;
    });
    return celle;
}

// A cell of a file as written, with the width of the columns it spans.
struct CellaPosta {
    const Cella* cella = nullptr;
    double larghezza = 0; // the file's unit
};

// The window's cells each paired with the file's cell that holds it whole,
// in order (the cells beside a map may share one), and no row wider or
// narrower than its table; an empty list and what is wrong otherwise.
inline QList<CellaPosta> abbina(const Letto& file, const QList<QStringList>& finestra,
                                QString* errore) {
    *errore = file.errore;
    if (!errore->isEmpty()) return {};
    QList<CellaPosta> scritte;
    for (const Tabella& t : file.tabelle)
        for (int i = 0; i < t.righe.size(); ++i) {
            if (t.larghezza(t.righe[i]) != t.colonne.size()) {
                *errore = QStringLiteral("row %1 of a table of %2 columns spans %3")
                              .arg(i)
                              .arg(t.colonne.size())
                              .arg(t.larghezza(t.righe[i]));
                return {};
            }
            int posto = 0;
            for (const Cella& c : t.righe[i].celle) {
                const auto da = t.colonne.begin() + posto;
                if (!c.coperta) scritte << CellaPosta{&c, std::accumulate(da, da + c.colonne, 0.0)};
                posto += c.posti;
            }
        }
    QList<CellaPosta> abbinate;
    qsizetype i = 0, j = 0; // the file's cell, and its paragraph
    for (const QStringList& attesi : finestra) {
        if (i < scritte.size() && j == scritte[i].cella->paragrafi.size()) ++i, j = 0;
        if (i == scritte.size() || scritte[i].cella->paragrafi.mid(j, attesi.size()) != attesi) {
            *errore =
                QStringLiteral("the window's cell [%1] is not whole in the file's cell [%2]")
                    .arg(attesi.join(" | "),
                         i < scritte.size() ? scritte[i].cella->paragrafi.join(" | ") : QString());
            return {};
        }
        abbinate << scritte[i];
        j += attesi.size();
    }
    if (i + 1 != scritte.size() || j != scritte[i].cella->paragrafi.size()) {
        *errore = QStringLiteral("the file has cells the window has not");
        return {};
    }
    return abbinate;
}

// What is wrong with the cells of a file against the window's (abbina).
inline QString celleAConfronto(const Letto& file, const QList<QStringList>& finestra) {
    QString errore;
    abbina(file, finestra, &errore);
    return errore;
}

// "Salva" of the report window, the dialog answered with the file and the
// type: the package's entries (none for a page).
inline std::map<QString, QByteArray> esportaCome(frmHTMReport* f, const QString& percorso,
                                                 relazione::TipoEsportazione tipo) {
    frmHTMReport::dialogoSalva = [&](QWidget*, const QString&, const QStringList&,
                                     relazione::TipoEsportazione) {
        return frmHTMReport::SceltaFile{percorso, tipo};
    };
    f->cmdSalva->click();
    frmHTMReport::dialogoSalva = nullptr;
    return pacchetto::voci(percorso);
}

} // namespace letto
