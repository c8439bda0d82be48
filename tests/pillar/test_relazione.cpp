// The pillar's report through the whole program: the pillar's row first and
// each variant's layers with the report's labels, the transmittances before
// the conditions with the pillar's U, Psi with four decimals, and every
// number that of the calculation shown.

#include "tests/programma.h"
#include "tests/report/documentoprova.h"
#include "tests/report/relazioneprova.h"

#include "app/frmrisultati.h"
#include "bridges/elencocategorie.h"
#include "bridges/pillar/clsp.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/frmpris.h"
#include "bridges/pillar/registrazione.h"
#include "core/esiti.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace modVeltrane;
using relazione::testoFisso;

using relazioneProva::riga;
using relazioneProva::valore;

// Runs the whole program through its main window, fills the pillar's input form, presses "Calcola"
// and reads the report as HTML text. Every check compares the report with the model the results
// form shows.
class TestRelazionePilastro : public QObject {
    Q_OBJECT
    Programma p;
    // The folder lives as long as the test object, and initTestCase points
    // frmHTMReport::cartellaBase at it before any report window opens.
    QTemporaryDir base; // the report windows' folders
    // Both pointers stay null until initTestCase has started the program, so no helper below may
    // run before it.
    frmP* dati = nullptr;
    frmPris* ris = nullptr;

    // Builds the report from the results form, so it follows the calculation on show and not the
    // boxes' current text.
    QString relazione() { return relazioneProva::documento(p, ris); }
    // Sets the outdoor temperature to -5 before each calculation so every run has the same
    // conditions. A visible results form means "Calcola" was accepted; otherwise the program's
    // warnings are printed.
    void calcola() {
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
        dati = pilastro::formDati();
        ris = pilastro::formRisultati();
    }
    void cleanupTestCase() { p.chiudi(); }

    // P3 puts the insulation in box 1: the report still prints the masonry first.
    void numbersOfTheCalculationShown() {
        // Variant 3, with named materials and a 3 m wall, so the report's cells can be told apart.
        p.scegli(categoria::P, 3);
        dati->strati[0].txtMat->setText("Calcestruzzo");
        dati->strati[1].txtMat->setText("EPS");
        dati->strati[2].txtMat->setText("Mattone");
        dati->txtL->setText("3");
        calcola();
        const auto& m = static_cast<const clsP&>(*ris->mostrato());
        const clsEF& ef = m.elFin;
        const double Umedia = dati->Umedia();
        // The pillar counts as 0.3 m beside the wall, so the mean is (U·3 + Upil·0.3)/3.3.
        QCOMPARE(Umedia, (m.U() * 3 + m.Upil() * 0.3) / 3.3);
        // Edits after "Calcola" do not reach the report of the calculation shown.
        ris->cmdDati->click();
        // A 5 m wall and a 0.4 m pillar after "Calcola"; "Avanti" then returns to the results
        // without calculating, so the report must still show 3 m and 0.3 m.
        dati->txtL->setText("5");
        dati->strati[0].txtSpess->setText("0,4");
        dati->cmdAvanti->click();
        const QString h = relazione();
        QVERIFY(h.contains("<br /> Pilastro</h2>"));
        // The labels are in report order: the masonry is row 2 and the insulation row 3, although
        // the form's box 1 holds EPS for this variant. Each cell string holds the material, its λ
        // and its thickness.
        const char* etichette[] = {"1 - Pilastro", "2 - Muratura", "3 - Isolante parete "};
        const char* celle[] = {"<td>Calcestruzzo</td><td>2</td><td>0,3</td>",
                               "<td>Mattone</td><td>0,8</td><td>0,2</td>",
                               "<td>EPS</td><td>0,04</td><td>0,1</td>"};
        qsizetype prima = -1;
        for (int k = 0; k < 3; ++k) {
            const QString r = riga(h, etichette[k]);
            QVERIFY2(r.contains(celle[k]), qPrintable(r));
            // The first position of each bold label must be past the previous one, which proves
            // the rows' order.
            const qsizetype dove = h.indexOf(QString("<strong>") + etichette[k]);
            QVERIFY(dove > prima);
            prima = dove;
        }
        // Limit, section, pillar (no verdict), mean: before the conditions.
        const QStringList ordine{"Trasmittanza limite",           "Trasmittanza sezione corrente",
                                 "Trasmittanza pilastro ",        "Trasmittanza media",
                                 "Temperatura esterna ",          "Flusso totale ",
                                 "Trasmittanza lineare interna ", "Trasmittanza lineare esterna "};
        // The same order check again, for the transmittances before the conditions.
        prima = -1;
        for (const QString& e : ordine) {
            const qsizetype dove = h.indexOf("<strong>" + e);
            QVERIFY2(dove > prima, qPrintable(e));
            prima = dove;
        }
        QVERIFY(riga(h, "Trasmittanza sezione corrente").contains(valore(testoFisso(ef.U(), 3))));
        const QString pil = riga(h, "Trasmittanza pilastro ");
        QVERIFY2(pil.contains(valore(testoFisso(m.Upil(), 3))), qPrintable(pil));
        // The pillar's row carries no verdict against the limit, unlike the rows checked around
        // it.
        QVERIFY(!pil.contains("Limite"));
        QVERIFY(riga(h, "Trasmittanza media").contains(valore(testoFisso(Umedia, 3))));
        QVERIFY(riga(h, "Flusso totale ").contains(valore(testoFisso(ef.Qe(), 2))));
        QVERIFY(riga(h, "Trasmittanza lineare interna ").contains(valore(ris->lblPsiI->text())));
        QVERIFY(riga(h, "Trasmittanza lineare esterna ").contains(valore(ris->lblPsiE->text())));
        QVERIFY(riga(h, "Temperatura minima della <br />superficie interna ")
                    .contains(valore(ris->lblTsiProg->text())));
        // Puts the length, the pillar thickness and the names back, so the next slot starts from
        // the form's defaults.
        dati->txtL->setText("2");
        dati->strati[0].txtSpess->setText("0,3");
        for (int i = 0; i < 3; ++i)
            dati->strati[std::size_t(i)].txtMat->clear();
    }

    // Each variant's layer rows, in the report's order and with its labels.
    void layerRowsOfEveryVariant_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("etichette");
        // The four labels of the cavity wall, shared by P2, P5, P6 and P7; each of the last three
        // adds a fifth row.
        const QStringList cavita{"1 - Pilastro", "2 - Muratura interna", "3 - Isolante parete ",
                                 "4 - Muratura esterna"};
        QTest::newRow("P1") << 1
                            << QStringList{"1 - Pilastro", "2 - Muratura", "3 - Isolante parete "};
        QTest::newRow("P2") << 2 << cavita;
        QTest::newRow("P4") << 4 << QStringList{"1 - Pilastro", "2 - Struttura leggera"};
        QTest::newRow("P5") << 5 << (cavita + QStringList{"5 - Isolante esterno"});
        QTest::newRow("P6") << 6 << (cavita + QStringList{"5 - Isolante pilastro"});
        QTest::newRow("P7") << 7 << (cavita + QStringList{"5 - Isolante pilastro"});
    }
    void layerRowsOfEveryVariant() {
        QFETCH(int, variante);
        QFETCH(QStringList, etichette);
        p.scegli(categoria::P, variante);
        calcola();
        const QString h = relazione();
        // The shown model's own rows must match the expected labels in number and text, before
        // their place in the HTML is checked.
        const auto righe = ris->mostrato()->righeRelazione();
        QCOMPARE(int(righe.size()), etichette.size());
        qsizetype prima = -1;
        for (int k = 0; k < etichette.size(); ++k) {
            QCOMPARE(righe[std::size_t(k)].etichetta, etichette[k]);
            // The closing tag is part of the search, so a label matches only as a whole label.
            const qsizetype dove = h.indexOf("<strong>" + etichette[k] + "</strong>");
            QVERIFY2(dove > prima, qPrintable(etichette[k]));
            prima = dove;
        }
        QVERIFY(riga(h, "Trasmittanza media").contains(valore(testoFisso(dati->Umedia(), 3))));
    }
};

// QTEST_MAIN creates the application and runs the slots in the order they are declared, after
// initTestCase.
QTEST_MAIN(TestRelazionePilastro)
#include "test_relazione.moc"
