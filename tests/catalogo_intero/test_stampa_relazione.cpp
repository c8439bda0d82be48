// "Stampa" in the report window, with a PDF printer on A4 in place of the
// print dialog, read back from the PDF page by page: every table of the
// report on one page, the paragraphs between them printed in their place, no
// page that holds nothing but its number, no text beyond the printer's
// margins (cut off there), and the window's document as it was. One report of each category,
// the tallest of the catalogue, one with a comment typed above the tables,
// and printers whose margins leave less room than the maps take.

#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"

#include "core/categorie.h"
#include "report/frmhtmreport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace {

constexpr int righeCommento = 40;

// A text as compared with the PDF's: without blanks and pictures, which
// the PDF's text does not keep alike.
QString compatto(QString t) {
    t.remove(QChar::ObjectReplacementCharacter);
    t.erase(std::remove_if(t.begin(), t.end(), [](QChar c) { return c.isSpace(); }), t.end());
    return t;
}

// What must stand on one page: a table's cells, in order, or one paragraph.
struct Blocco {
    QString nome;      // for the failure message: its first text
    QStringList testi; // compact, none empty
};

// The document's own flow, top to bottom: each table with the texts of its
// cells (row by row, a spanning cell once), each paragraph that is not blank.
std::vector<Blocco> blocchi(QTextDocument& doc) {
    std::vector<Blocco> b;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        Blocco blocco;
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            for (int r = 0; r < t->rows(); ++r)
                for (int k = 0; k < t->columns(); ++k) {
                    const QTextTableCell c = t->cellAt(r, k);
                    if (c.row() != r || c.column() != k) continue;
                    QTextCursor sel(&doc);
                    sel.setPosition(c.firstPosition());
                    sel.setPosition(c.lastPosition(), QTextCursor::KeepAnchor);
                    const QString testo = compatto(sel.selectedText());
                    if (!testo.isEmpty()) blocco.testi << testo;
                }
        } else if (!it.currentFrame()) {
            const QString testo = compatto(it.currentBlock().text());
            if (!testo.isEmpty()) blocco.testi << testo;
        }
        if (blocco.testi.isEmpty()) continue;
        blocco.nome = blocco.testi.front();
        b.push_back(blocco);
    }
    return b;
}

} // namespace

class TestStampaRelazione : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base, uscita;

private slots:
    void initTestCase() {
        // As the program runs: the screen's own dots per inch, not the test's fixed 96.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }

    void everyTableOnOnePage_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("commento");   // lines typed above the tables
        QTest::addColumn<double>("margine"); // mm, the printer's; negative: its own
        const std::pair<int, int> categorie[] = {
            {categoria::R, 1},  {categoria::B, 1},  {categoria::C, 1},
            {categoria::IF, 1}, {categoria::IW, 1}, {categoria::P, 1},
            {categoria::W, 1},  {categoria::GF, 1}, {categoria::GF, 9}};
        for (const auto& [k, v] : categorie)
            QTest::addRow("%s", qPrintable(categoria::codice(k, v))) << k << v << 0 << -1.0;
        // The roof with five layers and six transmittances: the tallest report.
        QTest::addRow("R2 tallest") << int(categoria::R) << 2 << 0 << -1.0;
        QTest::addRow("P1 commented") << int(categoria::P) << 1 << righeCommento << -1.0;
        // Less room than the maps with their legends take: tall ones, wide ones.
        QTest::addRow("C1 wide margins") << int(categoria::C) << 1 << 0 << 30.0;
        QTest::addRow("P1 wide margins") << int(categoria::P) << 1 << 0 << 30.0;
    }
    void everyTableOnOnePage() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(int, commento);
        QFETCH(double, margine);
        QMdiSubWindow* sw = relazioneDellaVariante(p, k, v);
        QVERIFY2(sw, qPrintable(p.avvisi.join('\n')));
        auto* f = qobject_cast<frmHTMReport*>(sw->widget());
        QTextDocument* doc = f->HTMrep->document();
        if (commento > 0) {
            // Typed at the top, above the tables.
            f->HTMrep->moveCursor(QTextCursor::Start);
            for (int i = 1; i <= commento; ++i) {
                QTest::keyClicks(f->HTMrep, QStringLiteral("Nota %1 del progettista").arg(i));
                QTest::keyClick(f->HTMrep, Qt::Key_Return);
            }
        }
        const QString html = doc->toHtml();
        const std::vector<Blocco> attesi = blocchi(*doc);

        const QString pdf =
            QDir(uscita.path()).filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
        QRectF stampabile; // points, the page less the printer's margins
        frmHTMReport::dialogoStampa = [&](QPrinter& stampante, QWidget*) {
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(pdf);
            stampante.setPageSize(QPageSize(QPageSize::A4));
            if (margine >= 0)
                stampante.setPageMargins(QMarginsF(margine, margine, margine, margine),
                                         QPageLayout::Millimeter);
            stampabile = stampante.pageLayout().paintRect(QPageLayout::Point);
            return true;
        };
        f->cmdStampa->click();
        frmHTMReport::dialogoStampa = nullptr;
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(doc->toHtml(), html);

        QPdfDocument letto;
        QCOMPARE(letto.load(pdf), QPdfDocument::Error::None);
        QStringList pagine; // compact text of each page, without its number
        for (int i = 0; i < letto.pageCount(); ++i) {
            const QPdfSelection tutto = letto.getAllText(i);
            QString testo = compatto(tutto.text());
            const QString numero = QString::number(i + 1);
            QVERIFY2(testo.endsWith(numero),
                     qPrintable(QStringLiteral("page %1: %2").arg(numero, testo)));
            testo.chop(numero.size());
            QVERIFY2(!testo.isEmpty(),
                     qPrintable(QStringLiteral("page %1 holds only its number").arg(numero)));
            pagine << testo;
            const QRectF r = tutto.boundingRectangle();
            QVERIFY2(r.left() >= stampabile.left() && r.right() <= stampabile.right(),
                     qPrintable(QStringLiteral("page %1: text from %2 to %3 pt, the printer's "
                                               "page from %4 to %5 pt")
                                    .arg(numero)
                                    .arg(r.left())
                                    .arg(r.right())
                                    .arg(stampabile.left())
                                    .arg(stampabile.right())));
        }
        // Each text found after the one before it, and on which page.
        int pagina = 0, dove = 0;
        for (const Blocco& b : attesi) {
            QStringList suPagine;
            for (const QString& testo : b.testi) {
                int trovato = -1;
                while (pagina < pagine.size() &&
                       (trovato = pagine[pagina].indexOf(testo, dove)) < 0)
                    ++pagina, dove = 0;
                QVERIFY2(
                    trovato >= 0,
                    qPrintable(QStringLiteral("\"%1\" of \"%2\" not printed").arg(testo, b.nome)));
                dove = trovato + testo.size();
                if (!suPagine.contains(QString::number(pagina + 1)))
                    suPagine << QString::number(pagina + 1);
            }
            QVERIFY2(suPagine.size() == 1,
                     qPrintable(QStringLiteral("\"%1\" on pages %2")
                                    .arg(b.nome)
                                    .arg(suPagine.join(QStringLiteral(", ")))));
        }
        sw->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestStampaRelazione)
#include "test_stampa_relazione.moc"
