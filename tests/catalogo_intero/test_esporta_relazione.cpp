// The Word document and the OpenDocument text of a report, read back from
// their XML as a word processor reads them: every paragraph of every cell,
// typed or the report's own, inside the cell it belongs to and in its
// order, every row as wide as its table; the tables of the OpenDocument
// text in the Word file's proportions, its header cells shaded and every
// cell padded; each map's picture and legend in one row that cannot split,
// its heading kept with it, whatever was typed in the maps' table; and one
// font named by the Word file, the OpenDocument text and the HTML page. One
// report of each category.

#include "tests/catalogo_intero/provarelazione.h"
#include "tests/catalogo_intero/registro.h"
#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"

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
using namespace letto;

namespace {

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

class TestEsportaRelazione : public QObject, ProvaRelazione {
    Q_OBJECT

    Letto odt(const QString& nome) { return leggiOdt(contenutoOdt(nome)); }
    Letto docx(const QString& nome) { return leggiDocx(corpoDocx(nome)); }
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
    void initTestCase() { QVERIFY2(avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() { chiudiRelazione(); }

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
