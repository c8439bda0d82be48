// The wall-roof junction from "Avanti" to the results form, as the user walks
// it: the boxes of every variant, the two U values against their own limits,
// the refusals of "Calcola", the results, maps and mean U values.

#include "tests/strada.h"

#include "app/avvisi.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/mappa.h"
#include "bridges/elencocategorie.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/frmr.h"
#include "bridges/roof/frmrris.h"
#include "bridges/roof/registrazione.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/esiti.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <map>

using namespace modVeltrane;

// Walks the roof category's input and results forms through the catalogue's "Avanti". QtTest runs
// initTestCase once, then init before each test slot. So every test shares the same two forms and
// the same message list, and starts from the boxes that init rewrites.
class TestStradaTetto : public QObject {
    Q_OBJECT

    QStringList avvisi;
    // The roof input form, fetched once in initTestCase and reused by every test. Its boxes carry
    // over from one test to the next unless init or nuovo rewrites them.
    frmR* dati = nullptr;
    // The results form, also shared. meanUOfWallAndRoof puts its length boxes back to 1 at the end
    // so that later tests see the default lengths.
    frmRris* ris = nullptr;

    // Shows the input form, creates a new model of variant v in the category's global and runs the
    // form's nuovo, as strada::avanti does.
    void avanti(int v) { QVERIFY(strada::avanti(categoria::R, v)); }
    static QColor sfondo(const QLabel* l) { return strada::sfondo(l); }
    // Box i of the five layer frames: 0 slab, 1 roof insulation, 2 to 4 the wall or parapet layers
    // of the variant.
    QLineEdit* lambda(int i) { return dati->strati[std::size_t(i)].txtLambda; }
    QLineEdit* spess(int i) { return dati->strati[std::size_t(i)].txtSpess; }
    // Counts the pixels that are exactly black over the whole map image. The map tests use this
    // count as a floor for the lines drawn over the colours.
    int neri(const Mappa* m) {
        const QImage& img = m->immagine();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(Qt::black);
        return n;
    }

    // Whether a pixel inside the cell (twips) shows the colour.
    static bool dipinta(const Mappa* m, const QRect& cella, const QColor& colore) {
        // The cell comes in twips and is turned into a pixel rectangle. The scan then skips its
        // first and last row and column, so the grid lines drawn on the cell's edges cannot count
        // as the colour.
        const QRect px(Mappa::pixel(cella.topLeft()), Mappa::pixel(cella.bottomRight()));
        for (int y = px.top() + 1; y < px.bottom(); ++y)
            for (int x = px.left() + 1; x < px.right(); ++x)
                if (m->immagine().pixelColor(x, y) == colore) return true;
        return false;
    }

private slots:
    // preparaSito must run first: it sets the Italian locale (hence the comma decimals in every
    // expected text), routes messages into avvisi and sets the site's Tmin of -5. If it fails, the
    // database error is the failure message.
    void initTestCase() {
        QString errore;
        QVERIFY2(strada::preparaSito(avvisi, &errore), qPrintable(errore));
        tetto::registraTetto();
        dati = tetto::formDati();
        ris = tetto::formRisultati();
        // Connects each form's mostraForm to a plain show(), so that "Calcola" brings up the
        // results form without a main window.
        strada::mostraASoli(this, dati, ris);
    }
    // The boxes that nuovo leaves as they are, back to the designer's texts.
    void init() {
        // Each test asserts on the messages it caused alone, so the list starts empty.
        avvisi.clear();
        // Rows are box 0 then box 1, each as {λ, s}: slab 1,4 W/mK by 0,1 m and roof insulation
        // 0,04 W/mK by 0,1 m, the same values that provaTetto::stratiPredefiniti writes.
        const char* testi[2][2] = {{"1.4", "0.1"}, {"0.04", "0.1"}};
        for (int i = 0; i < 2; ++i) {
            lambda(i)->setText(testi[i][0]);
            spess(i)->setText(testi[i][1]);
        }
        // txtL[0] and txtL[1] are the parapet heights (0,17 m, checked against altezzaParapetto).
        // txtL[2] is the strip thickness of variant 10, which becomes isoPar's 0,1 m.
        dati->txtL[0]->setText("0.17");
        dati->txtL[1]->setText("0.17");
        dati->txtL[2]->setText("0.1");
        dati->txtTi->setText("20");
    }

    // R2 at the defaults, zone E: the wall between its two limits, the roof above both.
    void sectionUValuesAgainstTheirOwnLimits() {
        avanti(2);
        // Wall of R2: 0,1/0,8 + 0,1/0,04 + 0,1/0,8 = 2,75 m²K/W. 0,3425 is 1/2,92, which leaves
        // 0,17 for the two surfaces. It lies between 0,34 and 0,37, so the label is yellow.
        QCOMPARE(dati->lblU[0]->text(), QString("0,3425"));
        QCOMPARE(sfondo(dati->lblU[0]), QColor(255, 255, 0));
        // Roof: 1/(0,04 + 0,1 + 0,1/1,4 + 0,1/0,04) = 1/2,7114 = 0,3688, above the roof limit of
        // 0,32, so the label is red.
        QCOMPARE(dati->lblU[1]->text(), QString("0,3688"));
        QCOMPARE(sfondo(dati->lblU[1]), QColor(255, 0, 0));
        // Thicker roof insulation: the roof's U turns green against the roof limits.
        spess(1)->setText("0,2");
        // Only the text is changed, with no click, so the label follows the box directly. With 0,2
        // m the sum is 5,2114, U is about 0,1919, below 0,32 and green.
        QCOMPARE(dati->lblU[1]->text(),
                 esiti::formatoNumero(1 / (0.04 + 0.1 + 0.1 / 1.4 + 0.2 / 0.04), 4));
        QCOMPARE(sfondo(dati->lblU[1]), QColor(0, 255, 0));
        // The limit table: a row for the walls, one for the roofs.
        QCOMPARE(dati->grdUlim->textMatrix(1, 0), QString("Pareti"));
        QCOMPARE(dati->grdUlim->textMatrix(2, 0), QString("Coperture"));
        QCOMPARE(dati->grdUlim->textMatrix(2, 1), QString("0,32"));
        QCOMPARE(dati->grdUlim->textMatrix(0, 0), QString("U limite zona E"));
    }

    // A parapet height or a strip thickness alone changes neither U value.
    void extraBoxesLeaveTheUValues() {
        // The variants with a dimension box of their own: 5 a parapet height (txtL[0]), 10 the
        // strip (txtL[2]), 11 the light parapet (txtL[1]).
        for (int v : {5, 10, 11}) {
            avanti(v);
            QLineEdit* box = dati->casellaDimensione(v);
            QVERIFY(box && box->isVisibleTo(dati));
            // The texts and style sheets (which carry the colour) are taken before the edit and
            // must come out identical after it.
            const QString U[2] = {dati->lblU[0]->text(), dati->lblU[1]->text()};
            const QString colori[2] = {dati->lblU[0]->styleSheet(), dati->lblU[1]->styleSheet()};
            box->setText("0,05");
            for (int k = 0; k < 2; ++k) {
                QCOMPARE(dati->lblU[std::size_t(k)]->text(), U[k]);
                QCOMPARE(dati->lblU[std::size_t(k)]->styleSheet(), colori[k]);
            }
        }
    }

    // Which frames each variant shows, with what, and into which layer of the model.
    void variantsShowTheirBoxes_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("didascalie"); // of the frames shown from box 2 on
        QTest::addColumn<QStringList>("valori");     // λ and s of those boxes, as written
        QTest::addColumn<QString>("strati");         // model layers they fill
        QTest::addColumn<int>("extra");              // txtL box shown, -1 none
        QTest::addColumn<QString>("U");              // wall U
        // Wall insulation as written in the form (λ then s), common to every variant that has one.
        const QStringList iso{"0,04", "0,1"};
        // Variants 1, 9 and 5 share the layers. Only 5 shows a parapet height. A 0,2 m leaf at 0,8
        // gives 0,25 + 2,5, the same 2,75 as R2, hence the same 0,3425.
        for (int v : {1, 9, 5})
            QTest::addRow("R%d", v) << v << QStringList{"3 - Muratura", "4 - Isolante parete"}
                                    << (QStringList{"0,8", "0,2"} + iso) << "muroInt isoPar"
                                    << (v == 5 ? 0 : -1) << "0,3425";
        for (int v : {2, 6})
            QTest::addRow("R%d", v) << v
                                    << QStringList{"3 - Muratura interna", "4 - Isolante parete",
                                                   "5 - Muratura esterna"}
                                    << (QStringList{"0,8", "0,1"} + iso + QStringList{"0,8", "0,1"})
                                    << "muroInt isoPar muroEst" << (v == 6 ? 0 : -1) << "0,3425";
        for (int v : {3, 7})
            QTest::addRow("R%d", v) << v << QStringList{"3 - Muratura", "4 - Isolante parete"}
                                    << (QStringList{"0,8", "0,2"} + iso) << "muroEst isoPar"
                                    << (v == 7 ? 0 : -1) << "0,3425";
        // Light structure of 0,3 m at 0,12: 2,5 + 0,17 = 2,67, so U = 0,3745. Variant 8 shows the
        // parapet height (box 0) and 10 the strip thickness (box 2).
        for (int v : {4, 8, 10})
            QTest::addRow("R%d", v) << v << QStringList{"3 - Struttura leggera"}
                                    << QStringList{"0,12", "0,3"} << "matLegg"
                                    << (v == 8    ? 0
                                        : v == 10 ? 2
                                                  : -1)
                                    << "0,3745";
        // The light parapet of box 4 shows the text 0,1 for s, but its thickness box is hidden and
        // the model's thickness must be 0.
        QTest::addRow("R11") << 11
                             << QStringList{"3 - Muratura", "4 - Isolante parete",
                                            "5 - Struttura leggera"}
                             << (QStringList{"0,8", "0,2"} + iso + QStringList{"0,12", "0,1"})
                             << "muroInt isoPar matLegg" << 1 << "0,3425";
        QTest::addRow("R12") << 12 << QStringList{"3 - Struttura leggera", "4 - Isolante parete"}
                             << (QStringList{"0,12", "0,3"} + iso) << "matLegg isoPar" << 0
                             << "0,3745";
    }
    void variantsShowTheirBoxes() {
        QFETCH(int, variante);
        QFETCH(QStringList, didascalie);
        QFETCH(QStringList, valori);
        QFETCH(QString, strati);
        QFETCH(int, extra);
        QFETCH(QString, U);
        // Variant 2 first fills and shows every box. The names and the 21 written after it then
        // show what the second "Avanti" keeps and what it rewrites.
        avanti(2); // leaves texts in every box
        for (const auto& s : dati->strati)
            s.txtMat->setText("nome");
        dati->txtTi->setText("21");
        avanti(variante);
        QCOMPARE(dati->strati[0].fraMat->title(), QString("1 - Solaio"));
        QCOMPARE(dati->strati[1].fraMat->title(), QString("2 - Isolante solaio"));
        QCOMPARE(dati->strati[0].txtMat->text(), QString("nome")); // box 0 keeps its name
        // Links each layer name of the "strati" column to the material of the model just created,
        // to check that the boxes reached it.
        const std::map<QString, const clsMat*> per{{"muroEst", &ponteR->muroEst},
                                                   {"muroInt", &ponteR->muroInt},
                                                   {"isoPar", &ponteR->isoPar},
                                                   {"matLegg", &ponteR->matLegg}};
        const QStringList nomi = strati.split(' ');
        // Boxes 2 to 4 line up with the row's captions and values at k = 0 to 2. Boxes past the
        // row's captions must be hidden.
        for (int i = 2; i < 5; ++i) {
            const auto& s = dati->strati[std::size_t(i)];
            const int k = i - 2;
            QCOMPARE(s.fraMat->isVisibleTo(dati), k < didascalie.size());
            // The names of boxes 1-3 are emptied, box 4's when it is given values again.
            QCOMPARE(s.txtMat->text(),
                     i < 4 || k < didascalie.size() ? QString() : QString("nome"));
            if (k >= didascalie.size()) continue;
            QCOMPARE(s.fraMat->title(), didascalie[k]);
            QCOMPARE(s.txtLambda->text(), valori[2 * k]);
            QCOMPARE(s.txtSpess->text(), valori[2 * k + 1]);
            const clsMat* m = per.at(nomi[k]);
            // The model's value must equal the box text read as an Italian number, so "0,8" must
            // reach it as 0.8.
            QCOMPARE(m->lambda(), leggiNumero(s.txtLambda->text()));
            // The light parapet of 11 takes the inner leaf's columns: no thickness of its own.
            const bool senzaSpessore = variante == 11 && i == 4;
            QCOMPARE(s.txtSpess->isVisibleTo(dati), !senzaSpessore);
            QCOMPARE(m->spess(), senzaSpessore ? 0.0 : leggiNumero(s.txtSpess->text()));
        }
        for (int k = 0; k < 3; ++k)
            QCOMPARE(dati->txtL[std::size_t(k)]->isVisibleTo(dati), k == extra);
        // Only for variants with a parapet height: the model takes init's 0,17 from txtL[0] or
        // txtL[1]. The strip box of 10 is excluded.
        if (QLineEdit* h = dati->casellaDimensione(variante); h && extra != 2)
            QCOMPARE(ponteR->altezzaParapetto(), 0.17);
        if (variante == 10) { // the strip: its own box, the roof insulation's material
            QCOMPARE(ponteR->isoPar.spess(), 0.1);
            QCOMPARE(ponteR->isoPar.lambda(), ponteR->isoSol.lambda());
        }
        // Slab and roof insulation come from init's boxes 0 and 1, for every variant.
        QCOMPARE(ponteR->solaio.spess(), 0.1);
        QCOMPARE(ponteR->isoSol.lambda(), 0.04);
        QCOMPARE(dati->lblU[0]->text(), U);
        QCOMPARE(dati->lblU[1]->text(), QString("0,3688"));
        // The indoor temperature stays, the outdoor one is the site's again.
        QCOMPARE(dati->txtTi->text(), QString("21"));
        // -5 is the site's Tmin set in preparaSito.
        QCOMPARE(dati->txtTe->text(), QString("-5"));
    }

    // Box 4's name goes only with values written again: hidden, it keeps it.
    void boxFourNameFollowsItsValues() {
        // R2 shows box 4 as the outer leaf, so the name typed there belongs to its values.
        avanti(2);
        dati->strati[4].txtMat->setText("Mattone pieno");
        // R6 writes box 4's values again, so both the box name and the model's muroEst name are
        // emptied.
        avanti(6);
        QCOMPARE(dati->strati[4].txtMat->text(), QString());
        QCOMPARE(ponteR->muroEst.nome, QString());
        dati->strati[4].txtMat->setText("Legno");
        // R5 hides box 4 and leaves "Legno" in it. R11 shows it again with new values and empties
        // it.
        avanti(5);
        QCOMPARE(dati->strati[4].txtMat->text(), QString("Legno"));
        avanti(11);
        QCOMPARE(dati->strati[4].txtMat->text(), QString());
    }

    void refusals_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>(
            "casella"); // "L0".."L2", "l<i>" λ of box i, "s<i>" thickness of box i
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        // Each row sets one box to an invalid text. "Calcola" must then give exactly one message
        // containing the given fragment.
        QTest::newRow("parapet of height 0") << 5 << "L0"
                                             << "0"
                                             << "altezza del parapetto";
        QTest::newRow("negative parapet") << 8 << "L0"
                                          << "-0,2"
                                          << "altezza del parapetto";
        QTest::newRow("empty parapet box") << 12 << "L0"
                                           << ""
                                           << "altezza del parapetto";
        QTest::newRow("light parapet of height 0") << 11 << "L1"
                                                   << "0"
                                                   << "altezza del parapetto";
        QTest::newRow("outer-leaf parapet of height 0") << 7 << "L0"
                                                        << "0"
                                                        << "altezza del parapetto";
        QTest::newRow("negative strip") << 10 << "L2"
                                        << "-0,1"
                                        << "negativo";
        // The wall of R10 is the light structure of 0,3 m, so a strip of 0,3 is refused as well as
        // 0,35. In R12 the strip is box 3, against the same 0,3 m wall.
        QTest::newRow("strip as thick as the wall") << 10 << "L2"
                                                    << "0,3"
                                                    << "maggiore";
        QTest::newRow("strip thicker than the wall") << 10 << "L2"
                                                     << "0,35"
                                                     << "maggiore";
        QTest::newRow("strip of R12 as thick as the wall") << 12 << "s3"
                                                           << "0,3"
                                                           << "maggiore";
        // Box 2 is set here; refusals zeroes boxes 3 and 4 as well, so no wall thickness is left.
        QTest::newRow("wall of zero thickness") << 2 << "s2"
                                                << "0"
                                                << "parete";
        QTest::newRow("light wall of zero thickness") << 4 << "s2"
                                                      << "0"
                                                      << "parete";
        QTest::newRow("roof of zero thickness") << 1 << "s0"
                                                << "0"
                                                << "copertura";
        // Box 2 of R7 is the outer leaf that the parapet stands on. Its zero thickness is reported
        // against the parapet, not the wall.
        QTest::newRow("R7 without its outer leaf") << 7 << "s2"
                                                   << "0"
                                                   << "parapetto";
        QTest::newRow("light parapet without conductivity") << 11 << "l4"
                                                            << "0"
                                                            << "conduttività";
        QTest::newRow("light parapet of negative conductivity") << 11 << "l4"
                                                                << "-1"
                                                                << "conduttività";
        // -5 is also the site's outdoor temperature, so the two temperatures are equal.
        QTest::newRow("equal temperatures") << 3 << "Ti"
                                            << "-5"
                                            << "diversa";
    }
    void refusals() {
        QFETCH(int, variante);
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        avanti(variante);
        dati->show();
        QLineEdit* box = nullptr;
        // "Ti", then "L<k>" for txtL[k], then "l<i>" or "s<i>" for the λ or thickness box of layer
        // i.
        if (casella == "Ti")
            box = dati->txtTi;
        else if (casella.startsWith('L'))
            box = dati->txtL[std::size_t(casella.mid(1).toInt())];
        else
            box = casella.startsWith('l') ? lambda(casella.mid(1).toInt())
                                          : spess(casella.mid(1).toInt());
        box->setText(testo);
        // A wall of zero thickness: every wall box.
        if (messaggio == "parete")
            for (int i = 3; i < 5; ++i)
                spess(i)->setText("0");
        // Box 0 is set by the row; box 1 is zeroed too, so the roof has no thickness at all.
        if (messaggio == "copertura") spess(1)->setText("0");
        dati->cmdCalc->click();
        // One message only: a single invalid box must not cause a second refusal.
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(messaggio), qPrintable(avvisi[0]));
        // The finite-element model was never sized, the button stays and no calculation is marked
        // active.
        QVERIFY(!ponteR->elFin.dimensionato()); // nothing ran
        QVERIFY(dati->cmdCalc->isVisibleTo(dati));
        QVERIFY(!dati->calcoloAttivo());
        QWidget* atteso = casella == "Ti" ? static_cast<QWidget*>(dati->txtTi) : box;
        // For a whole element at zero the focus goes to its first thickness box (2 for the wall, 0
        // for the roof), not to the box the row edited.
        if (messaggio == "parete" || messaggio == "copertura")
            atteso = spess(messaggio == "parete" ? 2 : 0);
        QCOMPARE(dati->focusWidget(), atteso);
    }

    // The strip of variant 10 is of the roof insulation's material: with no
    // roof insulation to check, its conductivity is checked for the strip.
    void stripWithoutConductivity() {
        // Roof insulation at zero thickness and zero λ, while the strip of 0,1 m from init still
        // takes its material.
        avanti(10);
        dati->show();
        spess(1)->setText("0");
        lambda(1)->setText("0");
        dati->cmdCalc->click();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains("striscia isolante"), qPrintable(avvisi[0]));
        QCOMPARE(dati->focusWidget(), lambda(1));
        // Without a strip there is nothing to check.
        dati->txtL[2]->setText("0");
        avvisi.clear();
        dati->cmdCalc->click();
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
        QVERIFY(ris->isVisible());
    }

    void referenceResults_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("psiI");
        QTest::addColumn<QString>("psiE");
        QTest::addColumn<QString>("Qi");
        // Reference values at init's defaults: Ψ inner and outer, and the total inner flux in row
        // 1, column 3 of the flux table.
        QTest::newRow("R2") << 2 << "0,3671"
                            << "0,1891"
                            << "26,8574";
        QTest::newRow("R6") << 6 << "0,3127"
                            << "0,1348"
                            << "25,4995";
    }
    void referenceResults() {
        QFETCH(int, variante);
        avanti(variante);
        dati->cmdCalc->click();
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        // "Calcola" hides the input form and shows the results. Its "Avanti" is kept visible for
        // coming back.
        QVERIFY(!dati->isVisible());
        QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
        QTEST(ris->lblPsiI->text(), "psiI");
        QTEST(ris->lblPsiE->text(), "psiE");
        QTEST(ris->grdQ->textMatrix(1, 3), "Qi");
        const clsEF& ef = ris->mostrato()->elFin;
        // Row 0 inner, row 1 outer; columns wall, roof, total. These match grid rows 1 and 2,
        // columns 1 to 3, at four decimals.
        const double valori[2][3] = {{ef.QiPar(), ef.QiSol(), ef.Qi()},
                                     {ef.QePar(), ef.QeSol(), ef.Qe()}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(ris->grdQ->textMatrix(r + 1, c + 1),
                         esiti::formatoNumero(valori[r][c], 4));
        QCOMPARE(ris->grdQ->textMatrix(0, 2), QString("attraverso solaio"));
        QCOMPARE(ris->lblTsiProg->text(), esiti::formatoNumero(ef.tempNodi(230), 2));
    }

    void meanUOfWallAndRoof() {
        avanti(2);
        dati->cmdCalc->click();
        const clsEF& ef = ris->mostrato()->elFin;
        // The roof beyond the model carries the roof U as judged; the engine's is the Psi's.
        const double dT = 25, Upar = ef.U(), Usol = ponteR->Usol();
        QCOMPARE(ef.Usol(), ponteR->UsolModello());
        QVERIFY(ef.Usol() < Usol);
        // The default lengths of 1 m: the modelled strips alone.
        QCOMPARE(ris->UmParInt, ef.QiPar() / dT);
        QCOMPARE(ris->UmSolInt, ef.QiSol() / dT);
        QVERIFY(std::abs(ris->UmParEst - ef.QePar() / (dT * 1.2)) < 1e-12);
        QVERIFY(std::abs(ris->UmSolEst - ef.QeSol() / (dT * 1.3)) < 1e-12);
        ris->txtLpar->setText("3");
        ris->txtLsol->setText("5");
        // With Lpar = 3 the 2 m beyond the modelled strip add 2·Upar. The sum is divided by 3
        // inside and by 3,2 outside. The roof works the same way with 4·Usol over 5 and 5,3.
        QVERIFY(std::abs(ris->UmParInt - (ef.QiPar() / dT + 2 * Upar) / 3) < 1e-12);
        QVERIFY(std::abs(ris->UmParEst - (ef.QePar() / dT + 2 * Upar) / 3.2) < 1e-12);
        QVERIFY(std::abs(ris->UmSolInt - (ef.QiSol() / dT + 4 * Usol) / 5) < 1e-12);
        QVERIFY(std::abs(ris->UmSolEst - (ef.QeSol() / dT + 4 * Usol) / 5.3) < 1e-12);
        QCOMPARE(ris->grdUm->textMatrix(2, 2), esiti::formatoNumero(ris->UmSolEst, 4));
        // Colours: the wall column against the wall limits, the roof column against the roof's.
        for (int r = 1; r <= 2; ++r) {
            const double um[2] = {r == 1 ? ris->UmParInt : ris->UmParEst,
                                  r == 1 ? ris->UmSolInt : ris->UmSolEst};
            for (int c = 1; c <= 2; ++c)
                QCOMPARE(ris->grdUm->cellBackColor(r, c),
                         esiti::coloreU(um[c - 1], clima->Ulim(c - 1, 0), clima->Ulim(c - 1, 1)));
        }
        // A length no wall or roof has computes nothing, never the values
        // before; each box on its own: the other element keeps its values.
        const double prima[4] = {ris->UmParInt, ris->UmParEst, ris->UmSolInt, ris->UmSolEst};
        // "0,5" is shorter than the 1 m strip already modelled, so it is refused like zero,
        // negative, text and empty.
        for (const char* t : {"0", "-2", "abc", "", "0,5"}) {
            ris->txtLsol->setText(t);
            QVERIFY(std::isnan(ris->UmSolInt) && std::isnan(ris->UmSolEst));
            QCOMPARE(ris->UmParInt, prima[0]);
            QCOMPARE(ris->UmParEst, prima[1]);
            QCOMPARE(ris->grdUm->textMatrix(2, 2), esiti::nonDisponibile);
            ris->txtLpar->setText(t);
            QVERIFY(std::isnan(ris->UmParInt) && std::isnan(ris->UmParEst));
            // Restoring 5 and 3 must compute again the same values as before the loop.
            ris->txtLsol->setText("5");
            ris->txtLpar->setText("3");
            QCOMPARE(ris->UmSolEst, prima[3]);
        }
        // Lengths back to 1, since the results form is shared with later tests.
        ris->txtLpar->setText("1");
        ris->txtLsol->setText("1");
    }

    void mapsOfEveryVariant() {
        // Every variant is computed in turn, and its maps and legend are checked.
        for (int v = 1; v <= 12; ++v) {
            avanti(v);
            dati->cmdCalc->click();
            QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
            const clsEF& ef = ris->mostrato()->elFin;
            const auto& g = ris->grigliaPubblica();
            // Node rows of the three bands, columns of the two; indices start at 1, as in the loop
            // below.
            const int righe = ef.M() + ef.M1() + ef.M2();
            // The flux map's scale runs from 0 to the largest nodal flux. The legend's first and
            // last rows must show those same two ends.
            double qMax = 0;
            for (int i = 1; i <= righe; ++i)
                for (int j = 1; j <= ef.N() + ef.N1(); ++j)
                    qMax = std::max(qMax, ef.Q(i, j));
            // A cell of each band in its colours (somewhere beside the lines); the room stays
            // blank.
            for (auto [i, j] :
                 {std::pair{5, ef.N() / 2 + 1}, {ef.M() + 1, ef.N() + 5}, {righe, 1}}) {
                // Temperatures are coloured on a scale from 25 down to -5, fluxes from qMax down
                // to 0.
                QVERIFY(dipinta(ris->picRis, g.cella(i, j), scalaColori(ef.T(i, j), 25, -5)));
                QVERIFY(dipinta(ris->picQ, g.cella(i, j), scalaColori(ef.Q(i, j), qMax, 0)));
            }
            // A cell inside the room stays white, and reading a temperature there gives no
            // tooltip.
            const QPoint stanza = QRectF(g.cella(5, ef.N() + 10)).center().toPoint();
            QCOMPARE(ris->picRis->colore(stanza), QColor(Qt::white));
            ris->letturaTemperatura(stanza.x(), stanza.y());
            QCOMPARE(ris->picRis->toolTip(), QString());
            const QPointF muro = QRectF(g.cella(5, 2)).center();
            ris->letturaFlusso(muro.x(), muro.y());
            QCOMPARE(ris->picQ->toolTip(), esiti::letturaFlusso(ef.Q(5, 2)));
            // Flow lines over the flux map, the outlines over the temperatures.
            QVERIFY2(neri(ris->picQ) > 400,
                     qPrintable(QString("R%1: %2").arg(v).arg(neri(ris->picQ))));
            QVERIFY(neri(ris->picRis) > 200);
            QCOMPARE(ris->grdLeg->textMatrix(1, 1),
                     esiti::formatoNumero(qMax, esiti::decimaliFlussoLegenda(qMax)));
            QCOMPARE(ris->grdLeg->textMatrix(25, 1),
                     esiti::formatoNumero(0, esiti::decimaliFlussoLegenda(qMax)));
        }
    }

    // Five layer frames side by side, and the results form with its tables,
    // fit a screen 1280 pixels wide.
    void formsFitTheScreen() {
        avanti(2);
        dati->cmdCalc->click();
        QVERIFY(ris->isVisible());
        // Each frame's minimum width plus the layout spacing: five frames at the R2 defaults.
        int riga = 0; // px, the layer frames' row
        for (const auto& s : dati->strati)
            riga += s.fraMat->minimumSizeHint().width() + dati->layout()->spacing();
        // 1260 keeps a margin of 20 px within the 1280-pixel screen.
        QVERIFY2(riga <= 1260, qPrintable(QString::number(riga)));
        // The larger of the form's own minimum and its layout's minimum width.
        const int risultati = std::max(ris->minimumWidth(), ris->layout()->minimumSize().width());
        QVERIFY2(risultati <= 1260, qPrintable(QString::number(risultati)));
    }
};

// Creates the application and runs the private slots in their order. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStradaTetto)
#include "test_strada.moc"
