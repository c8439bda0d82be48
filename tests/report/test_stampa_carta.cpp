// "Stampa" where the paper is small or a picture large, each report printed
// to a PDF file through its window and read back: each line of text is in
// the file once.

#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"
#include "tests/report/stampaletta.h"

#include "core/categorie.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <vector>

using namespace stampata;

namespace {

constexpr int righeNota = 30; // sentences of a long note

// Where the report's own picture of the given name is.
QTextCursor dopoLImmagine(QTextDocument& doc, const QString& nome) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat();
                f.isImageFormat() && f.toImageFormat().name() == nome) {
                QTextCursor c(b);
                c.movePosition(QTextCursor::EndOfBlock);
                return c;
            }
    return {};
}

// The words of a page whose middles lie outside a rectangle.
QStringList paroleFuori(const std::vector<Parola>& pagina, const QRectF& dentro) {
    QStringList fuori;
    for (const Parola& p : pagina)
        if (!dentro.contains(p.dove.center()))
            fuori << QStringLiteral("\"%1\" at %2").arg(p.testo, testoRettangolo(p.dove));
    return fuori;
}

} // namespace

class TestStampaCarta : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base, uscita;
    QMdiSubWindow* finestra = nullptr;

    frmHTMReport* relazione() const { return qobject_cast<frmHTMReport*>(finestra->widget()); }
    QString percorso() const {
        return QDir(uscita.path()).filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
    }

private slots:
    void initTestCase() {
        // As the program runs: the screen's own dots per inch.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }
    void cleanup() {
        if (finestra) {
            relazione()->chiudiSenzaChiedere();
            finestra->close();
            finestra = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.avvisi.clear();
    }

    // Text that runs on from one page to the next, a long note under the
    // temperature map or a long paragraph above the tables: each line is in
    // the file once, on its page within the margins; none is drawn, clipped
    // away, above the top margin.
    void eachLineOnce_data() {
        QTest::addColumn<bool>("sottoLaMappa"); // else above the tables
        QTest::addColumn<QPageLayout>("pagina");
        QTest::newRow("under a map, A4 landscape")
            << true << carta(QPageSize::A4, 20, QPageLayout::Landscape);
        QTest::newRow("under a map, A5") << true << carta(QPageSize::A5, 20);
        QTest::newRow("above the tables, A6") << false << carta(QPageSize::A6, 20);
    }
    void eachLineOnce() {
        QFETCH(bool, sottoLaMappa);
        QFETCH(QPageLayout, pagina);
        finestra = relazioneDellaVariante(p, categoria::R, 1);
        QVERIFY2(finestra, qPrintable(p.avvisi.join('\n')));
        QTextDocument& doc = *relazione()->HTMrep->document();
        QString nota;
        for (int i = 1; i <= righeNota; ++i)
            nota += QStringLiteral("Osservazione numero %1,5 sulla mappa delle temperature. ").arg(i);
        QTextCursor dove(&doc);
        if (sottoLaMappa) dove = dopoLImmagine(doc, relazione::immagineTemperatura);
        QVERIFY(!dove.isNull());
        incolla(relazione()->HTMrep, dove, QString(),
                sottoLaMappa ? QStringLiteral("\n") + nota : nota + QStringLiteral("\n"));
        const QString pdf = percorso();
        const QRectF stampabile = stampa(relazione(), pdf, pagina);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));

        const std::vector<std::vector<Parola>> pagine = paroleConPosto(pdf);
        QVERIFY(pagine.size() > 1);
        int osservazioni = 0, conNota = 0; // pages with some of the note
        for (std::size_t i = 0; i < pagine.size(); ++i) {
            const QStringList fuori = paroleFuori(pagine[i], stampabile);
            QVERIFY2(fuori.isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(i + 1) + fuori.join(u' ')));
            const auto n = std::count_if(pagine[i].begin(), pagine[i].end(), [](const Parola& w) {
                return w.testo == QStringLiteral("Osservazione");
            });
            osservazioni += int(n);
            conNota += n > 0;
        }
        QCOMPARE(osservazioni, righeNota);
        QVERIFY2(conNota > 1, "the note is on one page");
    }
};

QTEST_MAIN(TestStampaCarta)
#include "test_stampa_carta.moc"
