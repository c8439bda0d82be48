// The Word and OpenDocument writers on documents of their own: tables whose
// cells span rows and columns or hold a table, text that XML must escape or
// that a reader would fold (spaces, tabs, line breaks), a picture wider or
// taller than the page, a name that cannot be written.

#include "report/scrividocx.h"
#include "report/scriviodt.h"
#include "tests/report/pacchetto.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// The body of the package written for doc; empty when the package is not one.
QByteArray corpo(const QTextDocument& doc, const QTemporaryDir& cartella) {
    const QString nome = cartella.filePath(QStringLiteral("prova.docx"));
    QString errore;
    if (!relazione::scriviDocx(doc, nome, &errore)) return {};
    const auto voci = pacchetto::voci(nome);
    const auto it = voci.find(QStringLiteral("word/document.xml"));
    return it == voci.end() ? QByteArray() : it->second;
}

// The content.xml of the OpenDocument text written for doc; empty when the package is not one.
QByteArray contenutoOdt(const QTextDocument& doc, const QTemporaryDir& cartella) {
    const QString nome = cartella.filePath(QStringLiteral("prova.odt"));
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(relazione::documentoOdt(doc)) <= 0) return {};
    f.close();
    const auto voci = pacchetto::voci(nome);
    const auto it = voci.find(QStringLiteral("content.xml"));
    return it == voci.end() ? QByteArray() : it->second;
}

} // namespace

class TestDocx : public QObject {
    Q_OBJECT
    QTemporaryDir cartella;

private slots:
    // Word opens a table only when every row fills its grid and every cell
    // ends with a paragraph.
    void tablesFillTheirGrid() {
        QTextDocument doc;
        doc.setHtml(QStringLiteral(
            "<table border='1'><tr><td rowspan='3'>A</td><td colspan='2'>B</td></tr>"
            "<tr><td>C</td><td><table border='1'><tr><td>x</td><td>y</td></tr></table></td></tr>"
            "<tr><td colspan='2' bgcolor='#00FF00'>D</td></tr></table><p>fine</p>"));
        const QByteArray xml = corpo(doc, cartella);
        QVERIFY(!xml.isEmpty());
        QXmlStreamReader r(xml);
        QList<int> griglie;  // gridCol count of each open table
        QList<int> riempite; // columns filled in the open row of each table
        int righe = 0, celle = 0, riprese = 0, continuazioni = 0, nidificate = 0;
        QList<QString> ultimoFiglio;
        while (!r.atEnd()) {
            r.readNext();
            const QString n = r.qualifiedName().toString();
            if (r.isStartElement()) {
                if (n == "w:tbl") {
                    nidificate += !griglie.isEmpty();
                    griglie << 0;
                    riempite << 0;
                } else if (n == "w:gridCol") {
                    ++griglie.last();
                } else if (n == "w:tr") {
                    riempite.last() = 0;
                } else if (n == "w:tc") {
                    ++riempite.last();
                    ultimoFiglio << QString();
                } else if (n == "w:gridSpan") {
                    riempite.last() += r.attributes().value("w:val").toInt() - 1;
                } else if (n == "w:vMerge") {
                    (r.attributes().value("w:val") == u"restart" ? riprese : continuazioni)++;
                }
            } else if (r.isEndElement()) {
                if (n == "w:tr") {
                    ++righe;
                    QCOMPARE(riempite.last(), griglie.last());
                } else if (n == "w:tbl") {
                    griglie.removeLast();
                    riempite.removeLast();
                    if (!ultimoFiglio.isEmpty()) ultimoFiglio.last() = n;
                } else if (n == "w:tc") {
                    ++celle;
                    QCOMPARE(ultimoFiglio.takeLast(), QString("w:p"));
                } else if (n == "w:p" && !ultimoFiglio.isEmpty()) {
                    ultimoFiglio.last() = n;
                }
            }
        }
        QVERIFY(!r.hasError());
        QCOMPARE(righe, 4);
        QCOMPARE(celle, 7 + 2); // outer: A continued in two rows; inner: two
        QCOMPARE(riprese, 1);
        QCOMPARE(continuazioni, 2);
        QCOMPARE(nidificate, 1);
        QVERIFY(xml.contains("w:fill=\"00FF00\""));
    }

    // An OpenDocument reader drops a row's cells past its table's columns:
    // every row holds as many places as there are columns, a span covering
    // its places, below too; a cell's paragraphs stay in it.
    void openDocumentRowsFillTheirTable() {
        QTextDocument doc;
        doc.setHtml(QStringLiteral(
            "<table border='1'><tr><td rowspan='3'>A</td><td colspan='2'>B</td></tr>"
            "<tr><td><p>C1</p><p>C2</p></td><td><table border='1'><tr><td>x</td><td>y</td></tr>"
            "</table></td></tr>"
            "<tr><td colspan='2' bgcolor='#00FF00'>D</td></tr></table><p>fine</p>"));
        const QByteArray xml = contenutoOdt(doc, cartella);
        QVERIFY(!xml.isEmpty());
        QXmlStreamReader r(xml);
        QList<int> colonne, posti; // of each open table, and in its open row
        QStringList celle;         // the paragraphs of each outer cell, joined
        int righe = 0, coperte = 0, nidificate = 0, profondita = 0;
        while (!r.atEnd()) {
            r.readNext();
            const auto n = r.qualifiedName();
            if (r.isStartElement()) {
                if (n == u"table:table") {
                    nidificate += profondita++ > 0;
                    colonne << 0;
                    posti << 0;
                } else if (n == u"table:table-column") {
                    ++colonne.last();
                } else if (n == u"table:table-row") {
                    posti.last() = 0;
                } else if (n == u"table:table-cell") {
                    ++posti.last();
                    if (profondita == 1) celle << QString();
                } else if (n == u"table:covered-table-cell") {
                    ++posti.last();
                    ++coperte;
                } else if (n == u"text:p" && profondita == 1 && !celle.isEmpty()) {
                    celle.last() +=
                        r.readElementText(QXmlStreamReader::IncludeChildElements) + u'|';
                }
            } else if (r.isEndElement()) {
                if (n == u"table:table-row") {
                    ++righe;
                    QCOMPARE(posti.last(), colonne.last());
                } else if (n == u"table:table") {
                    --profondita;
                    colonne.removeLast();
                    posti.removeLast();
                }
            }
        }
        QVERIFY(!r.hasError());
        QCOMPARE(righe, 3 + 1);
        QCOMPARE(coperte, 1 + 2 + 1); // B's, A's below it twice, D's
        QCOMPARE(nidificate, 1);
        QVERIFY2(celle.contains("C1|C2|"), qPrintable(celle.join(" / ")));
        QVERIFY(xml.contains("fo:background-color=\"#00ff00\""));
    }

    // Spaces a reader would fold, tabs and line breaks come back as typed.
    void openDocumentTextAsTyped() {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral(" a < b & c > d \"è\" 'ù'  due   tre"));
        c.insertText(QString(QChar::LineSeparator) + QStringLiteral(" riga\u0001due\tfine "));
        QXmlStreamReader r(contenutoOdt(doc, cartella));
        QString testo;
        bool inParagrafo = false;
        while (!r.atEnd()) {
            r.readNext();
            const auto n = r.qualifiedName();
            if (r.isStartElement() && n == u"text:p")
                inParagrafo = true;
            else if (r.isEndElement() && n == u"text:p")
                inParagrafo = false;
            else if (r.isCharacters() && inParagrafo)
                testo += r.text();
            else if (r.isStartElement() && n == u"text:s")
                testo += QString(std::max(1, r.attributes().value("text:c").toInt()), u' ');
            else if (r.isStartElement() && n == u"text:line-break")
                testo += u'\n';
            else if (r.isStartElement() && n == u"text:tab")
                testo += u'\t';
        }
        QVERIFY(!r.hasError());
        // A reader folds a run of spaces in the text to one, and drops one at a line's start.
        QVERIFY(!QRegularExpression("(^|\\n| ) ")
                     .match(QString::fromUtf8(contenutoOdt(doc, cartella))
                                .section("<office:text>", 1)
                                .remove(QRegularExpression("<[^>]*>")))
                     .hasMatch());
        QCOMPARE(testo, QStringLiteral(" a < b & c > d \"è\" 'ù'  due   tre\n rigadue\tfine "));
    }

    // A table stays on one page where it fits: no row splits, and each row but
    // the last is kept with the next, every paragraph of it (a table in a cell
    // going with its row); what follows a table is free.
    void tablesStayOnOnePage() {
        QTextDocument doc;
        doc.setHtml(QStringLiteral(
            "<p>prima</p><table border='1'><tr><td>a</td><td rowspan='2'>b</td></tr>"
            "<tr><td><table><tr><td>x</td></tr><tr><td>y</td></tr></table></td></tr>"
            "<tr><td>c</td><td><p>d</p><p>e</p></td></tr></table>"
            "<p>dopo</p><table><tr><td>f</td></tr><tr><td>g</td></tr></table><p>fine</p>"));
        const QByteArray xml = corpo(doc, cartella);
        QVERIFY(!xml.isEmpty());
        // Whether each paragraph is kept with the next, by row of the outermost tables.
        QList<QList<QList<bool>>> tabelle;
        QList<bool> fuori;
        int profondita = 0, righe = 0, indivisibili = 0;
        bool tenuto = false;
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            const auto n = r.qualifiedName();
            if (r.isStartElement()) {
                if (n == u"w:tbl") {
                    if (profondita++ == 0) tabelle.append(QList<QList<bool>>());
                } else if (n == u"w:tr") {
                    ++righe;
                    if (profondita == 1) tabelle.last().append(QList<bool>());
                } else if (n == u"w:cantSplit")
                    ++indivisibili;
                else if (n == u"w:p")
                    tenuto = false;
                else if (n == u"w:keepNext")
                    tenuto = true;
            } else if (r.isEndElement()) {
                if (n == u"w:tbl")
                    --profondita;
                else if (n == u"w:p")
                    (profondita > 0 ? tabelle.last().last() : fuori).append(tenuto);
            }
        }
        QVERIFY(!r.hasError());
        QCOMPARE(indivisibili, righe);
        QCOMPARE(righe, 3 + 2 + 2);
        QCOMPARE(tabelle.size(), 2);
        for (const auto& righeTabella : tabelle)
            for (qsizetype k = 0; k < righeTabella.size(); ++k) {
                const bool ultima = k + 1 == righeTabella.size();
                QVERIFY(!righeTabella[k].isEmpty());
                for (bool t : righeTabella[k])
                    QCOMPARE(t, !ultima);
            }
        QVERIFY(!fuori.contains(true));
    }

    // The blank paragraphs that end a report (the room left for the user's
    // text) are not written: on a full page they pushed out an empty one.
    // A document that ends in a table ends in the one paragraph Word wants,
    // a point high; a typed text at the end is kept.
    void endsWithoutBlankParagraphs_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("coda"); // texts of the paragraphs after the last table
        QTest::addRow("blank after a table")
            << "<table><tr><td>a</td></tr></table><p></p><p style='margin:12px'>  </p>"
            << QStringList{""};
        QTest::addRow("text after a table")
            << "<table><tr><td>a</td></tr></table><p></p><p>commento</p><p> </p>"
            << QStringList{"", "commento"};
        QTest::addRow("text only") << "<p>uno</p><p> </p><p></p>" << QStringList{"uno"};
    }
    void endsWithoutBlankParagraphs() {
        QFETCH(QString, html);
        QFETCH(QStringList, coda);
        QTextDocument doc;
        doc.setHtml(html);
        QXmlStreamReader r(corpo(doc, cartella));
        QStringList testi;
        QString altezza; // exact line height of the last paragraph, if any
        int profondita = 0;
        while (!r.atEnd()) {
            r.readNext();
            const auto n = r.qualifiedName();
            if (r.isStartElement() && n == u"w:tbl" && profondita++ == 0)
                testi.clear();
            else if (r.isEndElement() && n == u"w:tbl")
                --profondita;
            else if (r.isStartElement() && n == u"w:p" && profondita == 0) {
                testi << QString();
                altezza.clear();
            } else if (r.isStartElement() && n == u"w:t" && profondita == 0)
                testi.last() += r.readElementText();
            else if (r.isStartElement() && n == u"w:spacing" && profondita == 0)
                altezza = r.attributes().value("w:lineRule") == u"exact"
                              ? r.attributes().value("w:line").toString()
                              : QString();
        }
        QVERIFY(!r.hasError());
        QCOMPARE(testi, coda);
        if (coda.last().isEmpty()) QCOMPARE(altezza, QStringLiteral("20"));
    }

    // Markup characters, accents and line breaks survive; characters XML cannot hold do not break
    // it.
    void textAsTyped() {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("a < b & c > d \"è\" 'ù'"));
        c.insertText(QString(QChar::LineSeparator) + QStringLiteral("riga\u0001due\tfine"));
        const QByteArray xml = corpo(doc, cartella);
        QXmlStreamReader r(xml);
        QString testo;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.qualifiedName() == u"w:t")
                testo += r.readElementText();
            else if (r.isStartElement() && r.qualifiedName() == u"w:br")
                testo += u'\n';
            else if (r.isStartElement() && r.qualifiedName() == u"w:tab")
                testo += u'\t';
        }
        QVERIFY(!r.hasError());
        QCOMPARE(testo, QStringLiteral("a < b & c > d \"è\" 'ù'\nrigadue\tfine"));
    }

    // A picture wider or taller than the page is made smaller to fit its
    // text, keeping its shape, in both files.
    void bigPictureFitsThePage_data() {
        QTest::addColumn<QSize>("misura");
        QTest::newRow("wide") << QSize(2000, 500);
        QTest::newRow("tall") << QSize(300, 3000);
    }
    void bigPictureFitsThePage() {
        QFETCH(QSize, misura);
        QTextDocument doc;
        QImage grande(misura, QImage::Format_RGB32);
        grande.fill(Qt::blue);
        doc.addResource(QTextDocument::ImageResource, QUrl("grande.png"), grande);
        doc.setHtml(QStringLiteral("<p>Prima <img src='grande.png' /> dopo</p>"));
        QSizeF word, odt; // twips
        for (QXmlStreamReader r(corpo(doc, cartella)); !r.atEnd();)
            if (r.readNext() == QXmlStreamReader::StartElement &&
                r.qualifiedName() == u"wp:extent") {
                constexpr double emuPerTwip = 635;
                word = QSizeF(r.attributes().value("cx").toDouble() / emuPerTwip,
                              r.attributes().value("cy").toDouble() / emuPerTwip);
            }
        for (QXmlStreamReader r(contenutoOdt(doc, cartella)); !r.atEnd();)
            if (r.readNext() == QXmlStreamReader::StartElement &&
                r.qualifiedName() == u"draw:frame") {
                const auto twip = [&r](const char* nome) {
                    return r.attributes().value(nome).chopped(2).toDouble() * 20; // "…pt"
                };
                odt = QSizeF(twip("svg:width"), twip("svg:height"));
            }
        // Each file rounds a size to its own step: an EMU, a hundredth of a point.
        for (const auto& [formato, m, passo] :
             {std::tuple{"Word", word, 1.0 / 635}, {"OpenDocument", odt, 0.2}}) {
            const QString dove =
                QStringLiteral("%1: %2 × %3 twips").arg(formato).arg(m.width()).arg(m.height());
            QVERIFY2(m.width() > 0 && m.width() <= 11906 - 2 * 1134, qPrintable(dove));
            QVERIFY2(m.height() <= 16838 - 2 * 1134, qPrintable(dove));
            const double forma = double(misura.width()) / misura.height();
            QVERIFY2(std::abs(m.width() - m.height() * forma) <= passo * (1 + forma),
                     qPrintable(dove));
        }
    }

    void unwritableNameIsReported() {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("testo"));
        const QString nome = cartella.filePath(QStringLiteral("manca/prova.docx"));
        QString errore;
        QVERIFY(!relazione::scriviDocx(doc, nome, &errore));
        QVERIFY2(errore.contains(QStringLiteral("manca")), qPrintable(errore));
        QVERIFY(!QFileInfo::exists(nome));
    }
};

QTEST_MAIN(TestDocx)
#include "test_docx.moc"
