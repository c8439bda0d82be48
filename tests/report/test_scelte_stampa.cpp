// The print dialog within a run: the first "Stampa" starts from a new
// printer with 20 mm margins; every later one, in any report window, opens
// on what was chosen last (paper, orientation, margins, copies, their order,
// a file), a file proposed under the report's own name in the folder of the
// last one. A cancelled dialog keeps nothing of what was changed in it. Its
// own program: the choices last as long as the run.

#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"

#include "core/categorie.h"
#include "report/frmhtmreport.h"

#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <vector>

namespace {

// What a dialog was handed.
struct Proposta {
    QString documento, file;
    QPrinter::OutputFormat formato;
    QPageLayout pagina;
    int copie;
    QPrinter::PageOrder ordine;
};

} // namespace

class TestSceltaStampa : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base, uscita;

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() {
        frmHTMReport::dialogoStampa = nullptr;
        p.chiudi();
    }

    void choicesCarryToTheNextReport() {
        const QString cartella = QDir(uscita.path()).filePath("stampe");
        QVERIFY(QDir().mkpath(cartella));
        const QString scelto = QDir(cartella).filePath("angolo.pdf");
        const QMarginsF margini(12, 15, 12, 15); // mm
        std::vector<Proposta> proposte;
        frmHTMReport::dialogoStampa = [&](QPrinter& s, QWidget*) {
            proposte.push_back({s.docName(), s.outputFileName(), s.outputFormat(), s.pageLayout(),
                                s.copyCount(), s.pageOrder()});
            switch (proposte.size()) {
            case 1: // A5 across, its own margins, two copies in reverse, to a file
                s.setOutputFileName(scelto);
                s.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                            margini, QPageLayout::Millimeter));
                s.setCopyCount(2);
                s.setPageOrder(QPrinter::LastPageFirst);
                return true;
            case 2: // changed, then cancelled
                s.setOutputFileName(QDir(uscita.path()).filePath("altro.pdf"));
                s.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait,
                                            QMarginsF(), QPageLayout::Millimeter));
                s.setCopyCount(5);
                s.setPageOrder(QPrinter::FirstPageFirst);
                return false;
            default: // only seen
                return false;
            }
        };
        QMdiSubWindow* prima = relazioneDellaVariante(p, categoria::C, 1);
        QVERIFY2(prima, qPrintable(p.avvisi.join('\n')));
        auto* a = qobject_cast<frmHTMReport*>(prima->widget());
        a->cmdStampa->click();
        a->cmdStampa->click();
        QMdiSubWindow* seconda = relazioneDellaVariante(p, categoria::P, 1);
        QVERIFY2(seconda, qPrintable(p.avvisi.join('\n')));
        auto* b = qobject_cast<frmHTMReport*>(seconda->widget());
        b->cmdStampa->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(proposte.size(), std::size_t(3));

        // The first: a new printer's, under the report's name, with margins
        // of a printed page's.
        const QPrinter nuova(QPrinter::HighResolution);
        QCOMPARE(proposte[0].documento, a->windowTitle());
        QCOMPARE(proposte[0].pagina.pageSize(), nuova.pageLayout().pageSize());
        QCOMPARE(proposte[0].pagina.orientation(), nuova.pageLayout().orientation());
        QCOMPARE(proposte[0].pagina.margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));
        QCOMPARE(proposte[0].copie, 1);
        QCOMPARE(proposte[0].ordine, QPrinter::FirstPageFirst);
        QCOMPARE(proposte[0].file, nuova.outputFileName());
        // The others: what the first chose, the cancelled changes forgotten,
        // the file named after each one's own report.
        const std::pair<int, const frmHTMReport*> dopo[] = {{1, a}, {2, b}};
        for (const auto& [i, f] : dopo) {
            const Proposta& v = proposte[std::size_t(i)];
            QCOMPARE(v.documento, f->windowTitle());
            QCOMPARE(v.formato, QPrinter::PdfFormat);
            QCOMPARE(v.file, QDir(cartella).filePath(f->windowTitle() + ".pdf"));
            QCOMPARE(v.pagina.pageSize().id(), QPageSize::A5);
            QCOMPARE(v.pagina.orientation(), QPageLayout::Landscape);
            QCOMPARE(v.pagina.margins(QPageLayout::Millimeter), margini);
            QCOMPARE(v.copie, 2);
            QCOMPARE(v.ordine, QPrinter::LastPageFirst);
        }
        // The file of the first print, on A5 across.
        QPdfDocument letto;
        QCOMPARE(letto.load(scelto), QPdfDocument::Error::None);
        const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point).transposed();
        QCOMPARE(letto.pagePointSize(0).toSize(), a5.toSize());
        QVERIFY(!QFile::exists(QDir(uscita.path()).filePath("altro.pdf")));
    }
};

QTEST_MAIN(TestSceltaStampa)
#include "test_scelte_stampa.moc"
