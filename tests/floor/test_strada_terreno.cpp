// The floor on the ground in the whole program: from the house picture and
// the catalogue to the input form, "Calcola", the results form and the
// report. The input form's refusals and every variant's reference results
// cover the floor over an unheated space too.

#include "tests/floor/formepavimento.h"
#include "tests/programma.h"
#include "tests/report/relazioneprova.h"
#include "tests/strada.h"

#include "app/casellestrato.h"
#include "app/griglia.h"
#include "app/mappa.h"
#include "bridges/floor/clsgf.h"
#include "bridges/floor/clssf.h"
#include "bridges/floor/frmgf.h"
#include "bridges/floor/frmgfris.h"
#include "bridges/floor/frmsfris.h"
#include "bridges/floor/registrazione.h"
#include "core/clsclima.h"
#include "core/esiti.h"
#include "core/twips.h"
#include "report/frmhtmreport.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace modVeltrane;

namespace {

// Casts the current bridge global to the ground-floor model so the test can reach its soil layer
// `terra`; as a reference `dynamic_cast`, it throws `std::bad_cast` if the current bridge is of
// another class.
clsGF& terreno() {
    return dynamic_cast<clsGF&>(*ponteGF);
}

} // namespace

// One `Programma` is started once for the whole class, and its forms are fetched once, so every
// test shares the same forms and the same global bridge. Tests that change shared boxes (inside
// temperature, humidity, `Ta`, wall length) set them back before returning, so the later tests'
// expected values hold.
class TestStradaTerreno : public QObject {
    Q_OBJECT
    Programma p;
    // Reports are written under this directory once `initTestCase` points
    // `frmHTMReport::cartellaBase` at it; `QTemporaryDir` removes it when the test object is
    // destroyed.
    QTemporaryDir cartellaRelazioni;
    // Null until `initTestCase` has started the program; every test relies on them afterwards.
    frmGF* dati = nullptr;
    frmGFris* ris = nullptr;

    // Picks GF variant `v` the way the user does and requires the input form to be shown, printing
    // the program's collected warnings if it is not.
    void scegli(int v) {
        p.scegli(categoria::GF, v);
        QVERIFY2(dati->isVisible(), qPrintable(p.avvisi.join('\n')));
    }
    // Only the outside temperature is typed (−5); the inside temperature is whatever the form
    // holds (20 after `framesOfEveryVariant`). The ground results form must appear, so only
    // variants 1 to 8 are used with this helper; 9 to 16 show the other results form.
    void calcola(int v) {
        scegli(v);
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
    }
    // Centre of cell (i, j) of the shown drawing, twips.
    QPointF centro(int i, int j) const {
        // Used both as a pixel position for colour checks (after `toPoint`) and as the coordinates
        // passed to the read-out handlers.
        return QRectF(ris->grigliaPubblica().cella(i, j)).center();
    }

private slots:
    void initTestCase() {
        // The program must start before the forms are fetched, and the report directory is set
        // before any test can write a report.
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = cartellaRelazioni.path();
        dati = pavimento::formDati();
        ris = pavimento::formRisultatiTerreno();
    }
    void cleanupTestCase() { p.chiudi(); }
    // Clears the warnings before each test, so checks on `p.avvisi` see only that test's messages.
    void init() { p.avvisi.clear(); }

    // Frames, captions, defaults and the model's layers by wall build-up.
    void framesOfEveryVariant_data() {
        // Variants v and v + 4 (1/5, 2/6, 3/7, 4/8) share a row layout, so each loop adds two
        // rows; numbers are the texts the form shows, with a decimal comma.
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("didascalie"); // frames 2, 3, 4 shown
        QTest::addColumn<QString>("strati");         // layers they fill
        // Pairs in frame order: λ then thickness of frame 2, then frame 3, then frame 4.
        QTest::addColumn<QStringList>("valori");     // λ and s of each
        QTest::addColumn<QString>("muroTerra");      // its caption
        QTest::addColumn<double>("spessMuroTerra");
        QTest::addColumn<QString>("U");
        for (int v : {1, 5})
            QTest::addRow("GF%d", v) << v << QStringList{"3 - Muratura", "4 - Isolante"}
                                     << "muroInt isoPar" << QStringList{"0,8", "0,2", "0,04", "0,1"}
                                     << "5 - Parete interrata" << 0.2 << "0,3425";
        for (int v : {2, 6})
            QTest::addRow("GF%d", v)
                << v << QStringList{"3 - Muratura interna", "4 - Isolante", "5 - Muratura esterna"}
                << "muroInt isoPar muroEst"
                << QStringList{"0,8", "0,1", "0,04", "0,1", "0,8", "0,1"} << "6 - Parete interrata"
                << 0.3 << "0,3425";
        for (int v : {3, 7})
            QTest::addRow("GF%d", v) << v << QStringList{"3 - Muratura", "4 - Isolante"}
                                     << "muroEst isoPar" << QStringList{"0,8", "0,2", "0,04", "0,1"}
                                     << "5 - Parete interrata" << 0.2 << "0,3425";
        // The light-structure variants have a single wall frame, so the below-ground wall is frame
        // 4 in the caption and its U text is 0,3745.
        for (int v : {4, 8})
            QTest::addRow("GF%d", v)
                << v << QStringList{"3 - Struttura leggera"} << "isoPar"
                << QStringList{"0,12", "0,3"} << "4 - Parete interrata" << 0.3 << "0,3745";
    }
    // First fills every box under variant 2, then picks the tested variant, so the checks prove
    // that a new bridge rewrites the layer defaults, the soil λ and the material names. They also
    // prove that it keeps the typed inside temperature and replaces the outside one with the
    // climate minimum.
    void framesOfEveryVariant() {
        QFETCH(int, variante);
        QFETCH(QStringList, didascalie);
        QFETCH(QString, strati);
        QFETCH(QStringList, valori);
        QFETCH(QString, muroTerra);
        QFETCH(double, spessMuroTerra);
        QFETCH(QString, U);
        scegli(2); // leaves texts in every box
        for (const auto& s : dati->strati)
            s.txtMat->setText("Materiale");
        dati->txtTi->setText("21");
        dati->txtLambdaTerra->setText("1,5");
        scegli(variante);
        QCOMPARE(p.finestra()->lblCalcolo()->text(), QStringLiteral("GF%1").arg(variante));
        QVERIFY(dati->fraTerra->isVisibleTo(dati));
        QVERIFY(!dati->fraCantina->isVisibleTo(dati));
        // The 1,5 typed under variant 2 is replaced by the default 2, both in the box and in the
        // model.
        QCOMPARE(dati->txtLambdaTerra->text(), QString("2"));
        QCOMPARE(terreno().terra.lambda(), 2.0);
        QCOMPARE(ponteGF->variante(), variante);
        QCOMPARE(dati->strati[0].fraMat->title(), QString("1 - Solaio"));
        QCOMPARE(dati->strati[1].fraMat->title(), QString("2 - Isolante solaio"));
        // Box 5 is always the below-ground wall; its caption number follows the count of wall
        // frames before it, and its thickness box stays hidden.
        QCOMPARE(dati->strati[5].fraMat->title(), muroTerra);
        QVERIFY(!dati->strati[5].txtSpess->isVisibleTo(dati));
        // Frames 1 and 2 (slab and slab insulation) have the same defaults in every variant.
        for (auto [k, l, s] : {std::tuple{0, "1,4", "0,2"}, std::tuple{1, "0,04", "0,1"}}) {
            QCOMPARE(dati->strati[std::size_t(k)].txtLambda->text(), QString(l));
            QCOMPARE(dati->strati[std::size_t(k)].txtSpess->text(), QString(s));
        }
        QCOMPARE(dati->strati[5].txtLambda->text(), QString("0,8"));
        // Maps the names in the `strati` column to the model's wall members; the k-th name belongs
        // to box 2 + k.
        const std::map<QString, const clsMat*> per{{"muroEst", &ponteGF->muroEst},
                                                   {"isoPar", &ponteGF->isoPar},
                                                   {"muroInt", &ponteGF->muroInt}};
        const QStringList nomi = strati.split(' ');
        for (int k = 0; k < 3; ++k) {
            const auto& s = dati->strati[std::size_t(2 + k)];
            // Boxes past the variant's frame count must be hidden and are not checked further; for
            // example, variants 4/8 check box 2 only.
            QCOMPARE(s.fraMat->isVisibleTo(dati), k < didascalie.size());
            if (k >= didascalie.size()) continue;
            QCOMPARE(s.fraMat->title(), didascalie[k]);
            QCOMPARE(s.txtLambda->text(), valori[2 * k]);
            QCOMPARE(s.txtSpess->text(), valori[2 * k + 1]);
            const clsMat* m = per.at(nomi[k]);
            // The model holds the parsed box text, so the comma text "0,04" must read as 0.04.
            QCOMPARE(m->lambda(), leggiNumero(valori[2 * k]));
            QCOMPARE(m->spess(), leggiNumero(valori[2 * k + 1]));
        }
        for (const auto& [nome, m] : per)
            if (!nomi.contains(nome)) QCOMPARE(m->spess(), 0.0);
        for (const auto& s : dati->strati)
            QCOMPARE(s.txtMat->text(), QString());
        QCOMPARE(ponteGF->solaio.spess(), 0.2);
        QCOMPARE(ponteGF->isoSol.lambda(), 0.04);
        QCOMPARE(ponteGF->muroTerra.lambda(), 0.8);
        // Compared within 1e-12 because this thickness is not typed; the model computes it.
        QVERIFY(std::abs(ponteGF->muroTerra.spess() - spessMuroTerra) < 1e-12);
        QCOMPARE(dati->lblU[0]->text(), U);
        // Zone E walls 0.37 / 0.34.
        QCOMPARE(strada::sfondo(dati->lblU[0]),
                 U == "0,3745" ? QColor(255, 0, 0) : QColor(255, 255, 0));
        QCOMPARE(dati->txtTi->text(), QString("21")); // kept
        QCOMPARE(dati->txtTe->text(), testoNumero(clima->Tmin));
        // Sets the inside temperature back to 20, which the reference results and the mean-U
        // checks assume.
        dati->txtTi->setText("20");
    }

    // A variant v and v + 8 show the same frames.
    void sameFramesForBothKinds() {
        for (int v = 1; v <= 8; ++v) {
            // Compares addresses, so v and v + 8 must use the very same table object, not only
            // equal contents.
            QCOMPARE(&frmGF::caselle(v), &frmGF::caselle(v + 8));
        }
    }

    // The form's frames 2, 3, 4 fill the wall layers the model checks and grids, in box order.
    void wallFramesAreTheModelsWallLayers() {
        for (int v = 1; v <= 16; ++v) {
            scegli(v);
            const std::vector<frmGF::Casella>& righe = frmGF::caselle(v);
            std::vector<clsMat*> parete;
            // Rows 0 and 1 are the slab and its insulation, and the last row is the below-ground
            // wall, so `k + 1 < size` keeps only the wall rows; for example, five rows give k = 2
            // and 3. Each row's pointer to member is applied to the current model to get the
            // layer's address.
            for (std::size_t k = 2; k + 1 < righe.size(); ++k)
                parete.push_back(&((*ponteGF).*(righe[k].strato)));
            QCOMPARE(parete, ponteGF->stratiParete());
            QCOMPARE(righe.back().strato, &clsPavimento::muroTerra);
            QCOMPARE(righe.back().indice, frmGF::casellaMuroTerra);
        }
    }

    // A new model of either kind takes the humidity of its own kind's results form.
    void newModelTakesItsResultsFormsHumidity() {
        // The two kinds' results forms get different humidities (55 and 70). The order 3, 11, 1
        // switches the kind both ways, so each new model must read its own kind's form every time;
        // the percentage is stored as a fraction, so 55 becomes 0.55.
        frmSFris* sotto = pavimento::formRisultatiNonRiscaldato();
        ris->txtUR->setText("55");
        sotto->txtUR->setText("70");
        for (int v : {3, 11, 1}) {
            scegli(v);
            QCOMPARE(ponteGF->suTerreno(), v < 9);
            QCOMPARE(ponteGF->elFin.UR(), v < 9 ? 0.55 : 0.7);
        }
        // Both forms are set back to the same humidity for the later tests.
        ris->txtUR->setText("65");
        sotto->txtUR->setText("65");
    }

    void soilList() {
        scegli(1);
        QCOMPARE(dati->cboTerr->count(), 3);
        const double attesi[] = {1.5, 2, 3.5};
        for (int k = 0; k < 3; ++k) {
            // `setCurrentIndex` does not emit `activated`, which Qt sends only on user choice, so
            // the signal is emitted by hand to run the form's handler.
            dati->cboTerr->setCurrentIndex(k);
            emit dati->cboTerr->activated(k);
            QCOMPARE(dati->txtLambdaTerra->text(), testoNumero(attesi[k]));
            QCOMPARE(terreno().terra.lambda(), attesi[k]);
        }
        QCOMPARE(dati->cboTerr->itemText(2), QString("Roccia omogenea"));
        QCOMPARE(dati->txtLambdaTerra->text(), QString("3,5"));
        // A new bridge writes 2 again and leaves the list's choice.
        scegli(3);
        QCOMPARE(dati->txtLambdaTerra->text(), QString("2"));
        QCOMPARE(dati->cboTerr->currentIndex(), 2);
    }

    void refusals_data() {
        QTest::addColumn<int>("variante");
        // For a layer box, the first character is its index in `strati` and the word picks the
        // field; for example, "5 lambda" is the λ box of box 5.
        QTest::addColumn<QString>("casella"); // "terra", "Ta", or the layer box and its field
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("wall below ground without conductivity")
            << 1 << "5 lambda"
            << "0"
            << "Inserire una conduttività maggiore di zero per lo strato \"5 - Parete interrata\".";
        // Box 5 in variant 4 is captioned "4 - Parete interrata" because that variant has one wall
        // frame; variant 12 shares variant 4's frames and so gives the same caption.
        QTest::newRow("negative conductivity below ground")
            << 4 << "5 lambda"
            << "-0.8"
            << "Inserire una conduttività maggiore di zero per lo strato \"4 - Parete interrata\".";
        QTest::newRow("soil without conductivity")
            << 2 << "terra"
            << "0"
            << "Inserire una conduttività maggiore di zero per lo strato \"Terreno\".";
        QTest::newRow("soil not a number")
            << 2 << "terra"
            << "2..5"
            << "Il valore \"2..5\" di \"Conduttività del terreno\" non è un numero: correggerlo.";
        // Box 2 is variant 4's only wall layer, so a zero thickness empties the whole wall.
        QTest::newRow("wall of zero thickness")
            << 4 << "2 spess"
            << "0"
            << "Lo spessore totale della parete è nullo: inserire lo spessore degli strati.";
        // Over an unheated space.
        QTest::newRow("masonry under the floor without thickness")
            << 9 << "2 spess"
            << "0"
            << "Lo spessore totale della parte di parete che prosegue sotto il solaio è nullo: "
               "inserire lo spessore degli strati.";
        // An empty thickness box is refused with the same message as a zero.
        QTest::newRow("outer leaf under the floor without thickness")
            << 11 << "2 spess"
            << ""
            << "Lo spessore totale della parte di parete che prosegue sotto il solaio è nullo: "
               "inserire lo spessore degli strati.";
        QTest::newRow("lower wall without conductivity")
            << 12 << "5 lambda"
            << "0"
            << "Inserire una conduttività maggiore di zero per lo strato \"4 - Parete interrata\".";
        QTest::newRow("no temperature of the unheated space")
            << 13 << "Ta"
            << ""
            << "Inserire la temperatura dell'ambiente non riscaldato.";
        QTest::newRow("temperature out of range") << 14 << "Ta"
                                                  << "150"
                                                  << "La temperatura dell'ambiente non riscaldato "
                                                     "deve essere compresa fra -273,15 e 100 °C.";
    }
    // A refused input must give exactly one message, leave the model without a calculation, keep
    // the input form shown and move focus to the offending box. `QTRY_COMPARE` waits because the
    // focus may arrive through the event loop.
    void refusals() {
        QFETCH(int, variante);
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        scegli(variante);
        // "Ta" falls through to the default `txtTa`; the layer case replaces it below.
        QLineEdit* box = casella == "terra" ? dati->txtLambdaTerra : dati->txtTa;
        if (casella != "terra" && casella != "Ta") {
            const auto& s = dati->strati[std::size_t(casella.left(1).toInt())];
            box = casella.endsWith("lambda") ? s.txtLambda : s.txtSpess;
        }
        box->setText(testo);
        dati->cmdCalc->click();
        QCOMPARE(p.avvisi, QStringList{messaggio});
        QVERIFY(!ponteGF->elFin.dimensionato()); // nothing ran
        QVERIFY(dati->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // The layer and soil boxes get their defaults back at the next `scegli`, but `Ta` is set
        // here because two rows blank or spoil it.
        dati->txtTa->setText("10");
    }

    // Every variant with its input form's defaults at 20 / −5 °C (10 °C in the
    // unheated space): the program's own results, kept to notice any change
    // (update on purpose).
    void referenceResults_data() {
        // Expected texts are as the labels and grid show them, with a decimal comma and the sign
        // written out.
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("psiI");
        QTest::addColumn<QString>("psiE");
        QTest::addColumn<QString>("flusso");
        QTest::addColumn<QString>("tsiProg");
        QTest::newRow("GF1") << 1 << "0,6994"
                             << "0,6309"
                             << "26,0465"
                             << "14,96";
        QTest::newRow("GF2") << 2 << "0,9003"
                             << "0,8318"
                             << "31,0691"
                             << "12,52";
        QTest::newRow("GF3") << 3 << "0,7954"
                             << "0,7270"
                             << "28,4478"
                             << "10,63";
        QTest::newRow("GF4") << 4 << "0,8043"
                             << "0,7293"
                             << "29,4696"
                             << "11,38";
        QTest::newRow("GF5") << 5 << "0,5160"
                             << "0,4133"
                             << "21,4619"
                             << "13,25";
        QTest::newRow("GF6") << 6 << "0,5137"
                             << "0,4110"
                             << "21,4052"
                             << "12,23";
        QTest::newRow("GF7") << 7 << "0,3158"
                             << "0,2130"
                             << "16,4560"
                             << "17,38";
        QTest::newRow("GF8") << 8 << "0,3497"
                             << "0,2374"
                             << "18,1070"
                             << "15,76";
        QTest::newRow("GF9") << 9 << "0,3520"
                             << "0,1932"
                             << "24,8851"
                             << "14,71";
        QTest::newRow("GF10") << 10 << "0,4823"
                              << "0,3268"
                              << "27,8692"
                              << "12,91";
        QTest::newRow("GF11") << 11 << "0,3557"
                              << "0,1969"
                              << "24,9772"
                              << "10,92";
        QTest::newRow("GF12") << 12 << "0,3848"
                              << "0,2228"
                              << "26,2333"
                              << "11,77";
        QTest::newRow("GF13") << 13 << "0,0639"
                              << "-0,1291"
                              << "17,6824"
                              << "14,28";
        QTest::newRow("GF14") << 14 << "0,0525"
                              << "-0,1373"
                              << "17,1248"
                              << "13,54";
        QTest::newRow("GF15") << 15 << "-0,1331"
                              << "-0,3261"
                              << "12,7581"
                              << "17,58";
        QTest::newRow("GF16") << 16 << "-0,0862"
                              << "-0,2856"
                              << "14,4580"
                              << "16,22";
    }
    void referenceResults() {
        QFETCH(int, variante);
        scegli(variante);
        // The outside and unheated-space temperatures are typed here; the inside 20 comes from the
        // form as left by `framesOfEveryVariant`.
        dati->txtTe->setText("-5");
        dati->txtTa->setText("10");
        dati->cmdCalc->click();
        QVERIFY(p.avvisi.isEmpty());
        QVERIFY(!dati->isVisible());
        // After a successful calculation the input form hides but offers "Avanti" to go back to
        // the results.
        QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
        // The results form of the model's kind, in front.
        FrmRisultati* r = variante < 9 ? static_cast<FrmRisultati*>(ris)
                                       : pavimento::formRisultatiNonRiscaldato();
        QVERIFY(r->isVisible());
        QCOMPARE(p.finestra()->area()->activeSubWindow()->widget(), r);
        QCOMPARE(r->mostrato()->variante(), variante);
        QTEST(r->lblPsiI->text(), "psiI");
        QTEST(r->lblPsiE->text(), "psiE");
        QTEST(r->grdQ->textMatrix(1, 3), "flusso");
        // Row 1 of the flow grid holds the inside values and row 2 the outside ones, as the
        // `valori` array below lays them out; both totals must equal the same reference flow.
        QTEST(r->grdQ->textMatrix(2, 3), "flusso"); // all the heat from the room leaves
        QTEST(r->lblTsiProg->text(), "tsiProg");
        // The same expected text is used for all 16 variants.
        QCOMPARE(r->lblTsiMin->text(), QString("16,69"));
        const clsEF& ef = r->mostrato()->elFin;
        const double valori[2][3] = {{ef.QiPar(), ef.QiSol(), ef.Qi()},
                                     {ef.QePar(), ef.QeSol(), ef.Qe()}};
        for (int i = 0; i < 2; ++i)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(r->grdQ->textMatrix(i + 1, c + 1), esiti::formatoNumero(valori[i][c], 4));
        QCOMPARE(r->grdQ->textMatrix(0, 2), QString("attraverso solaio"));
        // The section U values reached the engine, and over an unheated space
        // the unheated space's wall's and its temperature, with the floor's U
        // of the model's surfaces (hi on both faces).
        const auto& m = static_cast<const clsPavimento&>(*r->mostrato());
        QCOMPARE(ef.U(), m.U());
        // Over an unheated space the engine gets the floor U from `UsolModello`, which must be
        // below the section's `Usol`, while the ground variants pass `Usol` itself.
        QCOMPARE(ef.Usol(), variante >= 9 ? static_cast<const clsSF&>(m).UsolModello() : m.Usol());
        if (variante >= 9) {
            QVERIFY(ef.Usol() < m.Usol());
            QCOMPARE(ef.Ut(), static_cast<const clsSF&>(m).Ut());
            QVERIFY(ef.Ut() > 0);
            QCOMPARE(ef.Ta(), 10.0);
        }
    }

    // Cells in the colours of their values, the air blank, flow lines drawn, in every variant.
    void mapsOfEveryVariant() {
        for (int v = 1; v <= 8; ++v) {
            calcola(v);
            const clsEF& ef = ris->mostrato()->elFin;
            const int NC = ef.griglia().colonne(), NR = ef.griglia().righe();
            // Takes the largest `Q` of every cell, with the grid indexed from 1; it is the top of
            // the flow colour scale and the legend's first value.
            double qMax = 0;
            for (int i = 1; i <= NR; ++i)
                for (int j = 1; j <= NC; ++j)
                    qMax = std::max(qMax, ef.Q(i, j));
            const int N = ef.N(), N1 = ef.N1(), M = ef.M(), M1 = ef.M1();
            // Soil outside and inside, under the wall, the slab, the wall above.
            for (auto [i, j] :
                 {std::pair{3, 3}, {3, NC - 2}, {5, N + 1}, {M + 1, NC - 1}, {NR - 1, N + N1}}) {
                const QPoint c = centro(i, j).toPoint();
                // The temperature picture uses the scale from 25 to −5, the flow picture the scale
                // from `qMax` to 0.
                QCOMPARE(ris->picRis->colore(c), scalaColori(ef.T(i, j), 25, -5));
                // A flow line may cross the centre: the pixel beside it then.
                const QColor q = ris->picQ->colore(c);
                // If a black flow line covers the centre, the pixel one pixel away diagonally
                // (`twipsPerPixel` twips on each axis) is read instead.
                QCOMPARE(q == Qt::black
                             ? ris->picQ->colore(c + QPoint(twipsPerPixel, twipsPerPixel))
                             : q,
                         scalaColori(ef.Q(i, j), qMax, 0));
            }
            // The outside air above the ground and the room stay blank.
            for (auto [i, j] : {std::pair{NR, 2}, {NR, NC - 1}, {M + M1 + 1, 1}}) {
                QCOMPARE(ris->picRis->colore(centro(i, j).toPoint()), QColor(Qt::white));
                QCOMPARE(ris->picQ->colore(centro(i, j).toPoint()), QColor(Qt::white));
            }
            // The legend's top cell shows `qMax` with the decimal count chosen for that magnitude.
            QCOMPARE(ris->grdLeg->textMatrix(1, 1),
                     esiti::formatoNumero(qMax, esiti::decimaliFlussoLegenda(qMax)));
            const int neri = provaPavimento::pixelNeri(ris->picQ->immagine());
            // More than 2000 black pixels in the flow picture is taken as proof that flow lines
            // were drawn.
            QVERIFY2(neri > 2000, qPrintable(QString("GF%1: %2 black pixels").arg(v).arg(neri)));
        }
    }

    void readOuts() {
        calcola(2);
        const clsEF& ef = ris->mostrato()->elFin;
        const int NC = ef.griglia().colonne(), NR = ef.griglia().righe();
        for (auto [i, j] : {std::pair{4, 5}, {ef.M() + 2, NC - 3}, {NR - 2, ef.N() + 2}}) {
            const QPointF c = centro(i, j);
            // Each read-out writes the formatted value of the cell under the point into the
            // picture's tooltip.
            ris->letturaTemperatura(c.x(), c.y());
            QCOMPARE(ris->picRis->toolTip(), esiti::letturaTemperatura(ef.T(i, j)));
            ris->letturaFlusso(c.x(), c.y());
            QCOMPARE(ris->picQ->toolTip(), esiti::letturaFlusso(ef.Q(i, j)));
        }
        // The air outside and in the room, and off the drawing: nothing.
        const QPointF aria = centro(NR - 1, 2), stanza = centro(NR - 1, NC - 1);
        for (QPointF q : {aria, stanza, QPointF(100, 100)}) {
            // A reading on a soil cell is taken first, so an empty tooltip afterwards proves the
            // air, the room or an off-drawing point clears it rather than leaving it unset.
            ris->letturaTemperatura(centro(3, 3).x(), centro(3, 3).y());
            ris->letturaTemperatura(q.x(), q.y());
            QCOMPARE(ris->picRis->toolTip(), QString());
        }
    }

    // The mean U over the wall's internal height and its outer face's height,
    // which starts at the ground surface, from the calculation shown.
    void meanU_data() {
        QTest::addColumn<int>("variante");
        // Added to the typed length to give the outer face's height, for example 3 + 0.2 = 3.2 m
        // for GF1.
        QTest::addColumn<double>("fascia"); // m, the slab band
        QTest::newRow("GF1") << 1 << 0.2;
        QTest::newRow("GF5") << 5 << 0.3;
    }
    void meanU() {
        QFETCH(int, variante);
        QFETCH(double, fascia);
        calcola(variante);
        const clsEF& ef = ris->mostrato()->elFin;
        // 25 is the difference between the inside 20 and the outside −5.
        const double dT = 25, U = ef.U();
        ris->txtLpar->setText("3");
        // Each text change of the length box recomputes the means: the wall's `QiPar / dT` plus U
        // for every metre beyond the first, over the length; for L = 3 that is (2·U + QiPar/25)/3,
        // and for L = 1 only `QiPar / dT` is left.
        QCOMPARE(ris->UmParInt, (2 * U + ef.QiPar() / dT) / 3);
        QVERIFY(std::abs(ris->altezzaEsterna - (3 + fascia)) < 1e-12);
        QCOMPARE(ris->UmParEst, (2 * U + ef.QePar() / dT) / ris->altezzaEsterna);
        QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::formatoNumero(ris->UmParEst, 4));
        // A length no wall has computes nothing, never the value before.
        for (const char* t : {"0", "-3", "abc", "", "0,5"}) {
            ris->txtLpar->setText(t);
            // Zero, negative, non-numeric, empty and 0,5 lengths all leave NaN, not the previous
            // mean.
            QVERIFY(std::isnan(ris->UmParEst));
        }
        ris->txtLpar->setText("1");
        QCOMPARE(ris->UmParInt, ef.QiPar() / dT);
        // Edited layers do not reach the calculation shown.
        ris->cmdDati->click();
        dati->strati[0].txtSpess->setText("0,5");
        // "Avanti" returns to the results without a new calculation, so the outer height must
        // still use the shown calculation's band, not the 0,5 just typed.
        dati->cmdAvanti->click();
        ris->txtLpar->setText("3");
        QVERIFY(std::abs(ris->altezzaEsterna - (3 + fascia)) < 1e-12);
        ris->txtLpar->setText("2");
    }

    // A new calculation shows only its own mean values.
    void meanUOfTheCalculationShown() {
        calcola(1);
        ris->txtLpar->selectAll();
        // Typed by key clicks rather than `setText`, as the user would type; the "0" stays in the
        // box over the next calculation.
        QTest::keyClicks(ris->txtLpar, "0"); // typed: it stays over the next calculation
        calcola(5);
        // The GF5 calculation must not show a mean computed for GF1: with the "0" still there it
        // is NaN and the grid shows the not-available text.
        QVERIFY(std::isnan(ris->UmParEst));
        QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::nonDisponibile);
        ris->txtLpar->setText("2");
        QVERIFY(!std::isnan(ris->UmParEst));
    }

    // After a visit to the catalogue (another picture chosen, no "Avanti"),
    // "Calcola" computes the bridge on the strip and shows its own results form.
    void theModelDecides() {
        calcola(1);
        p.finestra()->lblPonti_Click();
        // The picture index is 0-based, so index 10 is picture 11 and sets `variantePonte` to 11
        // without confirming the choice.
        sceltaPonte::catalogo()->imgPonti_Click(10); // picture 11, an unheated space
        QCOMPARE(variantePonte, std::int16_t(11));
        p.finestra()->lblCalcolo_Click();
        QVERIFY(dati->isVisible());
        QVERIFY(dati->fraTerra->isVisibleTo(dati));
        dati->txtLambdaTerra->setText("1,5");
        // The input form still edits variant 1's model, so the typed soil λ reaches it at once.
        QCOMPARE(terreno().terra.lambda(), 1.5);
        dati->cmdCalc->click();
        QVERIFY(p.avvisi.isEmpty());
        QVERIFY(ris->isVisible());
        // "Calcola" computes the model already on the form (variant 1) in the ground results form,
        // not the picture chosen in the catalogue.
        QCOMPARE(ris->mostrato()->variante(), 1);
        QCOMPARE(ris->mostrato()->elFin.M(), 13);  // the floor insulation under the slab
        // 0,6994 is GF1's reference with soil λ 2, so a different value shows that 1,5 was used.
        QVERIFY(ris->lblPsiI->text() != "0,6994"); // the soil's conductivity reached the engine
    }

    // The report says what the results form shows.
    void reportNumbersAreTheResultsForms() {
        calcola(6);
        ris->txtLpar->setText("2,7");
        const clsEF& ef = ris->mostrato()->elFin;
        // Builds the report HTML for the shown results; the labels below include the trailing
        // spaces with which the report writes them.
        const QString h = provaPavimento::relazione(p, ris);
        QVERIFY(h.contains("<h2>Tipo di ponte: <br /> Solaio su terreno</h2>"));
        for (const char* etichetta : {"1 - Solaio", "2 - Isolante solaio ", "3 - Muratura interna",
                                      "4 - Isolante parete ", "5 - Muratura esterna"})
            QVERIFY2(h.contains(QString("<strong>%1</strong>").arg(etichetta)), etichetta);
        // GF6's report lists no below-ground wall row.
        QVERIFY(!h.contains("Parete interrata"));
        using relazioneProva::riga;
        using relazioneProva::valore;
        // Formats a number as the report does, then as the report's cell text; flows and
        // temperatures use 2 decimals, transmittances 3.
        const auto testo = [](double v, int d) { return valore(esiti::formatoNumero(v, d)); };
        QVERIFY(riga(h, "1 - Solaio").contains("<td>1,4</td><td>0,2</td>"));
        QVERIFY(riga(h, "5 - Muratura esterna").contains("<td>0,8</td><td>0,1</td>"));
        QVERIFY(riga(h, "Flusso totale ").contains(testo(ef.Qi(), 2)));
        QVERIFY(riga(h, "Trasmittanza lineare interna ").contains(testo(ef.PsiI(), 3)));
        QVERIFY(riga(h, "Trasmittanza lineare esterna ").contains(testo(ef.PsiE(), 3)));
        QVERIFY(riga(h, "Trasmittanza sezione corrente").contains(testo(ponteGF->U(), 3)));
        QVERIFY(riga(h, "Trasmittanza media").contains(testo(ris->UmParEst, 3)));
        QVERIFY(riga(h, "Temperatura minima della <br />superficie interna ")
                    .contains(testo(ef.TsiProg(), 2)));
        QVERIFY(riga(h, "Temperatura esterna ").contains(valore("-5")));
        // Sets the wall length back to 2 as the other tests leave it.
        ris->txtLpar->setText("2");
    }
};

// Creates the application and runs every slot; the `.moc` include is needed because the `Q_OBJECT`
// class is declared in this `.cpp`.
QTEST_MAIN(TestStradaTerreno)
#include "test_strada_terreno.moc"
