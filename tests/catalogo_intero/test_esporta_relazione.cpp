// The Word document and the OpenDocument text of a report, read back from
// their XML as a word processor reads them: every paragraph of every cell,
// typed or the report's own, inside the cell it belongs to and in its
// order, every row as wide as its table; the tables of the OpenDocument
// text in the Word file's proportions, its header cells shaded and every
// cell padded; each map's picture and legend in one row that cannot split,
// its heading kept with it, whatever was typed in the maps' table; and one
// font named by the Word file, the OpenDocument text and the HTML page. One
// report of each category.

#include "tests/catalogo_intero/registro.h"
#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"
#include "tests/report/pacchetto.h"

#include "app/frminput.h"
#include "core/categorie.h"
#include "core/esiti.h"
#include "report/frmhtmreport.h"

#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>
#include <QXmlStreamReader>
#include <numeric>

using relazione::TipoEsportazione;

namespace {

// A place of a table's grid as read back.
struct Cella {
    QStringList paragrafi;       // their texts, a line break as '\n'
    QStringList sfondiParagrafi; // each paragraph's colour, "#rrggbb" or empty
    QStringList immagini;        // the pictures' names
    QString sfondo;              // the cell's colour, "#rrggbb" or empty
    double imbottitura = -1;     // pt, the lesser of left and right
    int colonne = 1;             // the columns it spans
    int posti = 1;               // the places it takes in its row as written
    bool coperta = false;        // covered by a cell to its left or above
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

double punti(QStringView lunghezza) {
    return lunghezza.endsWith(u"pt") ? lunghezza.chopped(2).toDouble() : -1;
}

// "#rrggbb", as either file writes it ("RRGGBB" in Word); empty for none.
QString colore(QStringView c) {
    if (c.isEmpty() || c == u"auto") return {};
    return (c.startsWith(u'#') ? QString() : QStringLiteral("#")) + c.toString().toLower();
}

// content.xml: the automatic styles' properties by name, then the tables.
Letto leggiOdt(const QByteArray& xml) {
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
Letto leggiDocx(const QByteArray& xml) {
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
bool inSequenza(const QStringList& tutti, const QStringList& cercati) {
    for (qsizetype i = 0; i + cercati.size() <= tutti.size(); ++i)
        if (tutti.mid(i, cercati.size()) == cercati) return true;
    return false;
}

// A paragraph of the window as the files write it: the picture's mark is
// the picture, a line separator a line break.
QString comeScritto(QString t) {
    t.remove(QChar::ObjectReplacementCharacter);
    t.replace(QChar::LineSeparator, u'\n');
    return t;
}

// The paragraphs of every cell of the window's tables, in the order of the
// tables, their rows and their columns.
QList<QStringList> celleFinestra(const QTextDocument& doc) {
    QList<QStringList> celle;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            for (int r = 0; r < t->rows(); ++r)
                for (int k = 0; k < t->columns(); ++k) {
                    const QTextTableCell c = t->cellAt(r, k);
                    if (c.row() != r || c.column() != k) continue;
                    QStringList p;
                    for (auto it = c.begin(); !it.atEnd(); ++it)
                        p << comeScritto(it.currentBlock().text());
                    celle << p;
                }
    return celle;
}

// What is wrong with the cells of a file against the window's: each cell of
// the window must stand whole in one cell of the file, in order (the
// cells beside a map may share one), and no row be wider or narrower than
// its table.
QString celleAConfronto(const Letto& file, const QList<QStringList>& finestra) {
    if (!file.errore.isEmpty()) return file.errore;
    QList<const Cella*> scritte;
    for (const Tabella& t : file.tabelle)
        for (int i = 0; i < t.righe.size(); ++i) {
            if (t.larghezza(t.righe[i]) != t.colonne.size())
                return QStringLiteral("row %1 of a table of %2 columns spans %3")
                    .arg(i)
                    .arg(t.colonne.size())
                    .arg(t.larghezza(t.righe[i]));
            for (const Cella& c : t.righe[i].celle)
                if (!c.coperta) scritte << &c;
        }
    qsizetype i = 0, j = 0; // the file's cell, and its paragraph
    for (const QStringList& attesi : finestra) {
        if (i < scritte.size() && j == scritte[i]->paragrafi.size()) ++i, j = 0;
        if (i == scritte.size() || scritte[i]->paragrafi.mid(j, attesi.size()) != attesi)
            return QStringLiteral("the window's cell [%1] is not whole in the file's cell [%2]")
                .arg(attesi.join(" | "),
                     i < scritte.size() ? scritte[i]->paragrafi.join(" | ") : QString());
        j += attesi.size();
    }
    if (i + 1 != scritte.size() || j != scritte[i]->paragrafi.size())
        return QStringLiteral("the file has cells the window has not");
    return {};
}

// Where the user types, in the report window's document.
enum class Dove {
    titoloMappa,      // at the end of the heading "Temperatura", in the maps' table
    strato,           // at the end of "1 - Muratura", in the layers' table
    ultimaCella,      // in the last cell of the last table
    ultimaCellaMappe, // in the last cell of the maps' table, below the flux legend
};

QTextCursor cursore(QTextDocument& doc, Dove dove) {
    const auto fineDi = [&doc](const QString& testo) {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.text() == testo) {
                QTextCursor c(b);
                c.movePosition(QTextCursor::EndOfBlock);
                return c;
            }
        return QTextCursor();
    };
    QList<QTextTable*> tabelle;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) tabelle << t;
    switch (dove) {
    case Dove::titoloMappa:
        return fineDi(QStringLiteral("Temperatura"));
    case Dove::strato:
        return fineDi(QStringLiteral("1 - Muratura"));
    case Dove::ultimaCella:
        return tabelle.last()
            ->cellAt(tabelle.last()->rows() - 1, tabelle.last()->columns() - 1)
            .lastCursorPosition();
    case Dove::ultimaCellaMappe:
        for (QTextTable* t : tabelle)
            if (t->rows() > esiti::righeLegenda)
                return t->cellAt(t->rows() - 1, t->columns() - 1).lastCursorPosition();
    }
    return {};
}

// A legend as the window shows it: its title and its steps.
QStringList legenda(const QTextDocument& doc, const QString& titolo) {
    QStringList t;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text() == titolo)
            for (int i = 0; i <= esiti::righeLegenda && b.isValid(); ++i, b = b.next())
                t << b.text();
    return t;
}

// What is wrong with where a map stands in a file: its picture and its
// whole legend must share one row that the reader cannot split, in a table
// of its own that starts with the heading over it, kept with that row.
QString mappaIntera(const Letto& file, const QString& immagine, const QString& titolo,
                    const QStringList& passi, bool word) {
    for (const Tabella& t : file.tabelle)
        for (qsizetype i = 0; i < t.righe.size(); ++i) {
            const Riga& r = t.righe[i];
            QStringList testi, immagini;
            for (const Cella& c : r.celle) {
                testi << c.paragrafi;
                immagini << c.immagini;
            }
            if (!immagini.contains(immagine)) continue;
            if (!inSequenza(testi, passi)) return immagine + ": its legend is not in its row";
            if (!r.indivisibile) return immagine + ": its row may split";
            if (i == 0 || !t.righe[0].celle.first().paragrafi.contains(titolo))
                return immagine + ": its heading is not above it in its table";
            // Word keeps rows together by their paragraphs, OpenDocument by the table.
            for (qsizetype k = 0; k < i; ++k)
                if (word ? !t.righe[k].legata : !t.intera)
                    return immagine + ": a page may come between it and its heading";
            return {};
        }
    return immagine + ": not found";
}

} // namespace

Q_DECLARE_METATYPE(Dove)

class TestEsportaRelazione : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base;   // the report windows' folders
    QTemporaryDir uscita; // the exports
    QMdiSubWindow* finestra = nullptr;

    frmHTMReport* relazione() const {
        return finestra ? qobject_cast<frmHTMReport*>(finestra->widget()) : nullptr;
    }
    // "Salva" of the report window in the given type: the file's package.
    std::map<QString, QByteArray> esporta(const QString& nome, TipoEsportazione tipo) {
        const QString percorso = QDir(uscita.path()).filePath(nome);
        frmHTMReport::dialogoSalva = [&](QWidget*, const QString&, const QStringList&,
                                         TipoEsportazione) {
            return frmHTMReport::SceltaFile{percorso, tipo};
        };
        relazione()->cmdSalva->click();
        frmHTMReport::dialogoSalva = nullptr;
        return pacchetto::voci(percorso);
    }
    Letto odt(const QString& nome) {
        const auto voci = esporta(nome + ".odt", TipoEsportazione::odt);
        return leggiOdt(voci.count("content.xml") ? voci.at("content.xml") : QByteArray());
    }
    Letto docx(const QString& nome) {
        const auto voci = esporta(nome + ".docx", TipoEsportazione::docx);
        return leggiDocx(voci.count("word/document.xml") ? voci.at("word/document.xml")
                                                         : QByteArray());
    }
    // Keys that type a text, letter by letter, accents and symbols too.
    void scrivi(const QString& testo) {
        for (const QChar c : testo) {
            QKeyEvent premuto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent lasciato(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(relazione()->HTMrep, &premuto);
            QApplication::sendEvent(relazione()->HTMrep, &lasciato);
        }
    }
    // Return and a line, for each line; an empty line is a Return alone.
    void digita(const QStringList& righe) {
        for (const QString& r : righe) {
            QTest::keyClick(relazione()->HTMrep, Qt::Key_Return);
            scrivi(r);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        if (frmHTMReport* f = relazione()) {
            f->chiudiSenzaChiedere();
            finestra->close();
        }
        finestra = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lines typed in a cell, at its end: each is a paragraph of that cell in
    // both files, in order, and the cells of its row keep their columns.
    void typedLinesStayInTheirCell_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<Dove>("dove");
        QTest::addColumn<bool>("aCapo"); // a Return before the first line
        QTest::addColumn<QStringList>("righe");
        const QStringList due{"Commento A1: mappa delle temperature.",
                              "Commento A2: seconda riga."};
        QStringList ventidue;
        for (int i = 1; i <= 22; ++i)
            ventidue << QStringLiteral("Commento A%1: riga.").arg(i);
        QTest::newRow("maps' heading, one line")
            << int(categoria::GF) << 9 << Dove::titoloMappa << true << due.mid(0, 1);
        QTest::newRow("maps' heading, two lines")
            << int(categoria::GF) << 9 << Dove::titoloMappa << true << due;
        QTest::newRow("maps' heading, 22 lines")
            << int(categoria::GF) << 9 << Dove::titoloMappa << true << ventidue;
        // Qt's editor takes Return on an empty line first as the end of its format.
        QTest::newRow("maps' heading, an empty line")
            << int(categoria::C) << 1 << Dove::titoloMappa << true
            << QStringList{"", "", "Dopo una riga vuota, già verificato – λ ≤ 0,04 W/mK"};
        QTest::newRow("layer") << int(categoria::C) << 1 << Dove::strato << true
                               << QStringList{"Mattone pieno", "posato a una testa"};
        QTest::newRow("last cell") << int(categoria::C) << 1 << Dove::ultimaCella << false
                                   << QStringList{"Psi  esterno,  con   spazi doppi"};
        QTest::newRow("last cell of the maps' table")
            << int(categoria::W) << 1 << Dove::ultimaCellaMappe << false
            << QStringList{"Sotto la legenda"};
    }
    void typedLinesStayInTheirCell() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(Dove, dove);
        QFETCH(bool, aCapo);
        QFETCH(QStringList, righe);
        finestra = relazioneDellaVariante(p, k, v);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        const QTextCursor c = cursore(*testo->document(), dove);
        QVERIFY(!c.isNull());
        testo->setTextCursor(c);
        const QString primo = comeScritto(c.block().text());
        // The paragraphs the cell should hold from where the cursor was.
        QStringList scritti = aCapo ? QStringList{primo} + righe : righe;
        if (!aCapo) scritti.first().prepend(primo);
        if (aCapo) {
            digita(righe);
        } else {
            scrivi(righe.first());
            digita(righe.mid(1));
        }
        // The window's cell as the user sees it now.
        const QTextTable* t = c.currentTable();
        QVERIFY(t);
        const QTextTableCell cella = t->cellAt(testo->textCursor());
        QStringList attesa;
        for (auto it = cella.begin(); !it.atEnd(); ++it)
            attesa << comeScritto(it.currentBlock().text());
        for (const QString& r : scritti)
            QVERIFY2(attesa.contains(r), qPrintable(r));
        // The rest of its row, each cell in its column.
        QList<QStringList> riga;
        for (int kk = 0; kk < t->columns(); ++kk)
            if (const QTextTableCell x = t->cellAt(cella.row(), kk); x.column() == kk) {
                QStringList pp;
                for (auto it = x.begin(); !it.atEnd(); ++it)
                    pp << comeScritto(it.currentBlock().text());
                riga << pp;
            }
        const QList<QStringList> finestraCelle = celleFinestra(*testo->document());
        for (const auto& [formato, letto] :
             {std::pair{"OpenDocument", odt("celle")}, {"Word", docx("celle")}}) {
            const QString e = celleAConfronto(letto, finestraCelle);
            QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(formato, e)));
            // The typed cell, whole, with the report's own paragraphs.
            const Tabella* tabella = nullptr;
            const Riga* rigaScritta = nullptr;
            const Cella* scritta = nullptr;
            for (const Tabella& x : letto.tabelle)
                if (const auto [r, c] = x.con(scritti.last()); c)
                    tabella = &x, rigaScritta = r, scritta = c;
            QVERIFY2(scritta, formato);
            const qsizetype inizio = scritta->paragrafi.indexOf(attesa.first());
            QCOMPARE(scritta->paragrafi.mid(inizio, attesa.size()), attesa);
            // Outside a map's rows, the file's row is the window's, column by column.
            if (dove == Dove::titoloMappa || dove == Dove::ultimaCellaMappe) continue;
            QList<QStringList> scritte;
            for (const Cella& x : rigaScritta->celle)
                if (!x.coperta) scritte << x.paragrafi;
            QCOMPARE(scritte, riga);
            QCOMPARE(tabella->larghezza(*rigaScritta), int(tabella->colonne.size()));
        }
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // The OpenDocument text of a report of each category has the Word
    // file's tables: their columns in the same proportions, the same cells
    // shaded in the same colours, every cell padded so that no value
    // touches its unit (but the cell of a legend, whose colours fill it),
    // every cell of the window whole in one of theirs.
    void tablesAsInTheWordFile_data() {
        registro::righeVarianti({{categoria::C, {1}},
                                 {categoria::B, {1}},
                                 {categoria::P, {1}},
                                 {categoria::IW, {1}},
                                 {categoria::IF, {1}},
                                 {categoria::R, {1}},
                                 {categoria::W, {1}},
                                 {categoria::GF, {1, 9}}});
    }
    void tablesAsInTheWordFile() {
        QFETCH(int, k);
        QFETCH(int, v);
        // The roof with the catalogue's long names, which narrow the columns of text.
        finestra = relazioneDellaVariante(p, k, v, [k](FrmInput& dati) {
            if (k == categoria::R) nomiDelCatalogo(dati);
        });
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        const Letto word = docx("tabelle"), aperto = odt("tabelle");
        const QList<QStringList> celle = celleFinestra(*relazione()->HTMrep->document());
        for (const Letto* l : {&word, &aperto}) {
            const QString e = celleAConfronto(*l, celle);
            QVERIFY2(e.isEmpty(), qPrintable(e));
        }
        QCOMPARE(aperto.tabelle.size(), word.tabelle.size());
        int grigie = 0;
        for (qsizetype i = 0; i < word.tabelle.size(); ++i) {
            const Tabella &w = word.tabelle[i], &o = aperto.tabelle[i];
            QCOMPARE(o.colonne.size(), w.colonne.size());
            const double tw = std::accumulate(w.colonne.begin(), w.colonne.end(), 0.0),
                         to = std::accumulate(o.colonne.begin(), o.colonne.end(), 0.0);
            for (qsizetype c = 0; c < w.colonne.size(); ++c)
                QVERIFY2(std::abs(o.colonne[c] / to - w.colonne[c] / tw) < 0.02,
                         qPrintable(QStringLiteral("table %1, column %2: %3 against %4")
                                        .arg(i)
                                        .arg(c)
                                        .arg(o.colonne[c] / to)
                                        .arg(w.colonne[c] / tw)));
            QList<const Cella*> celleW, celleO;
            for (const Riga& r : w.righe)
                for (const Cella& c : r.celle)
                    if (!c.coperta) celleW << &c;
            for (const Riga& r : o.righe)
                for (const Cella& c : r.celle)
                    if (!c.coperta) celleO << &c;
            QCOMPARE(celleO.size(), celleW.size());
            for (qsizetype c = 0; c < celleW.size(); ++c) {
                QCOMPARE(celleO[c]->sfondo, celleW[c]->sfondo);
                QCOMPARE(celleO[c]->sfondiParagrafi, celleW[c]->sfondiParagrafi);
                QCOMPARE(celleO[c]->colonne, celleW[c]->colonne);
                grigie += celleO[c]->sfondo == u"#cccccc";
                // A cell whose every paragraph has its colour is a legend.
                const bool legenda = !celleO[c]->sfondiParagrafi.contains(QString()) ||
                                     celleO[c]->paragrafi.size() > esiti::righeLegenda;
                for (const Cella* x : {celleO[c], celleW[c]})
                    QVERIFY2(legenda || x->imbottitura >= 2, qPrintable(x->paragrafi.join(" | ")));
            }
        }
        // The labels of the layers, the conditions and the transmittances.
        QVERIFY(grigie >= 10);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // The Word file, the OpenDocument text and the HTML page name one font,
    // the page with the browser's sans-serif behind it; no file names the
    // font the window happens to use.
    void oneFontInEveryFile() {
        finestra = relazioneDellaVariante(p, categoria::C, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        const auto word = esporta("font.docx", TipoEsportazione::docx);
        const auto aperto = esporta("font.odt", TipoEsportazione::odt);
        esporta("font.htm", TipoEsportazione::html);
        QFile file(QDir(uscita.path()).filePath("font.htm"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString pagina = QString::fromUtf8(file.readAll());
        const auto nomi = [](const QString& testo, const QString& schema) {
            QStringList n;
            for (const auto& m : QRegularExpression(schema).globalMatch(testo))
                n << m.captured(1);
            n.removeDuplicates();
            return n;
        };
        const QString schemaWord = QStringLiteral("w:(?:ascii|hAnsi|cs|eastAsia)=\"([^\"]*)\""),
                      schemaOdt = QStringLiteral(
                          "(?:style:font-name|svg:font-family|fo:font-family)=\"([^\"]*)\""),
                      schemaPagina = QStringLiteral("font-family:\\s*([^;\"]*)");
        QCOMPARE(nomi(QString::fromUtf8(word.at("word/styles.xml")), schemaWord),
                 QStringList{"Arial"});
        QVERIFY(!word.at("word/document.xml").contains("w:rFonts"));
        for (const char* parte : {"styles.xml", "content.xml"}) {
            const QString xml = QString::fromUtf8(aperto.at(parte));
            QCOMPARE(nomi(xml, schemaOdt), QStringList{"Arial"});
        }
        QVERIFY(aperto.at("styles.xml").contains("style:font-name=\"Arial\""));
        QCOMPARE(nomi(pagina, schemaPagina), QStringList{"'Arial', sans-serif"});
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // Lines typed under a map's heading make the maps' table taller than a
    // page: in both files each map's picture and legend still share a row
    // that cannot split, kept with its heading, the two maps in tables of
    // their own so that a page may fall between them.
    void eachMapKeptWithItsLegend() {
        finestra = relazioneDellaVariante(p, categoria::C, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        testo->setTextCursor(cursore(*testo->document(), Dove::titoloMappa));
        QStringList righe;
        for (int i = 1; i <= 25; ++i)
            righe << QStringLiteral("Commento %1 alla mappa delle temperature.").arg(i);
        digita(righe);
        const QTextDocument& doc = *testo->document();
        const QStringList temperature = legenda(doc, esiti::titoloLegendaTemperatura),
                          flussi = legenda(doc, esiti::titoloLegendaFlusso);
        QCOMPARE(temperature.size(), esiti::righeLegenda + 1);
        QCOMPARE(flussi.size(), esiti::righeLegenda + 1);
        for (const auto& [formato, letto, word] :
             {std::tuple{"Word", docx("mappe"), true}, {"OpenDocument", odt("mappe"), false}}) {
            QVERIFY2(letto.errore.isEmpty(), qPrintable(letto.errore));
            for (const auto& [immagine, titolo, passi] :
                 {std::tuple{QStringLiteral("temper.png"), QStringLiteral("Temperatura"),
                             temperature},
                  {QStringLiteral("flusso.png"), QStringLiteral("Flusso"), flussi}}) {
                const QString e = mappaIntera(letto, immagine, titolo, passi, word);
                QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(formato, e)));
            }
            // A table each: a page may come between them.
            QList<qsizetype> tabelleMappe;
            for (qsizetype i = 0; i < letto.tabelle.size(); ++i)
                for (const Riga& r : letto.tabelle[i].righe)
                    for (const Cella& c : r.celle)
                        if (!c.immagini.filter(QRegularExpression("^(temper|flusso)\\.png$"))
                                 .isEmpty())
                            tabelleMappe << i;
            QCOMPARE(tabelleMappe.size(), 2);
            QVERIFY(tabelleMappe[0] != tabelleMappe[1]);
            // The typed lines in the heading's cell, above its map.
            bool trovato = false;
            for (const Tabella& t : letto.tabelle) {
                const auto [r, c] = t.con(righe.last());
                if (!c) continue;
                trovato = true;
                QVERIFY(c->paragrafi.contains(QStringLiteral("Temperatura")));
                QVERIFY(inSequenza(c->paragrafi, righe));
                bool mappa = false;
                for (const Riga& x : t.righe)
                    for (const Cella& y : x.celle)
                        mappa = mappa || y.immagini.contains(QStringLiteral("temper.png"));
                QVERIFY(mappa);
            }
            QVERIFY(trovato);
        }
    }
};

QTEST_MAIN(TestEsportaRelazione)
#include "test_esporta_relazione.moc"
