// The window frame from "Avanti" to the results form, as the user walks it:
// the boxes of each wall build-up, the refusals of "Calcola", the results.

#include "tests/strada.h"

#include "app/avvisi.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/mappa.h"
#include "bridges/elencocategorie.h"
#include "bridges/window/clsw.h"
#include "bridges/window/frmw.h"
#include "bridges/window/frmwris.h"
#include "bridges/window/registrazione.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/esiti.h"
#include "core/modveltrane.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace modVeltrane;

class TestStrada : public QObject {
    Q_OBJECT

    QStringList avvisi;
    // The data form and the results form, fetched once in initTestCase and shared by every test.
    // All tests run in one process on the same forms and the same model `ponteW`, so a test that
    // edits a box puts it back before it ends.
    frmW* dati = nullptr;
    frmWris* ris = nullptr;

    // "Avanti" of the catalogue on window variant v.
    void avanti(int v) { QVERIFY(strada::avanti(categoria::W, v)); }
    // Index 0 is the frame ("1 - Telaio") and the higher indices are the wall frames in the order
    // the form shows them. Refusal rows name these indices as "S<k>" and "L<k>".
    QLineEdit* spess(int i) { return dati->strati[std::size_t(i)].txtSpess; }
    QLineEdit* lambda(int i) { return dati->strati[std::size_t(i)].txtLambda; }
    // The reveal boxes back to their designer values.
    void risvoltiIniziali() {
        // `txtL[0]` is ℓ, `txtL[1]` is si and `txtL[2]` is se. The reveal variants read these
        // texts again, so every test that changes them calls this before it ends.
        dati->txtL[0]->setText("0,2");
        dati->txtL[1]->setText("0,1");
        dati->txtL[2]->setText("0,1");
    }
    // Succeeds only if the click produced no warning and the results form came up. The list is
    // cleared first, so only this click's warnings count. `avvisi` is the list passed to
    // `strada::preparaSito`, which is where the refusals arrive (see `refusals`).
    bool calcola() {
        avvisi.clear();
        dati->cmdCalc->click();
        return avvisi.isEmpty() && ris->isVisible();
    }
    // Centre of the picture cell over engine cell (i, j), twips.
    QPointF centro(int i, int j) { return QRectF(ris->grigliaPubblica().cella(j, i)).center(); }

private slots:
    // The order here matters: the site is prepared, then the window bridge is registered, and only
    // then are its two forms fetched and handed to `strada::mostraASoli`.
    void initTestCase() {
        QString errore;
        QVERIFY2(strada::preparaSito(avvisi, &errore),
                 qPrintable(errore)); // zone E: walls 0.37 / 0.34
        serramento::registraSerramento();
        dati = serramento::formDati();
        ris = serramento::formRisultati();
        strada::mostraASoli(this, dati, ris);
    }
    // Runs before every test function, so checks such as `avvisi.size() == 1` see only that test's
    // warnings.
    void init() { avvisi.clear(); }

    // Which frames each build-up shows, with what, and into which layers.
    void variantsShowTheirBoxes_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("didascalie");
        QTest::addColumn<QStringList>("valori"); // λ and s of each shown frame, as written
        QTest::addColumn<QString>("strati");     // model layers of frames 1.., in order
        QTest::addColumn<bool>("risvolti");
        QTest::addColumn<QString>("U");
        const QStringList tre{"1 - Telaio", "2 - Muratura", "3 - Isolante"};
        // Conductivity and thickness pairs: frame 0,1/0,06, masonry 0,8/0,2, insulation 0,04/0,1.
        // These give U = 1/(0.17 + 0.2/0.8 + 0.1/0.04) = 1/2.92 ≈ 0,3425.
        const QStringList valori{"0,1", "0,06", "0,8", "0,2", "0,04", "0,1"};
        for (int v : {1, 7, 13, 18})
            QTest::addRow("W%d", v)
                << v << tre << valori << "muroInt isolante" << false << "0,3425";
        // These are the reveal variants. The masonry thickness comes from si + se = 0.1 + 0.1, so
        // U is the same 0,3425 as above.
        for (int v : {2, 8, 14})
            QTest::addRow("W%d", v) << v << tre << valori << "muroInt isolante" << true << "0,3425";
        for (int v : {3, 6, 9, 12, 15})
            QTest::addRow("W%d", v)
                << v << tre << valori << "muroEst isolante" << false << "0,3425";
        // The light structure has a single wall frame, which maps to the model's `isolante`: U =
        // 1/(0.17 + 0.3/0.12) = 1/2.67 ≈ 0,3745.
        for (int v : {4, 10, 16})
            QTest::addRow("W%d", v)
                << v << QStringList{"1 - Telaio", "2 - Struttura leggera"}
                << QStringList{"0,1", "0,06", "0,12", "0,3"} << "isolante" << false << "0,3745";
        for (int v : {5, 11, 17})
            QTest::addRow("W%d", v)
                << v
                << QStringList{"1 - Telaio", "2 - Muratura interna", "3 - Isolante",
                               "4 - Muratura esterna"}
                << QStringList{"0,1", "0,06", "0,8", "0,1", "0,04", "0,1", "0,8", "0,1"}
                << "muroInt isolante muroEst" << false << "0,3425";
    }
    void variantsShowTheirBoxes() {
        QFETCH(int, variante);
        QFETCH(QStringList, didascalie);
        QFETCH(QStringList, valori);
        QFETCH(QString, strati);
        QFETCH(bool, risvolti);
        QFETCH(QString, U);
        // Variant 5 shows all four frames. Going through it first puts texts in every box, so the
        // `txtMat` check below proves that the new variant clears the material names.
        avanti(5); // leaves texts in every box
        avanti(variante);
        QCOMPARE(dati->windowTitle(), QString("W"));
        // Maps each model layer name used in the `strati` column to the layer object in `ponteW`.
        const std::map<QString, const clsMat*> per{{"muroEst", &ponteW->muroEst},
                                                   {"isolante", &ponteW->isolante},
                                                   {"muroInt", &ponteW->muroInt}};
        const QStringList nomi = strati.split(' ');
        for (std::size_t i = 0; i < dati->strati.size(); ++i) {
            const auto& s = dati->strati[i];
            // Only the first `didascalie.size()` frames may be visible. The rest are checked only
            // for hidden state and an empty material name.
            QCOMPARE(s.fraMat->isVisibleTo(dati), int(i) < didascalie.size());
            QCOMPARE(s.txtMat->text(), QString());
            if (int(i) >= didascalie.size()) continue;
            QCOMPARE(s.fraMat->title(), didascalie[int(i)]);
            QCOMPARE(s.txtLambda->text(), valori[2 * int(i)]);
            QCOMPARE(s.txtSpess->text(), valori[2 * int(i) + 1]);
            // Frame 0 is the model's frame. Frame i (i ≥ 1) is the layer named at position i − 1
            // of `strati`.
            const clsMat* m = i == 0 ? &ponteW->telaio : per.at(nomi[int(i) - 1]);
            QCOMPARE(m->lambda(), leggiNumero(s.txtLambda->text()));
            // In a reveal variant the masonry's thickness box is not read (the model takes si
            // instead), so its text need not match the model.
            if (!(risvolti && i == 1)) QCOMPARE(m->spess(), leggiNumero(s.txtSpess->text()));
        }
        // The reveal boxes: in place of the masonry's thickness, and ℓ with the insulation.
        QCOMPARE(spess(1)->isVisibleTo(dati), !risvolti);
        for (QLineEdit* box : dati->txtL)
            QCOMPARE(box->isVisibleTo(dati), risvolti);
        // ℓ sits in the insulation's frame and si in the masonry's frame. Both boxes are shown or
        // hidden together with the masonry thickness box, whose place they take.
        QCOMPARE(dati->txtL[0]->parentWidget(), dati->strati[2].fraMat);
        QCOMPARE(dati->txtL[1]->parentWidget(), dati->strati[1].fraMat);
        if (risvolti) {
            // Written in the user's number format.
            QCOMPARE(dati->txtL[0]->text(), QString("0,2"));
            QCOMPARE(dati->txtL[1]->text(), QString("0,1"));
            QCOMPARE(ponteW->muroInt.spess(), 0.1); // si
            QCOMPARE(ponteW->muroEst.spess(), 0.1); // se
            QCOMPARE(ponteW->muroEst.lambda(), 0.8);
            QCOMPARE(ponteW->isolante.alt, 0.2); // ℓ
        } else {
            // A layer the build-up does not list must have thickness 0 in the model, whatever an
            // earlier variant left there.
            for (const auto& [nome, m] : per)
                if (!nomi.contains(nome))
                    QCOMPARE(m->spess(), 0.0); // layers the build-up does not use
        }
        QCOMPARE(dati->lblU[0]->text(), U);
        QCOMPARE(ponteW->variante(), variante);
    }

    // Variant 2: the masonry's thickness box is not read, si and se are, on every change.
    void revealBoxesReachTheModel() {
        avanti(2);
        // With reveals shown the masonry thickness box is not read, so writing 0,5 leaves U at its
        // designer value.
        spess(1)->setText("0,5");
        QCOMPARE(dati->lblU[0]->text(), QString("0,3425"));
        // Each change of si is read at once. With si 0.3 and se still 0.1 the masonry is 0.4
        // thick, so U = 1/(0.17 + 0.4/0.8 + 2.5) = 1/3.17.
        dati->txtL[1]->setText("0,3"); // si
        QCOMPARE(ponteW->muroInt.spess(), 0.3);
        QCOMPARE(dati->lblU[0]->text(), esiti::formatoNumero(1 / (0.17 + 0.4 / 0.8 + 2.5), 4));
        dati->txtL[2]->setText("0,2"); // se
        QCOMPARE(ponteW->muroEst.spess(), 0.2);
        dati->txtL[0]->setText("0,35");
        QCOMPARE(ponteW->isolante.alt, 0.35);
        // The texts stay for the next variant of the kind; other kinds do not read them.
        avanti(8);
        QCOMPARE(dati->txtL[1]->text(), QString("0,3"));
        QCOMPARE(ponteW->muroInt.spess(), 0.3);
        // Variant 3 has no reveals, so ℓ is not read and the model's `isolante.alt` is 0.
        avanti(3);
        QCOMPARE(ponteW->isolante.alt, 0.0);
        // Restores the reveal boxes and the masonry thickness (0,2) that later tests expect.
        risvoltiIniziali();
        spess(1)->setText("0,2");
    }

    // "Calcola" refuses what the window-frame grid cannot take, with the focus on the box.
    void refusals_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>(
            "casella"); // "Ti", "S<k>", "L<k>" (conductivity), "R<k>" (reveal box)
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("parola"); // in the message
        QTest::newRow("equal temperatures") << 1 << "Ti"
                                            << "-5"
                                            << "diversa";
        QTest::newRow("no frame") << 1 << "S0"
                                  << "0"
                                  << "Telaio";
        QTest::newRow("frame negative") << 1 << "S0"
                                        << "-0,06"
                                        << "negativo";
        QTest::newRow("frame without conductivity") << 7 << "L0"
                                                    << "0"
                                                    << "conduttività";
        // Variant 1's wall is masonry 0.2 + insulation 0.1 = 0.3 thick, so a 0,31 frame is
        // refused. `acceptedAtTheLimits` shows that 0,3 passes.
        QTest::newRow("frame thicker than the wall") << 1 << "S0"
                                                     << "0,31"
                                                     << "parete";
        // Variant 15 measures the frame against the masonry alone (0.2), so 0,21 is refused and
        // 0,2 is accepted.
        QTest::newRow("frame thicker than the masonry") << 15 << "S0"
                                                        << "0,21"
                                                        << "muratura";
        QTest::newRow("no wall") << 4 << "S1"
                                 << "0"
                                 << "parete";
        QTest::newRow("wall layer without conductivity") << 3 << "L2"
                                                         << "0"
                                                         << "conduttività";
        QTest::newRow("si negative") << 8 << "R1"
                                     << "-0,1"
                                     << "negativo";
        QTest::newRow("se negative") << 14 << "R2"
                                     << "-0,05"
                                     << "negativo";
        QTest::newRow("l negative") << 2 << "R0"
                                    << "-0,1"
                                    << "almeno 0";
        QTest::newRow("l of 1 m") << 2 << "R0"
                                  << "1"
                                  << "minore di 1";
        QTest::newRow("l beyond 1 m") << 14 << "R0"
                                      << "1,5"
                                      << "minore di 1";
        QTest::newRow("l not a number") << 8 << "R0"
                                        << "0..2"
                                        << "numero";
        // The limit below 1 m applies to the insulation's thickness box in variant 6, not only to
        // the ℓ box.
        QTest::newRow("insulation returned over 1 m") << 6 << "S2"
                                                      << "1,2"
                                                      << "minore di 1";
    }
    void refusals() {
        QFETCH(int, variante);
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, parola);
        avanti(variante);
        // The form is shown and made active and the test waits for that. Without an active window
        // the focus check below could not see the box get the focus.
        dati->show();
        dati->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dati));
        // For "Ti" this yields 0, but the index is not used for that box.
        const int k = casella.mid(1).toInt();
        QLineEdit* box = casella == "Ti"     ? dati->txtTi
                         : casella[0] == 'S' ? spess(k)
                         : casella[0] == 'L' ? lambda(k)
                                             : dati->txtL[std::size_t(k)];
        // Saved and written back at the end, because box texts outlast a change of variant (see
        // `revealBoxesReachTheModel`).
        const QString prima = box->text();
        box->setText(testo);
        // The focus is put on "Calcola" first, so the focus check proves that the refusal moved it
        // to the offending box.
        dati->cmdCalc->setFocus();
        dati->cmdCalc->click();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(parola, Qt::CaseInsensitive), qPrintable(avvisi[0]));
        // Polls rather than comparing once, because the focus may move only after further events
        // are processed.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // The refusal comes before the grid is sized, so the model's finite-element grid is still
        // undimensioned.
        QVERIFY(!ponteW->elFin.dimensionato()); // nothing ran
        box->setText(prima);
    }

    // Limits that hold with equality, and boxes the variant does not read.
    void acceptedAtTheLimits_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("testo");
        QTest::newRow("frame as thick as the wall") << 1 << "S0"
                                                    << "0,3";
        QTest::newRow("frame as thick as the masonry") << 15 << "S0"
                                                       << "0,2";
        QTest::newRow("l of 0") << 2 << "R0"
                                << "0";
        QTest::newRow("l just below 1 m") << 8 << "R0"
                                          << "0,99";
        // Variant 14 has reveals, so the masonry thickness box is hidden and unread and even −1
        // passes.
        QTest::newRow("hidden thickness box") << 14 << "S1"
                                              << "-1";
        QTest::newRow("si of 0: one part") << 2 << "R1"
                                           << "0";
    }
    // Each row either gets the results form up or fails on the collected warnings. The box is then
    // restored and the data form brought back for the next row.
    void acceptedAtTheLimits() {
        QFETCH(int, variante);
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        avanti(variante);
        const int k = casella.mid(1).toInt();
        // The rows use only "S" and "R" boxes, so anything other than "S" is taken as a reveal
        // box.
        QLineEdit* box = casella[0] == 'S' ? spess(k) : dati->txtL[std::size_t(k)];
        const QString prima = box->text();
        box->setText(testo);
        QVERIFY2(calcola(), qPrintable(avvisi.join('\n')));
        QVERIFY(ris->mostrato()->elFin.calcolato());
        QCOMPARE(ris->mostrato()->variante(), variante);
        box->setText(prima);
        // Returns from the results form to the data form, as a user would, before the next row.
        ris->cmdDati->click();
    }

    // A frame face a hair from a layer boundary gives the grid of the face on it.
    void frameFaceOnALayerBoundary() {
        std::vector<Bande> bande;
        std::vector<std::vector<double>> colonne;
        // The two frame thicknesses differ by 1e-12. With the outer leaf and insulation set below,
        // 0.068 + 0.044 = 0.112, so the frame face lies on a layer boundary in one case and a hair
        // beyond it in the other.
        for (const char* telaio : {"0,112", "0,112000000001"}) {
            // Each pass starts again from the catalogue, so both passes run from the same state.
            avanti(5);
            spess(1)->setText("0,188"); // inner leaf
            spess(2)->setText("0,044"); // insulation
            spess(3)->setText("0,068"); // outer leaf
            spess(0)->setText(telaio);
            QVERIFY2(calcola(), qPrintable(avvisi.join('\n')));
            const clsEF& ef = ris->mostrato()->elFin;
            bande.push_back(ef.bande());
            std::vector<double> dx;
            for (int c = 1; c <= ef.griglia().colonne(); ++c)
                dx.push_back(ef.DeltaX(c));
            colonne.push_back(dx);
            ris->cmdDati->click();
        }
        QCOMPARE(bande[0], bande[1]);
        QCOMPARE(bande[0], (Bande{0, 5, 9, 0, 30, 8, 0}));
        // The tolerance of 1e-11 is larger than the 1e-12 offset between the two runs, so only the
        // thickness difference itself may show in the column widths.
        for (std::size_t c = 0; c < colonne[0].size(); ++c)
            QVERIFY(std::abs(colonne[0][c] - colonne[1][c]) < 1e-11);
    }

    // The results of variant 1: flows through wall and frame, the maps, the read-outs.
    void resultsOfVariantOne() {
        avanti(1);
        QVERIFY(calcola());
        // A successful calculation hides the data form, but "Avanti" stays in it for the way back.
        QVERIFY(!dati->isVisible());
        QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
        QCOMPARE(ris->windowTitle(), QString("W"));
        const clsEF& ef = ris->mostrato()->elFin;
        QCOMPARE(ris->grdQ->textMatrix(0, 2), QString("attraverso telaio"));
        QCOMPARE(ris->grdQ->textMatrix(1, 1), esiti::formatoNumero(ef.QiPar(), 4));
        QCOMPARE(ris->grdQ->textMatrix(1, 2), esiti::formatoNumero(ef.QiSol(), 4));
        QCOMPARE(ris->grdQ->textMatrix(2, 3), esiti::formatoNumero(ef.Qe(), 4));
        QCOMPARE(ris->lblPsiI->text(), esiti::formatoNumero(ef.PsiI(), 4));
        QCOMPARE(ris->lblPsiE->text(), ris->lblPsiI->text()); // all the heat that enters leaves
        // The coldest room-side node lies below the reveal's corner with the frame.
        QCOMPARE(ris->lblTsiProg->text(), QString("15,68"));
        QVERIFY(ef.tempNodi(16 * 30 + 3) > ef.TsiProg() + 0.3);
        // The grid's one-dimensional results must equal those of the model the form holds.
        QCOMPARE(ef.U(), ponteW->U());
        QCOMPARE(ef.Usol(), ponteW->Utel());
        // The maps: the wall along x, the frame beyond it; blank beside the frame.
        double qMax = 0;
        for (int i = 1; i <= 38; ++i)
            for (int j = 1; j <= 15; ++j)
                qMax = std::max(qMax, ef.Q(i, j));
        for (auto [i, j] : {std::pair{1, 1}, {15, 8}, {30, 15}, {31, 2}, {38, 3}}) {
            const QPoint c = centro(i, j).toPoint();
            QCOMPARE(ris->picRis->colore(c), scalaColori(ef.T(i, j), 25, -5));
            QCOMPARE(ris->picQ->colore(c), scalaColori(ef.Q(i, j), qMax, 0));
        }
        // Cell (34, 10) lies beside the frame, outside the solid, so it is painted white and gives
        // no read-out.
        const QPointF accanto = centro(34, 10);
        QCOMPARE(ris->picRis->colore(accanto.toPoint()), QColor(Qt::white));
        // Read-outs: the cell under the pointer; nothing beside the frame.
        const QPointF c = centro(20, 12);
        ris->letturaTemperatura(c.x(), c.y());
        QCOMPARE(ris->picRis->toolTip(), esiti::letturaTemperatura(ef.T(20, 12)));
        ris->letturaFlusso(c.x(), c.y());
        QCOMPARE(ris->picQ->toolTip(), esiti::letturaFlusso(ef.Q(20, 12)));
        ris->letturaTemperatura(accanto.x(), accanto.y());
        QCOMPARE(ris->picRis->toolTip(), QString());
        // y = 100 twips lies above the wall, so the flux read-out is empty.
        ris->letturaFlusso(c.x(), 100); // above the wall
        QCOMPARE(ris->picQ->toolTip(), QString());
        // Flow lines in black over the flux map.
        int neri = 0;
        const QImage& img = ris->picQ->immagine();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                neri += img.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY(neri > 300);
    }

    void meanU() {
        avanti(1);
        QVERIFY(calcola());
        const clsEF& ef = ris->mostrato()->elFin;
        // With L = 1 only the computed part counts: Um = QiPar / 25.
        ris->txtLpar->setText("1");
        QCOMPARE(ris->UmParInt, ef.QiPar() / 25);
        QCOMPARE(ris->UmParEst, ef.QePar() / 25);
        // With L = 3.5 the extra 2.5 m are plain wall: Um = (QiPar/25 + 2.5·U) / 3.5.
        ris->txtLpar->setText("3,5");
        QCOMPARE(ris->UmParInt, (ef.QiPar() / 25 + 2.5 * ef.U()) / 3.5);
        QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::formatoNumero(ris->UmParEst, 4));
        // A length no wall has computes nothing, never the value before.
        for (const char* t : {"0", "-2", "", "0,5"}) {
            ris->txtLpar->setText(t);
            QVERIFY(std::isnan(ris->UmParEst));
        }
        ris->txtLpar->setText("1");
    }

    // The reveal boxes take the key filter of every numeric box.
    void revealBoxesFilterKeys() {
        avanti(14);
        dati->show();
        // Typed keys, not `setText`, so the filter acts. Letters and spaces are dropped and the
        // comma shows as a point.
        for (QLineEdit* box : dati->txtL) {
            box->clear();
            QTest::keyClicks(box, "0a,3 m");
            QCOMPARE(box->text(), QString("0.3"));
        }
        // Typed text reaches the model as it does when set directly: ℓ and si both become 0.3.
        QCOMPARE(ponteW->isolante.alt, 0.3);
        QCOMPARE(ponteW->muroInt.spess(), 0.3);
        risvoltiIniziali();
    }

    // A calculation at equal temperatures (refused by "Calcola", shown here
    // directly) has no mean U: "n.d.", whatever the length.
    void noMeanUWithoutATemperatureDifference() {
        avanti(1);
        QVERIFY(calcola());
        // A copy of the model with equal temperatures, calculated and shown directly through
        // `aggiorna`, because "Calcola" would refuse it.
        auto w = std::make_shared<clsW>(*ponteW);
        w->elFin.setTi(7);
        w->elFin.setTe(7);
        QCOMPARE(w->calcTemp(), EsitoCalcolo::completato);
        ris->aggiorna(w);
        for (const char* L : {"1", "4"}) {
            ris->txtLpar->setText(L);
            QVERIFY(std::isnan(ris->UmParInt) && std::isnan(ris->UmParEst));
            QCOMPARE(ris->grdUm->textMatrix(1, 1), QString("n.d."));
        }
        QCOMPARE(ris->lblPsiI->text(), QString("n.d."));
        ris->txtLpar->setText("1");
    }
};

// Creates the application and runs every private slot of `TestStrada` in declaration order, so the
// shared-state restores in each test matter.
QTEST_MAIN(TestStrada)
#include "test_strada.moc"
