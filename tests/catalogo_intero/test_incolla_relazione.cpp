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
#include "core/esiti.h"
#include "report/esporta.h"
#include "report/percorsodocumento.h"
#include "report/stampa.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPdfWriter>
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
    // A number's place: its end (right-aligned) this far before the text, which
    // starts at the tab after it; 0 when a wide number could push the text on.
    double finoAlTesto = 0;                  // pt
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
        QString formato, testo, allineamento;
        double sinistra = 0, sporgenza = 0;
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
            if (n == u"w:lvlJc") astratti[astratto].allineamento = attributo(r, "w:val");
            if (n == u"w:ind") {
                astratti[astratto].sinistra = attributo(r, "w:left").toDouble() / 20;
                astratti[astratto].sporgenza = attributo(r, "w:hanging").toDouble() / 20;
            }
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
            if (l.allineamento == u"right") p.last().finoAlTesto = l.sporgenza;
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
        double rientro = 0, tabulazione = -1, primaRiga = 0;
        bool allaFine = false;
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
        } else if (n == u"style:list-level-properties") {
            stili[stile].allaFine = attributo(r, "fo:text-align") == u"end";
        } else if (n == u"style:list-level-label-alignment") {
            stili[stile].rientro = attributo(r, "fo:margin-left").chopped(2).toDouble();
            stili[stile].primaRiga = attributo(r, "fo:text-indent").chopped(2).toDouble();
            if (attributo(r, "text:label-followed-by") == u"listtab")
                stili[stile].tabulazione =
                    attributo(r, "text:list-tab-stop-position").chopped(2).toDouble();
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
                if (s.allaFine && std::abs(s.tabulazione - s.rientro) < 0.01)
                    aperto->finoAlTesto = -s.primaRiga;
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

// The end of the cell right of the label, in the row labelled so.
QTextCursor dopoEtichetta(QTextDocument& doc, const QString& etichetta, int colonne) {
    QTextTable* t = tabellaCon(doc, etichetta);
    if (!t) return {};
    for (int r = 0; r < t->rows(); ++r)
        if (t->cellAt(r, 0).firstCursorPosition().block().text().trimmed() == etichetta)
            return t->cellAt(r, colonne).lastCursorPosition();
    return {};
}

// Where a picture of the window is: the block that holds it, nullptr if none.
QTextBlock bloccoConImmagine(const QTextDocument& doc, const QString& nome) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat() &&
                it.fragment().charFormat().toImageFormat().name() == nome)
                return b;
    return {};
}

// The widest word of each of the window's cells (in celleFinestra's order),
// twips, as a text font draws it at the size the files write; a word wider
// than the page's text is left aside (0), as it has to break. The font here
// in Arial's place is wider than Arial: nine tenths of its width are asked.
QList<double> paroleFinestra(const QTextDocument& doc) {
    QImage schermo(1, 1, QImage::Format_RGB32); // 96 dpi, 15 twips a pixel
    schermo.setDotsPerMeterX(3780);
    schermo.setDotsPerMeterY(3780);
    const double limite = relazione::larghezzaTesto - 2 * relazione::margineCella;
    QList<double> parole;
    perOgniCella(doc, [&](const QTextTableCell& c) {
        double massima = 0, parola = 0;
        const auto chiudi = [&] {
            if (parola <= limite) massima = std::max(massima, parola);
            parola = 0;
        };
        for (auto it = c.begin(); !it.atEnd(); ++it) {
            for (auto fr = it.currentBlock().begin(); !fr.atEnd(); ++fr) {
                const QTextCharFormat cf = fr.fragment().charFormat();
                if (cf.isImageFormat()) {
                    chiudi();
                    continue;
                }
                static constexpr double scala[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
                QFont font(QStringLiteral("Arial"));
                font.setPointSizeF(
                    cf.fontPointSize() > 0
                        ? cf.fontPointSize()
                        : 10 * scala[std::clamp(cf.intProperty(QTextFormat::FontSizeAdjustment) + 2,
                                                0, 6)]);
                font.setBold(cf.fontWeight() >= QFont::DemiBold);
                font.setItalic(cf.fontItalic());
                const QFontMetricsF m(font, &schermo);
                for (const QString& pezzo : fr.fragment().text().split(
                         QRegularExpression(QStringLiteral("(?=\\s)|(?<=\\s)")))) {
                    if (pezzo.isEmpty()) continue;
                    if (pezzo.at(0).isSpace() || pezzo.at(0) == QChar::ObjectReplacementCharacter) {
                        chiudi();
                        continue;
                    }
                    parola += 0.9 * m.horizontalAdvance(pezzo) * 15;
                }
            }
            chiudi();
        }
        parole << massima;
    });
    return parole;
}

// A report of each category, as a user tries them.
const std::vector<std::pair<int, int>> unaPerCategoria{
    {categoria::C, 1},  {categoria::B, 1},  {categoria::P, 1},
    {categoria::IW, 1}, {categoria::IF, 1}, {categoria::R, 1},
    {categoria::W, 1},  {categoria::GF, 1}, {categoria::GF, 9}};

enum class Posto { inCima, cellaMappe };

// The pictures of the window: the object characters in a picture's format.
int immaginiFinestra(const QTextDocument& doc) {
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                n += int(it.fragment().text().count(QChar::ObjectReplacementCharacter));
    return n;
}

// Characters other than a picture's own that carry a picture's format.
int testoInFormatoImmagine(const QTextDocument& doc) {
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                n += int(it.fragment().length() -
                         it.fragment().text().count(QChar::ObjectReplacementCharacter));
    return n;
}

// The pages of the printed copy on A4.
int pagineStampate(const QTextDocument& doc, const QString& pdf) {
    QPdfWriter w(pdf);
    w.setPageSize(QPageSize(QPageSize::A4));
    return relazione::stampa(doc, w).pagine;
}

// A picture as a file draws it.
struct ImmagineScritta {
    QString nome;
    QSizeF misura; // twips
};

// Every picture of a Word body or an OpenDocument content, in order.
QList<ImmagineScritta> immaginiScritte(const QByteArray& xml) {
    QList<ImmagineScritta> l;
    for (QXmlStreamReader r(xml); !r.atEnd();) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        const auto n = r.qualifiedName();
        constexpr double emuPerTwip = 635;
        if (n == u"wp:extent")
            l << ImmagineScritta{QString(), QSizeF(attributo(r, "cx").toDouble() / emuPerTwip,
                                                   attributo(r, "cy").toDouble() / emuPerTwip)};
        else if (n == u"wp:docPr" && !l.isEmpty())
            l.last().nome = attributo(r, "name");
        else if (n == u"draw:frame")
            l << ImmagineScritta{attributo(r, "draw:name"),
                                 QSizeF(punti(attributo(r, "svg:width")) * 20,
                                        punti(attributo(r, "svg:height")) * 20)};
    }
    return l;
}

// How the text comes after the picture: pasted with Ctrl+V, or already in
// the document in the picture's format, as the editor used to leave it.
enum class Arrivo { incollato, nelFormato };

} // namespace

Q_DECLARE_METATYPE(Posto)
Q_DECLARE_METATYPE(Arrivo)
Q_DECLARE_METATYPE(TipoEsportazione)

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
        for (const auto& [k, v] : unaPerCategoria) {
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

    // A note typed under the temperature map, and a long address beside a
    // pasted picture in the layers' column of materials: every column of
    // both files stays at least as wide as its own longest word, each
    // legend and map as wide as without them, every picture drawn within its
    // cell and every cell's text in its cell; no table wider than the text.
    void notesAndPicturesKeepEveryColumn_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<QSize>("foto");
        QTest::addColumn<QString>("accanto"); // a sentence before the picture
        for (const auto& [k, v] : unaPerCategoria)
            QTest::addRow("%s", qPrintable(categoria::codice(k, v)))
                << k << v << QSize(320, 240) << QString();
        QTest::newRow("C1, a wide picture beside a sentence")
            << int(categoria::C) << 1 << QSize(2400, 300)
            << QStringLiteral("Foto del cantiere, parete nord prima del cappotto: ");
    }
    void notesAndPicturesKeepEveryColumn() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(QSize, foto);
        QFETCH(QString, accanto);
        QImage figura(foto, QImage::Format_RGB32);
        figura.fill(Qt::darkGreen);
        const QString file = QDir(uscita.path()).filePath("foto cantiere.png");
        QVERIFY(figura.save(file));
        finestra = relazioneDellaVariante(p, k, v);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        QTextDocument& doc = *testo->document();
        const std::map<QString, Letto> intatti{
            {QStringLiteral("Word"), leggiDocx(corpoDocx("intatta"))},
            {QStringLiteral("OpenDocument"), leggiOdt(contenutoOdt("intatta"))}};
        const QList<QStringList> celleIntatte = celleFinestra(doc);

        // The note: at the end of the map's picture, End, Return, the sentence.
        const QString nota = QStringLiteral(
            "Nota del progettista: la mappa mostra il ponte al piede della parete, con il solaio "
            "isolato sotto la soletta e la parete che prosegue nel terreno.");
        const QTextBlock mappa = bloccoConImmagine(doc, relazione::immagineTemperatura);
        QVERIFY(mappa.isValid());
        QTextCursor c(mappa);
        c.movePosition(QTextCursor::EndOfBlock);
        testo->setTextCursor(c);
        QTest::keyClick(testo, Qt::Key_End);
        QTest::keyClick(testo, Qt::Key_Return);
        QTest::keyClicks(testo, nota);
        // The address and the picture, as a browser pastes them.
        QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
        QVERIFY(strati && strati->rows() > 2);
        const QString indirizzo = QStringLiteral("https://esempio.it/") + QString(181, u'a');
        incolla(testo, strati->cellAt(1, 1).lastCursorPosition(), QString(), indirizzo);
        incolla(testo, strati->cellAt(2, 1).lastCursorPosition(),
                QStringLiteral("<html><body><p>%1<img src=\"%2\" /></p></body></html>")
                    .arg(accanto.toHtmlEscaped(), QUrl::fromLocalFile(file).toString()),
                accanto);
        const QList<QStringList> celle = celleFinestra(doc);
        QCOMPARE(celle.size(), celleIntatte.size());
        const auto indice = [&celle](const QString& paragrafo) {
            for (qsizetype i = 0; i < celle.size(); ++i)
                if (celle[i].contains(paragrafo)) return i;
            return qsizetype(-1);
        };
        const qsizetype cellaMappa = indice(nota);
        const qsizetype legende[] = {indice(esiti::titoloLegendaTemperatura),
                                     indice(esiti::titoloLegendaFlusso)};
        QVERIFY(cellaMappa >= 0 && legende[0] >= 0 && legende[1] >= 0);
        const QList<double> parole = paroleFinestra(doc);

        const std::map<QString, Letto> scritti{
            {QStringLiteral("Word"), leggiDocx(corpoDocx("nota"))},
            {QStringLiteral("OpenDocument"), leggiOdt(contenutoOdt("nota"))}};
        for (const auto& [formato, letto] : scritti) {
            const double twip = formato == u"Word" ? 1 : 20;
            QString e;
            const QList<CellaPosta> posti = abbina(letto, celle, &e);
            QVERIFY2(e.isEmpty(), qPrintable(formato + ": " + e));
            const QList<CellaPosta> postiIntatti = abbina(intatti.at(formato), celleIntatte, &e);
            QVERIFY2(e.isEmpty(), qPrintable(formato + ", untouched: " + e));
            for (const double w : larghezzeTabelle(letto, twip))
                QVERIFY2(w <= relazione::larghezzaTesto + 1,
                         qPrintable(QStringLiteral("%1: a table of %2 twips").arg(formato).arg(w)));
            int immagini = 0;
            for (qsizetype i = 0; i < celle.size(); ++i) {
                const double larghezza = posti[i].larghezza * twip;
                const QString dove = QStringLiteral("%1, cell [%2]: %3 twips")
                                         .arg(formato, celle[i].join(" | ").left(60))
                                         .arg(larghezza);
                QVERIFY2(larghezza >= parole[i] + 2 * relazione::margineCella,
                         qPrintable(dove + QStringLiteral(" for a word of %1").arg(parole[i])));
                for (const double w : posti[i].cella->larghezzeImmagini) {
                    QVERIFY2(w <= larghezza - 2 * relazione::margineCella + 1,
                             qPrintable(dove + QStringLiteral(" for a picture of %1").arg(w)));
                    ++immagini;
                }
            }
            QVERIFY(immagini >= 3); // both maps and the pasted picture
            for (const qsizetype i : {legende[0], legende[1], cellaMappa})
                QVERIFY2(posti[i].larghezza >= postiIntatti[i].larghezza - 1,
                         qPrintable(QStringLiteral("%1, cell [%2]: %3 against %4 untouched")
                                        .arg(formato, celle[i].join(" | ").left(60))
                                        .arg(posti[i].larghezza * twip)
                                        .arg(postiIntatti[i].larghezza * twip)));
        }
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // Pictures bigger than the page: a screenshot taller than the page,
    // pasted in a paragraph of its own at the end of the report or in a
    // layer cell, and a panorama wider than any column. In both files every
    // picture is drawn within the page's text, and the pasted one keeps its
    // shape and is as big as its room, the page's or its cell's, allows.
    void bigPicturesFitThePage_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QSize>("foto");
        QTest::addColumn<bool>("inCella"); // in the second layer's material, else at the end
        QTest::newRow("IF1, a screenshot at the end")
            << int(categoria::IF) << QSize(300, 3000) << false;
        QTest::newRow("R1, a screenshot in a layer cell")
            << int(categoria::R) << QSize(300, 3000) << true;
        QTest::newRow("W1, a panorama in a layer cell")
            << int(categoria::W) << QSize(2400, 300) << true;
    }
    void bigPicturesFitThePage() {
        QFETCH(int, k);
        QFETCH(QSize, foto);
        QFETCH(bool, inCella);
        const QString nome = QStringLiteral("schermata.png");
        const QString file = fotoSalvata(uscita.path(), foto, Qt::darkBlue, nome);
        QVERIFY(!file.isEmpty());
        finestra = relazioneDellaVariante(p, k, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* editor = relazione()->HTMrep;
        QTextDocument& doc = *editor->document();
        QTextCursor dove(&doc);
        dove.movePosition(QTextCursor::End);
        if (inCella) {
            QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
            QVERIFY(strati && strati->rows() > 2);
            dove = strati->cellAt(2, 1).lastCursorPosition();
        }
        incolla(editor, dove,
                QStringLiteral("<p>Inizio schermata <img src=\"%1\" /> fine schermata.</p>")
                    .arg(QUrl::fromLocalFile(file).toString()),
                QStringLiteral("Inizio schermata  fine schermata."));
        const int immagini = immaginiFinestra(doc);
        const QList<QStringList> celle = celleFinestra(doc);
        const double altezza = relazione::altezzaPagina - 2 * relazione::marginePagina; // twips
        for (const auto& [formato, xml, twip] :
             {std::tuple{QStringLiteral("Word"), corpoDocx(QStringLiteral("grande")), 1.0},
              {QStringLiteral("OpenDocument"), contenutoOdt(QStringLiteral("grande")), 20.0}}) {
            const QList<ImmagineScritta> scritte = immaginiScritte(xml);
            QCOMPARE(scritte.size(), immagini);
            for (const ImmagineScritta& i : scritte)
                QVERIFY2(i.misura.width() <= relazione::larghezzaTesto + 1 &&
                             i.misura.height() <= altezza,
                         qPrintable(QStringLiteral("%1, %2: %3 × %4 twips")
                                        .arg(formato, i.nome)
                                        .arg(i.misura.width())
                                        .arg(i.misura.height())));
            // The pasted picture's room: the page's text, or its cell's.
            double larghezza = relazione::larghezzaTesto - 2 * relazione::margineCella;
            if (inCella) {
                QString e;
                const QList<CellaPosta> posti =
                    abbina(formato == u"Word" ? leggiDocx(xml) : leggiOdt(xml), celle, &e);
                QVERIFY2(e.isEmpty(), qPrintable(formato + ": " + e));
                const auto cella =
                    std::find_if(posti.begin(), posti.end(), [&](const CellaPosta& c) {
                        return c.cella->immagini.contains(nome);
                    });
                QVERIFY2(cella != posti.end(), qPrintable(formato));
                larghezza = cella->larghezza * twip - 2 * relazione::margineCella;
            }
            const auto sua = std::find_if(scritte.begin(), scritte.end(),
                                          [&](const ImmagineScritta& i) { return i.nome == nome; });
            QVERIFY2(sua != scritte.end(), qPrintable(formato));
            const double w = sua->misura.width(), h = sua->misura.height();
            const QString misure = QStringLiteral("%1: %2 × %3 twips in a room %4 wide")
                                       .arg(formato)
                                       .arg(w)
                                       .arg(h)
                                       .arg(larghezza);
            QVERIFY2(std::abs(w * foto.height() - h * foto.width()) <= 0.005 * w * foto.height(),
                     qPrintable(misure));
            QVERIFY2(w <= larghezza + 1, qPrintable(misure));
            QVERIFY2(w >= larghezza - 1 || h >= 0.9 * altezza, qPrintable(misure));
        }
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // Plain text right after a picture (a map's, the section's, one pasted
    // in a layer cell) is text: in the window, in the Word file, the
    // OpenDocument text and the page, each picture once, and every file and
    // the printed copy as with the same text typed there.
    void textAfterAPictureIsText_data() {
        QTest::addColumn<QString>("immagine"); // empty: a picture pasted in a layer cell
        QTest::addColumn<bool>("aCapo");       // End and Return first
        QTest::addColumn<QString>("testo");
        QTest::addColumn<Arrivo>("arrivo");
        const QString nota = QStringLiteral("Nota incollata PASTEMARK.");
        const QString indirizzo = QStringLiteral("https://esempio.it/") + QString(181, u'a');
        for (const auto& [nome, arrivo] :
             {std::pair{"pasted", Arrivo::incollato}, {"in its format", Arrivo::nelFormato}}) {
            QTest::addRow("temperature map, %s", nome)
                << relazione::immagineTemperatura << true << nota << arrivo;
            QTest::addRow("flux map, an address %s", nome)
                << relazione::immagineFlusso << true << indirizzo << arrivo;
            QTest::addRow("section drawing, %s", nome)
                << relazione::immaginePonte << true << QStringLiteral("TITOLOPASTE") << arrivo;
            QTest::addRow("picture in a layer cell, %s", nome)
                << QString() << false << QStringLiteral("Didascalia PASTEMARKDUE.") << arrivo;
        }
    }
    void textAfterAPictureIsText() {
        QFETCH(QString, immagine);
        QFETCH(bool, aCapo);
        QFETCH(QString, testo);
        QFETCH(Arrivo, arrivo);
        finestra = relazioneDellaVariante(p, categoria::GF, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* editor = relazione()->HTMrep;
        QTextDocument& doc = *editor->document();
        if (immagine.isEmpty()) {
            QImage figura(320, 240, QImage::Format_RGB32);
            figura.fill(Qt::darkMagenta);
            const QString file = QDir(uscita.path()).filePath("foto strato.png");
            QVERIFY(figura.save(file));
            immagine = QUrl::fromLocalFile(file).toString();
            QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
            QVERIFY(strati);
            incolla(editor, strati->cellAt(1, 1).lastCursorPosition(),
                    QStringLiteral("<img src=\"%1\" />").arg(immagine), QString());
        }
        // Right after the picture, as a click at its right end puts the cursor.
        const QTextBlock blocco = bloccoConImmagine(doc, immagine);
        QVERIFY(blocco.isValid());
        QTextCursor c(blocco);
        c.setPosition(blocco.position() +
                      int(blocco.text().indexOf(QChar::ObjectReplacementCharacter)) + 1);
        const QTextCharFormat formatoImmagine = c.charFormat();
        QVERIFY(formatoImmagine.isImageFormat());
        editor->setTextCursor(c);
        if (aCapo) {
            QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        const int dove = editor->textCursor().position();
        const int passi = doc.availableUndoSteps();
        const int immagini = immaginiFinestra(doc);
        QCOMPARE(testoInFormatoImmagine(doc), 0);

        if (arrivo == Arrivo::incollato) {
            incolla(editor, editor->textCursor(), QString(), testo);
            QCOMPARE(testoInFormatoImmagine(doc), 0);
            // One undo takes the whole paste away, and one redo brings it back.
            editor->undo();
            QVERIFY(!doc.toPlainText().contains(testo.left(15)));
            editor->redo();
            QCOMPARE(testoInFormatoImmagine(doc), 0);
        } else {
            QTextCursor k(&doc);
            k.setPosition(dove);
            k.insertText(testo, formatoImmagine);
            QCOMPARE(testoInFormatoImmagine(doc), int(testo.size()));
        }
        QVERIFY(doc.toPlainText().contains(testo));
        QCOMPARE(immaginiFinestra(doc), immagini);
        const QString marca = testo.left(15);
        const auto word = esporta("incollato.docx", TipoEsportazione::docx);
        const auto odt = esporta("incollato.odt", TipoEsportazione::odt);
        const QString html = pagina("incollato");
        const int pagine = pagineStampate(doc, percorso("incollato.pdf"));
        const QByteArray xmlWord = word.at("word/document.xml"), xmlOdt = odt.at("content.xml");
        QVERIFY2(QString::fromUtf8(xmlWord).contains(testo), "Word");
        QVERIFY2(QString::fromUtf8(xmlOdt).contains(testo), "OpenDocument");
        QVERIFY2(html.contains(testo), "page");
        QCOMPARE(int(xmlWord.count("<a:blip ")), immagini);
        QCOMPARE(int(xmlOdt.count("<draw:image ")), immagini);
        QCOMPARE(int(html.count(QStringLiteral("<img "))), immagini);

        // The same text typed where it was put.
        while (doc.availableUndoSteps() > passi)
            editor->undo();
        QVERIFY(!doc.toPlainText().contains(marca));
        c.setPosition(dove);
        editor->setTextCursor(c);
        QTest::keyClicks(editor, testo);
        QVERIFY(doc.toPlainText().contains(testo));
        QCOMPARE(esporta("scritto.docx", TipoEsportazione::docx).at("word/document.xml"), xmlWord);
        QCOMPARE(esporta("scritto.odt", TipoEsportazione::odt).at("content.xml"), xmlOdt);
        QCOMPARE(pagina("scritto").replace(QStringLiteral("scritto.htm_IMG"),
                                           QStringLiteral("incollato.htm_IMG")),
                 html);
        QCOMPARE(pagineStampate(doc, percorso("scritto.pdf")), pagine);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // A copy of a picture as plain text carries its object character, and
    // so may markup: pasted right after the temperature map, the text
    // around it is text and no copy of the map comes with it, in the window
    // and in every file; a picture pasted as markup is still a picture.
    void anObjectCharacterWithoutItsPictureIsDropped_data() {
        QTest::addColumn<QString>("html"); // empty: plain text only
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<int>("nuove"); // pictures the paste brings
        const QString oggetto(QChar::ObjectReplacementCharacter);
        QTest::newRow("plain text") << QString() << QStringLiteral("PrimaDopo") << 0;
        QTest::newRow("markup holding the character")
            << QStringLiteral("<p>Prima%1Dopo</p>").arg(oggetto) << QStringLiteral("PrimaDopo")
            << 0;
        QTest::newRow("markup holding its entity")
            << QStringLiteral("<p>Prima&#xFFFC;Dopo e&#65532;poi</p>")
            << QStringLiteral("PrimaDopo epoi") << 0;
        QTest::newRow("markup with a picture too")
            << QStringLiteral("<p>Prima%1Dopo<img src=\"FOTO\" /></p>").arg(oggetto)
            << QStringLiteral("PrimaDopo") << 1;
    }
    void anObjectCharacterWithoutItsPictureIsDropped() {
        QFETCH(QString, html);
        QFETCH(QString, atteso);
        QFETCH(int, nuove);
        const QString file =
            fotoSalvata(uscita.path(), QSize(40, 30), Qt::darkCyan, QStringLiteral("foto.png"));
        QVERIFY(!file.isEmpty());
        html.replace(QStringLiteral("FOTO"), QUrl::fromLocalFile(file).toString());
        finestra = relazioneDellaVariante(p, categoria::IF, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* editor = relazione()->HTMrep;
        QTextDocument& doc = *editor->document();
        const int immagini = immaginiFinestra(doc);
        const auto contate = [&](const QString& nome) {
            const QByteArray word = esporta(nome + ".docx", TipoEsportazione::docx)
                                        .at("word/document.xml"),
                             odt = contenutoOdt(nome);
            return QList<int>{int(word.count("<a:blip ")), int(odt.count("<draw:image ")),
                              int(pagina(nome).count(QStringLiteral("<img ")))};
        };
        const QList<int> intatte = contate(QStringLiteral("intatta"));
        QCOMPARE(intatte, QList<int>(3, immagini));

        // A click at the right end of the map, End, Ctrl+V.
        const QTextBlock mappa = bloccoConImmagine(doc, relazione::immagineTemperatura);
        QVERIFY(mappa.isValid());
        QTextCursor c(mappa);
        c.setPosition(mappa.position() +
                      int(mappa.text().indexOf(QChar::ObjectReplacementCharacter)) + 1);
        editor->setTextCursor(c);
        QTest::keyClick(editor, Qt::Key_End);
        incolla(editor, editor->textCursor(), html,
                QStringLiteral("Prima%1Dopo").arg(QChar(QChar::ObjectReplacementCharacter)));
        QVERIFY2(doc.toPlainText().contains(atteso), qPrintable(doc.toPlainText().right(300)));
        QCOMPARE(immaginiFinestra(doc), immagini + nuove);
        QCOMPARE(testoInFormatoImmagine(doc), 0);
        QCOMPARE(contate(QStringLiteral("incollata")), QList<int>(3, immagini + nuove));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // A caption pasted right after a picture in a layer cell, and a word
    // pasted with it, right before it: a word processor finds no place to end a line
    // between a picture and a word that touches it, and tears a word that
    // its column holds. Both files give it one on each side.
    void aWordTouchingAPictureCanGoToTheNextLine_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<TipoEsportazione>("tipo");
        for (const auto& [nome, k] :
             {std::pair{"R1", int(categoria::R)}, {"W1", int(categoria::W)}}) {
            QTest::addRow("%s, Word", nome) << k << 1 << TipoEsportazione::docx;
            QTest::addRow("%s, OpenDocument", nome) << k << 1 << TipoEsportazione::odt;
        }
    }
    void aWordTouchingAPictureCanGoToTheNextLine() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(TipoEsportazione, tipo);
        const QString file = fotoSalvata(uscita.path(), QSize(120, 80), Qt::darkMagenta,
                                         QStringLiteral("foto strato.png"));
        QVERIFY(!file.isEmpty());
        finestra = relazioneDellaVariante(p, k, v);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* editor = relazione()->HTMrep;
        QTextTable* strati = tabellaCon(*editor->document(), QStringLiteral("Materiale"));
        QVERIFY(strati && strati->rows() > 2);
        incolla(editor, strati->cellAt(2, 1).lastCursorPosition(),
                QStringLiteral("Prima<img src=\"%1\" />").arg(QUrl::fromLocalFile(file).toString()),
                QString());
        incolla(editor, strati->cellAt(2, 1).lastCursorPosition(), QString(),
                QStringLiteral("Didascalia"));
        // A picture's markup, and the markup of runs and links that may
        // stand between it and a letter with no text in between.
        const bool word = tipo == TipoEsportazione::docx;
        const QString xml = QString::fromUtf8(word ? corpoDocx(QStringLiteral("didascalia"))
                                                   : contenutoOdt(QStringLiteral("didascalia")));
        const QString
            apre = word ? QStringLiteral("<w:drawing>") : QStringLiteral("<draw:frame "),
            chiude = word ? QStringLiteral("</w:drawing>") : QStringLiteral("</draw:frame>"),
            marcatura =
                word ? QStringLiteral(
                           "(?:</?w:(?:r|t|rPr|hyperlink)\\b[^>]*>|<w:(?!br\\b|tab\\b)\\w+\\b[^>]*/"
                           ">)*")
                     : QStringLiteral("(?:</?text:(?:span|a)\\b[^>]*>)*");
        QVERIFY(xml.contains(QStringLiteral("Didascalia")));
        QCOMPARE(xml.count(apre), 4);
        // A letter, then only that markup up to a picture, or from one to a letter.
        const QString lettera = QStringLiteral("[^\\s<>\\x{200B}]");
        for (const QString& attaccata :
             {lettera + marcatura + QRegularExpression::escape(apre),
              QRegularExpression::escape(chiude) + marcatura + lettera}) {
            const QRegularExpressionMatch m = QRegularExpression(attaccata).match(xml);
            QVERIFY2(!m.hasMatch(), qPrintable(m.captured()));
        }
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
        // The printed copy: a link where the files have one, and no other.
        QVERIFY(pagineStampate(doc, percorso("incollato.pdf")) > 0);
        QFile pdf(percorso("incollato.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QStringList indirizzi;
        for (const auto& m : QRegularExpression(QStringLiteral("/URI\\s*\\(([^)]*)\\)"))
                                 .globalMatch(QString::fromLatin1(pdf.readAll())))
            indirizzi << m.captured(1);
        QCOMPARE(indirizzi, QStringList{QString::fromLatin1(QUrl(indirizzo).toEncoded())});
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

    // The page lets only a word wider than its cell on the page break, inside
    // that cell: no rule of its style breaks every word, numbers and units
    // stay whole; a picture is held within the page.
    void pageBreaksOnlyTheLongWord_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("etichetta"); // the row's label; empty: the first layer's
        QTest::addColumn<int>("colonna");       // -1: the top of the report
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("spezzata"); // the word the page may break, as it stands
        const QString indirizzo = QStringLiteral("https://esempio.it/") + QString(181, u'a');
        QTest::newRow("C1, unit of the total flow")
            << int(categoria::C) << QStringLiteral("Flusso totale") << 2 << indirizzo
            << QStringLiteral("W") + indirizzo;
        QTest::newRow("GF1, first layer's material")
            << int(categoria::GF) << QString() << 1 << u' ' + indirizzo << indirizzo;
        QTest::newRow("IW1, top of the report")
            << int(categoria::IW) << QString() << -1 << indirizzo + u' ' << indirizzo;
        QTest::newRow("C1, a word its cell holds")
            << int(categoria::C) << QString() << 1
            << QStringLiteral(" www.esempio.it/scheda-123.pdf") << QString();
    }
    void pageBreaksOnlyTheLongWord() {
        QFETCH(int, k);
        QFETCH(QString, etichetta);
        QFETCH(int, colonna);
        QFETCH(QString, parola);
        QFETCH(QString, spezzata);
        finestra = relazioneDellaVariante(p, k, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        QTextDocument& doc = *testo->document();
        QTextCursor dove(&doc);
        if (colonna >= 0 && etichetta.isEmpty()) {
            QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
            QVERIFY(strati);
            dove = strati->cellAt(1, colonna).lastCursorPosition();
        } else if (colonna >= 0) {
            dove = dopoEtichetta(doc, etichetta, colonna);
        }
        QVERIFY(!dove.isNull());
        incolla(testo, dove, QString(), parola);
        // A picture wider than any page, in the second layer's material.
        QImage figura(2400, 300, QImage::Format_RGB32);
        figura.fill(Qt::darkYellow);
        const QString file = QDir(uscita.path()).filePath("panoramica.png");
        QVERIFY(figura.save(file));
        QTextTable* strati = tabellaCon(doc, QStringLiteral("Materiale"));
        QVERIFY(strati && strati->rows() > 2);
        incolla(testo, strati->cellAt(2, 1).lastCursorPosition(),
                QStringLiteral("<img src=\"%1\" />").arg(QUrl::fromLocalFile(file).toString()),
                QString());
        const QString html = pagina("spezza");

        // Every rule of the page's style that lets a word break names the class alone.
        bool immagini = false;
        for (const auto& blocco : QRegularExpression(QStringLiteral("<style[^>]*>(.*?)</style>"),
                                                     QRegularExpression::DotMatchesEverythingOption)
                                      .globalMatch(html))
            for (const auto& r : QRegularExpression(QStringLiteral("([^{}]*)\\{([^}]*)\\}"))
                                     .globalMatch(blocco.captured(1))) {
                const QString selettore = r.captured(1).trimmed(), corpo = r.captured(2);
                if (corpo.contains(QStringLiteral("overflow-wrap")) ||
                    corpo.contains(QStringLiteral("word-break")))
                    QCOMPARE(selettore, u'.' + relazione::classeParolaLunga);
                immagini = immagini || (selettore == u"img" &&
                                        corpo.contains(QStringLiteral("max-width: 100%")) &&
                                        corpo.contains(QStringLiteral("height: auto")));
            }
        QVERIFY2(immagini, "no rule holds the pictures within the page");
        QVERIFY(!html.contains(
            QRegularExpression(QStringLiteral("style=\"[^\"]*(overflow-wrap|word-break)"))));
        // What the class marks: the long word, whole, and nothing else.
        QStringList marcate;
        for (const auto& m : QRegularExpression(QStringLiteral("<span class=\"%1\">([^<]*)</span>")
                                                    .arg(relazione::classeParolaLunga))
                                 .globalMatch(html))
            marcate << m.captured(1);
        QCOMPARE(marcate.join(u'|'), spezzata);
        QCOMPARE(html.count(relazione::classeParolaLunga), marcate.size() + 1);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }

    // A list of a hundred numbered items pasted at the top: in both files
    // each number ends a little before its item's text, which starts at one
    // indent whatever the width of the number ("100." as "1.").
    void longNumberedListOneIndent() {
        finestra = relazioneDellaVariante(p, categoria::IF, 1);
        QVERIFY2(relazione(), qPrintable(p.avvisi.join('\n')));
        QTextEdit* testo = relazione()->HTMrep;
        QString html = QStringLiteral("<html><body><ol>");
        for (int i = 1; i <= 100; ++i)
            html += QStringLiteral("<li>voce numero %1</li>").arg(i);
        html += QStringLiteral("</ol></body></html>");
        incolla(testo, QTextCursor(testo->document()), html, QStringLiteral("voce numero 1"));
        const auto word = esporta("cento.docx", TipoEsportazione::docx);
        const auto voci = esporta("cento.odt", TipoEsportazione::odt);
        for (const auto& [formato, pp] : {std::pair{"Word", paragrafiDocx(word)},
                                          {"OpenDocument", paragrafiOdt(voci.at("content.xml"))}}) {
            const Paragrafo* primo = paragrafo(pp, QStringLiteral("voce numero 1"));
            QVERIFY2(primo && primo->elenco == u"1", formato);
            for (const int i : {1, 9, 10, 99, 100}) {
                const Paragrafo* x = paragrafo(pp, QStringLiteral("voce numero %1").arg(i));
                const QString dove = QStringLiteral("%1, item %2").arg(formato).arg(i);
                QVERIFY2(x && x->elenco == u"1", qPrintable(dove));
                QCOMPARE(x->rientro, primo->rientro);
                QVERIFY2(x->finoAlTesto > 0 && x->finoAlTesto < x->rientro, qPrintable(dove));
            }
        }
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
    }
};

QTEST_MAIN(TestIncollaRelazione)
#include "test_incolla_relazione.moc"
