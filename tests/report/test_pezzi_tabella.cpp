// The printed copy's tables on a page of their own: columns fixed as laid
// out keep each word whole when the layout may break words anywhere, a
// table whose words are too wide side by side gives up width only in its
// widest columns, its pieces keep its columns, and a number and a unit
// stay whole.

#include "report/impaginato.h"
#include "report/pezzitabella.h"

#include <QAbstractTextDocumentLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <memory>
#include <vector>

using namespace relazione;

namespace {

constexpr int righe = 40; // taller than an A6 page

// Each column's left edge and width as laid out, from the row's cells.
std::vector<std::pair<qreal, qreal>> colonne(QTextDocument& doc, QTextTable* t, int riga) {
    std::vector<std::pair<qreal, qreal>> c;
    for (int k = 0; k < t->columns(); ++k) {
        const QTextBlock b = t->cellAt(riga, k).firstCursorPosition().block();
        c.emplace_back(doc.documentLayout()->blockBoundingRect(b).left(),
                       b.layout()->lineAt(0).width());
    }
    return c;
}

// The lines of each cell's first paragraph, row by row.
std::vector<int> linee(QTextTable* t) {
    std::vector<int> n;
    for (int r = 0; r < t->rows(); ++r)
        for (int k = 0; k < t->columns(); ++k)
            n.push_back(t->cellAt(r, k).firstCursorPosition().block().layout()->lineCount());
    return n;
}

QTextTable* tabella(QTextDocument& doc) {
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) return t;
    return nullptr;
}

// A table of conditions: long rows above, and short ones in its last three,
// which laid out alone would take narrower columns.
QString condizioni() {
    QString html = QStringLiteral("<table border='1'>");
    for (int i = 0; i < righe; ++i)
        html += i < righe - 3
                    ? QStringLiteral("<tr><td><b>Temperatura minima della superficie interna</b>"
                                     "</td><td align='right'>16,69</td><td>°C</td>"
                                     "<td>Struttura regolamentare</td></tr>")
                    : QStringLiteral("<tr><td><b>Umidità</b></td><td align='right'>65</td>"
                                     "<td>%</td><td></td></tr>");
    return html + QStringLiteral("</table>");
}

// The layers' table with a catalogue material's name in every layer: its
// labels and names, laid out whole, take more than the page.
QString strati() {
    QString html = QStringLiteral("<table border='1'><tr><td></td><td><b>Materiale</b></td>"
                                  "<td><b>Conduttività [W/mK]</b></td><td><b>Spessore [m]</b>"
                                  "</td></tr>");
    const char* const nomi[] = {"Polistirene espanso sinterizzato (EPS) λ 0.037",
                                "Calcestruzzo ordinario non armato (ρ≈2200)",
                                "Polistirene espanso sinterizzato (EPS) ρ 20 λ 0.035",
                                "Guaina bituminosa (membrana bitume-polimero)"};
    int i = 0;
    for (const char* nome : nomi)
        html += QStringLiteral("<tr><td><b>%1 - Isolante solaio</b></td><td>%2</td><td>0,04</td>"
                               "<td>0,1</td></tr>")
                    .arg(++i)
                    .arg(QString::fromUtf8(nome));
    return html + QStringLiteral("</table>");
}

} // namespace

// A table laid out on a page of the given paper, 10 mm margins, on the
// endless page as printing measures it, its lines broken as asked.
struct Pagina {
    QTemporaryDir cartella;
    QPdfWriter foglio{cartella.filePath("prova.pdf")};
    QTextDocument doc;
    std::unique_ptr<Impaginato> imp;
    QTextTable* t = nullptr;

    Pagina(QPageSize::PageSizeId carta, const QString& html, QTextOption::WrapMode modo) {
        foglio.setResolution(1200);
        foglio.setPageSize(QPageSize(carta));
        foglio.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        doc.setHtml(html);
        imp = std::make_unique<Impaginato>(doc, foglio);
        imp->senzaFine(true);
        aCapo(doc, modo);
        t = tabella(doc);
    }
};

class TestPezziTabella : public QObject {
    Q_OBJECT

private slots:
    // Words that fit side by side: fixed, the columns break no word even
    // where the layout may break them anywhere.
    void fixedColumnsKeepTheirWords() {
        Pagina p(QPageSize::A6, strati(), QTextOption::WordWrap);
        QVERIFY(p.t);
        QCOMPARE(p.imp->oltre(p.imp->rettangolo(p.t)), 0.0);
        const std::vector<int> intere = linee(p.t);
        fissaColonne(*p.imp, p.t);
        aCapo(p.doc, QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(linee(p.t), intere);
    }

    // Cut into pieces, a table keeps its columns in each; laid out alone,
    // its last rows would take others.
    void piecesKeepTheColumns() {
        const auto modo = QTextOption::WrapAtWordBoundaryOrAnywhere;
        const std::vector<int> taglio{righe - 3};
        Pagina libera(QPageSize::A6, condizioni(), modo); // its columns not fixed
        const std::vector<QTextTable*> liberi = taglia(libera.doc, libera.t, taglio);
        QCOMPARE(liberi.size(), std::size_t(2));
        QVERIFY(colonne(libera.doc, liberi[1], 0) != colonne(libera.doc, liberi[0], 0));

        Pagina p(QPageSize::A6, condizioni(), modo);
        fissaColonne(*p.imp, p.t);
        const auto prima = colonne(p.doc, p.t, 0);
        for (QTextTable* pezzo : taglia(p.doc, p.t, taglio))
            QCOMPARE(colonne(p.doc, pezzo, 0), prima);
    }

    // Longest words wider than the page side by side: the table fits, and
    // only its widest column gives up width; the number and the unit stay whole.
    void tooWideGivesUpItsWidestColumns() {
        Pagina p(QPageSize::A7,
                 QStringLiteral("<table border='1'><tr><td>Trasmittanza</td><td align='right'>"
                                "0,370</td><td>W/mK</td><td>Limite non verificato</td></tr>"
                                "</table>"),
                 QTextOption::WordWrap);
        numeriInteri(p.doc);
        QVERIFY(p.imp->oltre(p.imp->rettangolo(p.t)) > 0);
        const auto prima = colonne(p.doc, p.t, 0);
        const std::vector<int> intere = linee(p.t);
        fissaColonne(*p.imp, p.t);
        aCapo(p.doc, QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(p.imp->oltre(p.imp->rettangolo(p.t)), 0.0);
        const auto dopo = colonne(p.doc, p.t, 0);
        QVERIFY(dopo[1].second >= prima[1].second);
        QVERIFY(dopo[2].second >= prima[2].second);
        QVERIFY(dopo[0].second < prima[0].second);
        const std::vector<int> n = linee(p.t);
        QCOMPARE(n[1], intere[1]);
        QCOMPARE(n[2], intere[2]);
    }

    // A number in a column narrower than it is: on one line, whatever the wrap.
    void numberNeverBreaksAtItsComma() {
        Pagina p(QPageSize::A6,
                 QStringLiteral("<table border='1'><tr><td width='10'>0,370</td></tr></table>"),
                 QTextOption::WordWrap);
        QCOMPARE(linee(p.t), std::vector<int>{2}); // the layout's own break: "0," "370"
        numeriInteri(p.doc);
        QCOMPARE(linee(p.t), std::vector<int>{1});
    }

    // A cell narrower than any word: each line as the layout ends it, once
    // units are kept whole. A unit's slash ends no line where words are
    // whole; a hyphen between words, and a slash outside a unit, still may.
    void unitStaysWhole_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("ovunque"); // words break anywhere
        QTest::addColumn<QStringList>("righe");
        const auto caso = [](const char* nome, const char* testo, const QStringList& righe,
                             bool ovunque = false) {
            QTest::newRow(nome) << QString::fromUtf8(testo) << ovunque << righe;
        };
        caso("heading", "Conduttività [W/mK]", {"Conduttività", "[W/mK]"});
        caso("legend", "Flusso [W/m²]", {"Flusso", "[W/m²]"});
        caso("legend step", "12,50 W/m²", {"12,50", "W/m²"});
        caso("transmittance", "W/m²K", {"W/m²K"});
        caso("plain powers", "W/m2", {"W/m2"});
        caso("hyphen", "parete-copertura", {"parete-", "copertura"});
        caso("not a unit", "TPO/PP", {"TPO/", "PP"});
        caso("words", "parete/solaio", {"parete/", "solaio"});
        caso("anywhere", "[W/mK]", {"[", "W", "/", "m", "K", "]"}, true);
    }
    void unitStaysWhole() {
        QFETCH(QString, testo);
        QFETCH(bool, ovunque);
        QFETCH(QStringList, righe);
        Pagina p(QPageSize::A6,
                 QStringLiteral("<table><tr><td width='1'>%1</td></tr></table>")
                     .arg(testo.toHtmlEscaped()),
                 ovunque ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
        unitaIntere(p.doc);
        const QTextBlock b = p.t->cellAt(0, 0).firstCursorPosition().block();
        QStringList lette;
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine l = b.layout()->lineAt(i);
            lette << b.text().mid(l.textStart(), l.textLength()).remove(QChar(0x2060)).trimmed();
        }
        QCOMPARE(lette, righe);
    }
};

QTEST_MAIN(TestPezziTabella)
#include "test_pezzi_tabella.moc"
