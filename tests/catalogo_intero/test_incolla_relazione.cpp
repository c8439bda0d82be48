// What users paste into a report, exported as the window shows it: a word
// longer than any column (a long address) breaks in its cell and no table
// of the Word document or the OpenDocument text is wider than the page's
// text; a pasted list is a list, a link a link, a picture a picture in
// every file, the HTML page's pictures all in its folder, linked relative
// to it; the Word file's tables start at the margin and the page's cells
// are padded.

#include "tests/catalogo_intero/provarelazione.h"
#include "tests/catalogo_intero/registro.h"
#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"

#include "core/categorie.h"
#include "report/percorsodocumento.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

using relazione::TipoEsportazione;
using namespace letto;

namespace {

// A paragraph as a reader lays it out.
struct Paragrafo {
    QString testo;
    QString elenco;     // the kind of mark of the list it is an item of ("bullet", "1"…), or ""
    QString segno;      // the mark as the file writes it: "•", "%1." (Word), "1." (OpenDocument)
    double rientro = 0; // pt, where an item's text starts
    std::map<QString, QString> collegamenti; // a link's text → its address
    QStringList immagini;                    // the parts (Word) or files (OpenDocument) shown
};

QString attributo(const QXmlStreamReader& r, const char* nome) {
    return r.attributes().value(QLatin1String(nome)).toString();
}

// Word: the body's paragraphs, with the numbering of their lists and the
// addresses of their links from the package's other parts.
QList<Paragrafo> paragrafiDocx(const std::map<QString, QByteArray>& voci) {
    std::map<QString, QString> relazioni; // id → target, external links only when marked so
    for (QXmlStreamReader r(voci.count("word/_rels/document.xml.rels")
                                ? voci.at("word/_rels/document.xml.rels")
                                : QByteArray());
         !r.atEnd();)
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship") {
            const bool collegamento = attributo(r, "Type").endsWith(u"/hyperlink");
            if (!collegamento || attributo(r, "TargetMode") == u"External")
                relazioni[attributo(r, "Id")] = attributo(r, "Target");
        }
    struct Livello {
        QString formato, testo;
        double sinistra = 0;
    };
    std::map<QString, Livello> astratti;    // by abstractNumId
    std::map<QString, QString> numerazioni; // numId → abstractNumId
    {
        QString astratto, numero;
        for (QXmlStreamReader r(voci.count("word/numbering.xml") ? voci.at("word/numbering.xml")
                                                                 : QByteArray());
             !r.atEnd();) {
            if (r.readNext() != QXmlStreamReader::StartElement) continue;
            const auto n = r.qualifiedName();
            if (n == u"w:abstractNum") astratto = attributo(r, "w:abstractNumId");
            if (n == u"w:numFmt") astratti[astratto].formato = attributo(r, "w:val");
            if (n == u"w:lvlText") astratti[astratto].testo = attributo(r, "w:val");
            if (n == u"w:ind") astratti[astratto].sinistra = attributo(r, "w:left").toDouble() / 20;
            if (n == u"w:num") numero = attributo(r, "w:numId");
            if (n == u"w:abstractNumId") numerazioni[numero] = attributo(r, "w:val");
        }
    }
    QList<Paragrafo> p;
    QString collegamento; // the address of the link being read
    for (QXmlStreamReader r(voci.count("word/document.xml") ? voci.at("word/document.xml")
                                                            : QByteArray());
         !r.atEnd();) {
        const auto tipo = r.readNext();
        const auto n = r.qualifiedName();
        if (tipo == QXmlStreamReader::EndElement && n == u"w:hyperlink") collegamento.clear();
        if (tipo != QXmlStreamReader::StartElement) continue;
        if (n == u"w:p") {
            p << Paragrafo();
        } else if (p.isEmpty()) {
            continue;
        } else if (n == u"w:numId") {
            const auto a = numerazioni.find(attributo(r, "w:val"));
            if (a == numerazioni.end() || !astratti.count(a->second)) continue;
            const Livello& l = astratti.at(a->second);
            p.last().elenco = l.formato == u"decimal" ? QStringLiteral("1") : l.formato;
            p.last().segno = l.testo;
            p.last().rientro = l.sinistra;
        } else if (n == u"w:hyperlink") {
            collegamento = relazioni[attributo(r, "r:id")];
            if (collegamento.isEmpty()) collegamento = QStringLiteral("?");
        } else if (n == u"w:t") {
            const QString t = r.readElementText();
            p.last().testo += t;
            if (!collegamento.isEmpty()) p.last().collegamenti[t] += collegamento;
        } else if (n == u"a:blip") {
            p.last().immagini << QStringLiteral("word/") + relazioni[attributo(r, "r:embed")];
        }
    }
    return p;
}

// OpenDocument: the body's paragraphs, an item's list by its style.
QList<Paragrafo> paragrafiOdt(const QByteArray& contenuto) {
    struct StileElenco {
        QString elenco, segno;
        double rientro = 0;
    };
    std::map<QString, StileElenco> stili;
    QString stile;
    QStringList elenchi; // the styles of the lists open, the innermost last
    QList<Paragrafo> p;
    Paragrafo* aperto = nullptr;
    QString collegamento;
    QXmlStreamReader r(contenuto);
    while (!r.atEnd()) {
        const auto tipo = r.readNext();
        const auto n = r.qualifiedName();
        if (tipo == QXmlStreamReader::EndElement) {
            if (n == u"text:list") elenchi.removeLast();
            if (n == u"text:p" || n == u"text:h") aperto = nullptr;
            if (n == u"text:a") collegamento.clear();
            continue;
        }
        if (tipo == QXmlStreamReader::Characters && aperto) {
            aperto->testo += r.text();
            if (!collegamento.isEmpty()) aperto->collegamenti[r.text().toString()] += collegamento;
            continue;
        }
        if (tipo != QXmlStreamReader::StartElement) continue;
        if (n == u"text:list-style") {
            stile = attributo(r, "style:name");
        } else if (n == u"text:list-level-style-bullet") {
            stili[stile].elenco = QStringLiteral("bullet");
            stili[stile].segno = attributo(r, "text:bullet-char");
        } else if (n == u"text:list-level-style-number") {
            stili[stile].elenco = attributo(r, "style:num-format");
            stili[stile].segno = attributo(r, "style:num-prefix") + stili[stile].elenco +
                                 attributo(r, "style:num-suffix");
        } else if (n == u"style:list-level-label-alignment") {
            stili[stile].rientro = attributo(r, "fo:margin-left").chopped(2).toDouble();
        } else if (n == u"text:list") {
            elenchi << attributo(r, "text:style-name");
        } else if (n == u"text:p" || n == u"text:h") {
            p << Paragrafo();
            aperto = &p.last();
            if (!elenchi.isEmpty() && stili.count(elenchi.last())) {
                const StileElenco& s = stili.at(elenchi.last());
                aperto->elenco = s.elenco;
                aperto->segno = s.segno;
                aperto->rientro = s.rientro;
            }
        } else if (n == u"text:a" && aperto) {
            collegamento = attributo(r, "xlink:href");
        } else if (n == u"draw:image" && aperto) {
            aperto->immagini << attributo(r, "xlink:href");
        }
    }
    return p;
}

// The paragraph whose text is t, nullptr if none.
const Paragrafo* paragrafo(const QList<Paragrafo>& pp, const QString& t) {
    for (const Paragrafo& p : pp)
        if (p.testo == t) return &p;
    return nullptr;
}

// The sum of each table's columns, twips, in the file's order.
QList<double> larghezzeTabelle(const Letto& l, double twipPerUnita) {
    QList<double> w;
    for (const Tabella& t : l.tabelle)
        w << std::accumulate(t.colonne.begin(), t.colonne.end(), 0.0) * twipPerUnita;
    return w;
}

// Pastes what another program put on the clipboard, as Ctrl+V does.
void incolla(QTextEdit* testo, const QTextCursor& dove, const QString& html, const QString& piano) {
    auto* dati = new QMimeData;
    if (!html.isEmpty()) dati->setHtml(html);
    dati->setText(piano);
    QGuiApplication::clipboard()->setMimeData(dati);
    testo->setTextCursor(dove);
    testo->paste();
}

// The window's table whose first cell reads t, nullptr if none.
QTextTable* tabellaCon(QTextDocument& doc, const QString& t) {
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* tab = qobject_cast<QTextTable*>(f))
            for (int r = 0; r < tab->rows(); ++r)
                for (int k = 0; k < tab->columns(); ++k) {
                    const QTextTableCell c = tab->cellAt(r, k);
                    if (c.firstCursorPosition().block().text().trimmed() == t) return tab;
                }
    return nullptr;
}

// The end of the cell right of the label, in the row labelled so.
QTextCursor dopoEtichetta(QTextDocument& doc, const QString& etichetta, int colonne) {
    QTextTable* t = tabellaCon(doc, etichetta);
    if (!t) return {};
    for (int r = 0; r < t->rows(); ++r)
        if (t->cellAt(r, 0).firstCursorPosition().block().text().trimmed() == etichetta)
            return t->cellAt(r, colonne).lastCursorPosition();
    return {};
}

enum class Posto { inCima, cellaMappe };

} // namespace

Q_DECLARE_METATYPE(Posto)

class TestIncollaRelazione : public QObject, ProvaRelazione {
    Q_OBJECT

    QString pagina(const QString& nome) {
        esporta(nome + ".htm", TipoEsportazione::html);
        QFile f(percorso(nome + ".htm"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void initTestCase() { QVERIFY2(avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() { chiudiRelazione(); }

    // One word of 200 characters pasted into a narrow cell, as a long
    // address is: every table of both files stays within the page's text,
    // every cell of the window whole in its cell, the word too, and every
    // other column at least as wide as its own longest word.
    void longWordKeepsTablesOnThePage_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("etichetta"); // the row's label
        QTest::addColumn<int>("colonna");       // the cell pasted into
        for (const auto& [k, v] : std::vector<std::pair<int, int>>{{categoria::C, 1},
                                                                   {categoria::B, 1},
                                                                   {categoria::P, 1},
                                                                   {categoria::IW, 1},
                                                                   {categoria::IF, 1},
                                                                   {categoria::R, 1},
                                                                   {categoria::W, 1},
                                                                   {categoria::GF, 1},
                                                                   {categoria::GF, 9}}) {
            QTest::addRow("%s, first layer's material", qPrintable(categoria::codice(k, v)))
                << k << v << QString() << 1;
            QTest::addRow("%s, unit of the total flow", qPrintable(categoria::codice(k, v)))
                << k << v << QStringLiteral("Flusso totale") << 2;
        }
    }
    void longWordKeepsTablesOnThePage() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(QString, etichetta);
        QFETCH(int, colonna);
        finestra = relazioneDellaVariante(p, k, v);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        QTextDocument& doc = *testo->document();
        QTextCursor dove;
        if (etichetta.isEmpty()) {
            QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
            QVERIFY(strati);
            dove = strati->cellAt(1, colonna).lastCursorPosition();
        } else {
            dove = dopoEtichetta(doc, etichetta, colonna);
        }
        QVERIFY(!dove.isNull());
        const QString parola = QStringLiteral("https://esempio.it/") + QString(181, u'a');
        incolla(testo, dove, QString(), parola);
        const QList<QStringList> celle = celleFinestra(doc);
        bool incollata = false;
        for (const QStringList& c : celle)
            incollata = incollata || c.join(QString()).contains(parola);
        QVERIFY(incollata);
        const auto word = esporta("lunga.docx", TipoEsportazione::docx);
        const Letto lettoWord = leggiDocx(word.at("word/document.xml"));
        const Letto lettoOdt = leggiOdt(contenutoOdt("lunga"));
        for (const auto& [formato, letto, twip] :
             {std::tuple{"Word", &lettoWord, 1.0}, {"OpenDocument", &lettoOdt, 20.0}}) {
            const QString e = celleAConfronto(*letto, celle);
            QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(formato, e)));
            const QList<double> larghezze = larghezzeTabelle(*letto, twip);
            for (qsizetype i = 0; i < larghezze.size(); ++i)
                QVERIFY2(larghezze[i] <= relazione::larghezzaTesto + 1,
                         qPrintable(QStringLiteral("%1, table %2: %3 twips on a text of %4")
                                        .arg(formato)
                                        .arg(i)
                                        .arg(larghezze[i])
                                        .arg(relazione::larghezzaTesto)));
        }
        QVERIFY(pagina("lunga").contains(parola));
        // The other columns of the pasted cell's table keep their words whole:
        // no narrower than they are without the word.
        const QTextTable* t = dove.currentTable();
        QVERIFY(t);
        int indice = 0; // the table's place among the window's
        for (QTextFrame* f : doc.rootFrame()->childFrames())
            if (qobject_cast<QTextTable*>(f)) {
                if (f == t) break;
                ++indice;
            }
        testo->undo(); // the paste goes
        const Letto senza =
            leggiDocx(esporta("senza.docx", TipoEsportazione::docx).at("word/document.xml"));
        QVERIFY(indice < lettoWord.tabelle.size() && indice < senza.tabelle.size());
        const QList<double>&con = lettoWord.tabelle[indice].colonne,
              &prima = senza.tabelle[indice].colonne;
        QCOMPARE(con.size(), prima.size());
        for (qsizetype c = 0; c < con.size(); ++c)
            if (c != colonna)
                QVERIFY2(con[c] >= std::min(prima[c], 1200.0),
                         qPrintable(QStringLiteral("column %1: %2 against %3")
                                        .arg(c)
                                        .arg(con[c])
                                        .arg(prima[c])));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // Lists, links and pictures pasted from another program, at the top of
    // the report and in a cell of the maps' table: a list is a list in both
    // files, its mark before each item, indented; a link goes where it went
    // in the window (and one that would run a script is no link); a
    // picture is in both files, and in the HTML page's folder, linked
    // relative to the page as every other picture of the page is.
    void pastedContentAsInTheWindow_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<Posto>("posto");
        for (const auto& [nome, k, posto] :
             {std::tuple{"IF1, top", int(categoria::IF), Posto::inCima},
              {"IW1, maps' table", int(categoria::IW), Posto::cellaMappe}})
            QTest::newRow(nome) << k << posto;
    }
    void pastedContentAsInTheWindow() {
        QFETCH(int, k);
        QFETCH(Posto, posto);
        QImage figura(40, 30, QImage::Format_RGB32);
        figura.fill(Qt::darkCyan);
        const QString file = QDir(uscita.path()).filePath("cantiere foto.png");
        QVERIFY(figura.save(file));
        const QString indirizzo = QStringLiteral("https://esempio.it/norma?uni=10211&parte=2");
        const QString html =
            QStringLiteral(
                "<html><body><ul><li>puntoUno elenco</li><li>puntoDue elenco</li></ul>"
                "<ol><li>primo numerato</li><li>secondo numerato</li></ol>"
                "<p>Vedi <a href=\"%1\">la norma UNI</a> e <a href=\"javascript:alert(1)\">"
                "questo</a>.</p><p>Foto: <img src=\"%2\" /></p></body></html>")
                .arg(indirizzo.toHtmlEscaped(), QUrl::fromLocalFile(file).toString());
        finestra = relazioneDellaVariante(p, k, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        QTextDocument& doc = *testo->document();
        QTextCursor dove(&doc);
        if (posto == Posto::cellaMappe) {
            QTextTable* mappe = tabellaCon(doc, QStringLiteral("Temperatura"));
            QVERIFY(mappe);
            dove = mappe->cellAt(mappe->rows() - 1, mappe->columns() - 1).lastCursorPosition();
        }
        incolla(testo, dove, html, QStringLiteral("puntoUno elenco"));
        // The window: two lists, a link, the picture read.
        bool puntato = false, numerato = false, collegato = false, foto = false;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (b.textList() && b.text() == u"puntoDue elenco")
                puntato = b.textList()->format().style() == QTextListFormat::ListDisc;
            if (b.textList() && b.text() == u"secondo numerato")
                numerato = b.textList()->format().style() == QTextListFormat::ListDecimal;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                collegato = collegato || (f.isAnchor() && f.anchorHref() == indirizzo);
                foto = foto ||
                       (f.isImageFormat() && QUrl(f.toImageFormat().name()).toLocalFile() == file);
            }
        }
        QVERIFY(puntato && numerato && collegato && foto);

        const auto word = esporta("incollato.docx", TipoEsportazione::docx);
        const auto voci = esporta("incollato.odt", TipoEsportazione::odt);
        for (const auto& [formato, pp, numero] :
             {std::tuple{"Word", paragrafiDocx(word), QStringLiteral("%1.")},
              {"OpenDocument", paragrafiOdt(voci.at("content.xml")), QStringLiteral("1.")}}) {
            const QString f = QString::fromLatin1(formato);
            for (const auto& [voce, elenco, segno] :
                 {std::tuple{"puntoUno elenco", "bullet", QStringLiteral("\u2022")},
                  {"puntoDue elenco", "bullet", QStringLiteral("\u2022")},
                  {"primo numerato", "1", numero},
                  {"secondo numerato", "1", numero}}) {
                const Paragrafo* x = paragrafo(pp, QString::fromUtf8(voce));
                QVERIFY2(x, qPrintable(f + ": " + voce));
                QCOMPARE(x->elenco, QString::fromLatin1(elenco));
                QCOMPARE(x->segno, segno);
                QVERIFY2(x->rientro > 0, qPrintable(f + ": " + voce));
            }
            const Paragrafo* vedi = paragrafo(pp, QStringLiteral("Vedi la norma UNI e questo."));
            QVERIFY2(vedi, qPrintable(f));
            const std::map<QString, QString> attesi{
                {QStringLiteral("la norma UNI"), QString::fromLatin1(QUrl(indirizzo).toEncoded())}};
            QCOMPARE(vedi->collegamenti, attesi);
            const Paragrafo* conFoto = paragrafo(pp, QStringLiteral("Foto: "));
            QVERIFY2(conFoto && conFoto->immagini.size() == 1, qPrintable(f));
            const QByteArray png = (f == u"Word" ? word : voci).at(conFoto->immagini.first());
            QCOMPARE(QImage::fromData(png).size(), figura.size());
        }

        // The page: every picture in its folder, linked relative to the page.
        const QString html2 = pagina("incollato");
        QVERIFY(html2.contains(QStringLiteral("<ul")) && html2.contains(QStringLiteral("<ol")));
        QVERIFY(html2.contains(QStringLiteral("href=\"%1\"").arg(indirizzo.toHtmlEscaped())));
        QVERIFY(!html2.contains(QStringLiteral("javascript:")));
        QStringList sorgenti;
        for (const auto& m :
             QRegularExpression(QStringLiteral("<img[^>]* src=\"([^\"]*)\"")).globalMatch(html2))
            sorgenti << m.captured(1);
        QCOMPARE(sorgenti.size(), 4); // the section, two maps, the pasted picture
        for (const QString& s : sorgenti) {
            QVERIFY2(QUrl(s).isRelative() && !QDir::isAbsolutePath(s), qPrintable(s));
            QVERIFY2(s.startsWith(QStringLiteral("incollato.htm_IMG/")), qPrintable(s));
            QVERIFY2(QFileInfo::exists(
                         QDir(uscita.path()).filePath(QUrl::fromPercentEncoding(s.toUtf8()))),
                     qPrintable(s));
        }
        QFile copia(QDir(uscita.path()).filePath("incollato.htm_IMG/cantierefoto.png"));
        QFile originale(file);
        QVERIFY(copia.open(QIODevice::ReadOnly) && originale.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), originale.readAll());
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // The Word file's tables stand at the margin, as the OpenDocument
    // text's do: a reader puts a table's text at its indent, so the indent
    // is a cell's margin. The page's bordered cells are padded like the files'.
    void tablesAtTheMarginCellsPadded() {
        finestra = relazioneDellaVariante(p, categoria::C, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        const QByteArray xml =
            esporta("margine.docx", TipoEsportazione::docx).at("word/document.xml");
        int tabelle = 0;
        QStringList aperti; // the elements open, the innermost last
        QString rientro;    // of the table being read
        for (QXmlStreamReader r(xml); !r.atEnd();) {
            const auto tipo = r.readNext();
            if (tipo == QXmlStreamReader::EndElement) aperti.removeLast();
            if (tipo != QXmlStreamReader::StartElement) continue;
            const QString n = r.qualifiedName().toString();
            if (n == u"w:tbl") {
                tabelle += !aperti.contains(QStringLiteral("w:tbl"));
                rientro.clear();
            } else if (n == u"w:tblInd") {
                rientro = attributo(r, "w:w");
            } else if (n == u"w:left" && aperti.endsWith(QStringLiteral("w:tblCellMar"))) {
                QCOMPARE(attributo(r, "w:w").toInt(), relazione::margineCella);
            } else if (n == u"w:tblGrid") {
                QVERIFY2(rientro.toInt() == relazione::margineCella,
                         qPrintable(
                             QStringLiteral("table %1: indent \"%2\"").arg(tabelle).arg(rientro)));
            }
            aperti << n;
        }
        QVERIFY(tabelle >= 4);
        const QString html = pagina("margine");
        QVERIFY(html.contains(QStringLiteral("padding: 4pt")));
        QVERIFY(html.contains(QStringLiteral("overflow-wrap: anywhere")));
    }
};

QTEST_MAIN(TestIncollaRelazione)
#include "test_incolla_relazione.moc"
