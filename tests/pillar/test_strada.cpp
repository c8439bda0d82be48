// The pillar from "Avanti" to the results form, as the user walks it.

#include "tests/strada.h"

#include "app/griglia.h"
#include "app/mappa.h"
#include "bridges/elencocategorie.h"
#include "bridges/pillar/clsp.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/frmpris.h"
#include "bridges/pillar/registrazione.h"
#include "core/esiti.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>

using namespace modVeltrane;

class TestStradaPilastro : public QObject {
    Q_OBJECT

    QStringList avvisi;
    frmP* dati = nullptr;
    frmPris* ris = nullptr;

    void avanti(int v) { QVERIFY(strada::avanti(categoria::P, v)); }
    QLineEdit* spess(int i) { return dati->strati[std::size_t(i)].txtSpess; }
    QLineEdit* lambda(int i) { return dati->strati[std::size_t(i)].txtLambda; }
    static QColor sfondo(const QLabel* l) { return strada::sfondo(l); }
    // The input form on screen and active, so that focus moves as the user moves it.
    void attiva() {
        dati->show();
        dati->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dati));
    }
    void calcola() {
        dati->cmdCalc->click();
        QVERIFY2(avvisi.isEmpty(), qPrintable(avvisi.join('\n')));
        QVERIFY(ris->isVisible());
    }
    static int neri(const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(Qt::black);
        return n;
    }

private slots:
    void initTestCase() {
        QString errore;
        QVERIFY2(strada::preparaSito(avvisi, &errore),
                 qPrintable(errore)); // zone E: walls 0.37 / 0.34
        pilastro::registraPilastro();
        dati = pilastro::formDati();
        ris = pilastro::formRisultati();
        strada::mostraASoli(this, dati, ris);
    }
    void init() {
        avvisi.clear();
        dati->txtL->setText("2");
        dati->txtTi->setText("20");
        scriviNumero(lambda(0), 2);
        scriviNumero(spess(0), 0.3);
    }
    static void scriviNumero(QLineEdit* box, double v) { box->setText(testoNumero(v)); }

    void captionsAndTheTransmittanceFrame() {
        avanti(2);
        QCOMPARE(dati->windowTitle(), QString("P"));
        QCOMPARE(ris->windowTitle(), QString("P"));
        QCOMPARE(dati->fraTrasmittanza->title(), QString("Trasmittanze"));
        QCOMPARE(dati->txtL->accessibleName(),
                 QString("Lunghezza della parete (escluso il pilastro)"));
        QCOMPARE(dati->lblPcorr->text(), QString("PONTE TERMICO CORRETTO"));
        QCOMPARE(dati->lblU.size(), std::size_t(3));
        // The pillar's thickness is its width, ℓ.
        const auto* g = static_cast<QGridLayout*>(dati->strati[0].fraMat->layout());
        const int k = g->indexOf(spess(0));
        int r, c, rs, cs;
        g->getItemPosition(k, &r, &c, &rs, &cs);
        QCOMPARE(static_cast<QLabel*>(g->itemAtPosition(r, 0)->widget())->text(), QString("ℓ"));
        // No mean-U table nor length box on the results form.
        QVERIFY(!ris->grdUm->isVisibleTo(ris));
        QVERIFY(!ris->txtLpar->isVisibleTo(ris));
    }

    // Which frames each variant shows, with what, and into which layer of the model.
    void variantsShowTheirLayers_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("didascalie"); // frames 1-4
        QTest::addColumn<QString>("strati");         // model layers filled, box order
        QTest::addColumn<QStringList>("valori");     // λ and s of each shown box
        QTest::addColumn<QStringList>("U");          // U pilastro, U sezione corrente, U media
        const QStringList cavita{"0,8", "0,1", "0,04", "0,1", "0,8", "0,1"};
        QTest::newRow("P1") << 1 << QStringList{"2 - Muratura", "3 - Isolante"}
                            << "muroInt isolante" << QStringList{"0,8", "0,2", "0,04", "0,1"}
                            << QStringList{"3,1250", "0,3425", "0,7054"};
        QTest::newRow("P2") << 2
                            << QStringList{"2 - Muratura interna", "3 - Isolante",
                                           "4 - Muratura esterna"}
                            << "muroInt isolante muroEst" << cavita
                            << QStringList{"3,1250", "0,3425", "0,7054"};
        QTest::newRow("P3") << 3 << QStringList{"2 - Isolante", "3 - Muratura"}
                            << "isolante muroEst" << QStringList{"0,04", "0,1", "0,8", "0,2"}
                            << QStringList{"3,1250", "0,3425", "0,7054"};
        QTest::newRow("P4") << 4 << QStringList{"2 - Struttura leggera"} << "isolante"
                            << QStringList{"0,12", "0,3"}
                            << QStringList{"3,1250", "0,3745", "0,7333"};
        const QStringList quattro{"2 - Muratura interna", "3 - Isolante in intercapedine",
                                  "4 - Muratura esterna"};
        QTest::newRow("P5") << 5 << (quattro + QStringList{"5 - Isolante esterno"})
                            << "muroInt isolante muroEst isoPil"
                            << (cavita + QStringList{"0,04", "0,1"})
                            << QStringList{"0,3546", "0,1845", "0,2067"};
        for (int v : {6, 7})
            QTest::addRow("P%d", v)
                << v << (quattro + QStringList{"5 - Isolante pilastro"})
                << "muroInt isolante muroEst isoPil" << (cavita + QStringList{"0,04", "0,05"})
                << QStringList{"0,6472", "0,3425", "0,3822"};
    }
    void variantsShowTheirLayers() {
        QFETCH(int, variante);
        QFETCH(QStringList, didascalie);
        QFETCH(QString, strati);
        QFETCH(QStringList, valori);
        QFETCH(QStringList, U);
        avanti(5); // leaves texts in every box
        dati->strati[0].txtMat->setText("Calcestruzzo");
        dati->txtTi->setText("21");
        dati->txtTe->setText("3");
        avanti(variante);
        // Box 0, the pillar, keeps what it holds.
        QCOMPARE(dati->strati[0].fraMat->title(), QString("1 - Pilastro"));
        QCOMPARE(dati->strati[0].txtMat->text(), QString("Calcestruzzo"));
        QCOMPARE(lambda(0)->text(), QString("2"));
        QCOMPARE(spess(0)->text(), QString("0,3"));
        QCOMPARE(ponteP->pilastro.nome, QString("Calcestruzzo"));
        QCOMPARE(ponteP->pilastro.spess(), 0.3);
        const std::map<QString, const clsMat*> per{{"muroInt", &ponteP->muroInt},
                                                   {"isolante", &ponteP->isolante},
                                                   {"muroEst", &ponteP->muroEst},
                                                   {"isoPil", &ponteP->isoPil}};
        const QStringList nomi = strati.split(' ');
        for (int i = 1; i < 5; ++i) {
            const auto& s = dati->strati[std::size_t(i)];
            QCOMPARE(s.fraMat->isVisibleTo(dati), i <= didascalie.size());
            QCOMPARE(s.txtMat->text(), QString());
            if (i > didascalie.size()) continue;
            QCOMPARE(s.fraMat->title(), didascalie[i - 1]);
            QCOMPARE(s.txtLambda->text(), valori[2 * (i - 1)]);
            QCOMPARE(s.txtSpess->text(), valori[2 * (i - 1) + 1]);
            const clsMat* m = per.at(nomi[i - 1]);
            QCOMPARE(m->lambda(), leggiNumero(s.txtLambda->text()));
            QCOMPARE(m->spess(), leggiNumero(s.txtSpess->text()));
        }
        // Layers the variant does not use stay empty.
        for (const auto& [nome, m] : per)
            if (!nomi.contains(nome)) QCOMPARE(m->spess(), 0.0);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(dati->lblU[std::size_t(k)]->text(), U[k]);
        QCOMPARE(dati->Umedia(), ponteP->mediaU(2));
        QVERIFY(!dati->lblPcorr->isVisibleTo(dati));
        // The indoor temperature stays, the outdoor one is the site's again.
        QCOMPARE(dati->txtTi->text(), QString("21"));
        QCOMPARE(dati->txtTe->text(), QString("-5"));
    }

    // A new model of the same variant gets its layers although no box text changes.
    void newModelReadsTheBoxes() {
        avanti(2);
        avanti(2);
        QCOMPARE(ponteP->muroInt.spess(), 0.1);
        QCOMPARE(ponteP->pilastro.lambda(), 2.0);
        QCOMPARE(ponteP->U(), 1 / 2.92);
    }

    void meanUAndTheCorrectedBridge() {
        avanti(2);
        QCOMPARE(dati->lblU[2]->text(), QString("0,7054"));
        // Zone E, walls 0.37 / 0.34: the wall between the limits, the pillar and the mean above.
        QCOMPARE(sfondo(dati->lblU[1]), QColor(255, 255, 0));
        QCOMPARE(sfondo(dati->lblU[0]), QColor(255, 0, 0));
        QCOMPARE(sfondo(dati->lblU[2]), QColor(255, 0, 0));
        // A pillar of 0.1 W/mK: its U within 15 % of the wall's.
        lambda(0)->setText("0,1");
        QCOMPARE(dati->lblU[0]->text(), QString("0,3155"));
        QVERIFY(dati->lblPcorr->isVisibleTo(dati));
        lambda(0)->setText("2");
        QVERIFY(!dati->lblPcorr->isVisibleTo(dati));
    }

    // The wall length takes the results forms' rule: from the wall the model
    // holds (2 m, both sides of the pillar) up to 10 m; any other shows its
    // message under the box and "n.d." without a verdict, never an earlier
    // mean, and the pillar's and the wall's U stay.
    void wallLengthFromTheModelsWallUpToTheLimit_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("L");       // m; NaN: refused
        QTest::addColumn<QString>("parola"); // in the message of a refused length
        const double no = std::nan("");
        QTest::newRow("the model's wall") << "2" << 2.0 << "";
        QTest::newRow("longer") << "3,5" << 3.5 << "";
        QTest::newRow("the limit") << "10" << 10.0 << "";
        QTest::newRow("half a metre") << "0,5" << no << "compreso fra 2 m";
        QTest::newRow("just under the model's wall") << "1,999" << no << "compreso fra 2 m";
        QTest::newRow("twenty metres") << "20" << no << "e 10 m";
        QTest::newRow("just over the limit") << "10,001" << no << "e 10 m";
        QTest::newRow("zero") << "0" << no << "compreso fra 2 m";
        QTest::newRow("negative") << "-3" << no << "compreso fra 2 m";
        QTest::newRow("blank") << "" << no << "Inserire";
        QTest::newRow("not a number") << "0..1" << no << "non è un numero";
    }
    void wallLengthFromTheModelsWallUpToTheLimit() {
        QFETCH(QString, testo);
        QFETCH(double, L);
        QFETCH(QString, parola);
        avanti(2);
        const QString U[2] = {dati->lblU[0]->text(), dati->lblU[1]->text()};
        dati->txtL->setText("3"); // a mean in view before
        QVERIFY(std::isfinite(dati->Umedia()));
        dati->txtL->setText(testo);
        for (int k = 0; k < 2; ++k)
            QCOMPARE(dati->lblU[std::size_t(k)]->text(), U[k]);
        if (std::isnan(L)) {
            QVERIFY(std::isnan(dati->Umedia()));
            QCOMPARE(dati->lblU[2]->text(), esiti::nonDisponibile);
            QCOMPARE(sfondo(dati->lblU[2]), QColor(Qt::white));
            QVERIFY(dati->lblAvvisoL->isVisibleTo(dati));
            QVERIFY2(dati->lblAvvisoL->text().contains(parola),
                     qPrintable(dati->lblAvvisoL->text()));
        } else {
            QCOMPARE(dati->Umedia(), ponteP->mediaU(L));
            QCOMPARE(dati->Umedia(), (ponteP->U() * L + ponteP->Upil() * 0.3) / (L + 0.3));
            QCOMPARE(dati->lblU[2]->text(), esiti::formatoNumero(dati->Umedia(), 4));
            QVERIFY(sfondo(dati->lblU[2]) != QColor(Qt::white));
            QVERIFY(!dati->lblAvvisoL->isVisibleTo(dati));
        }
        // The calculation keeps the length as the form took it: no mean for a length refused.
        if (!testo.startsWith('-') && testo != "0..1" && !testo.isEmpty()) {
            calcola();
            const auto& m = static_cast<const clsP&>(*ris->mostrato());
            QCOMPARE(std::isnan(m.Umedia()), std::isnan(L));
            ris->cmdDati->click();
        }
    }

    // Input that cannot be solved is refused before anything runs, the focus on its box.
    void refusals_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("testi"); // box=text: L<i>, S<i>, Te, Ti, len
        QTest::addColumn<QString>("parola");    // in the message
        QTest::addColumn<QString>("focus");
        QTest::newRow("equal temperatures") << 2 << QStringList{"Te=20"} << "diversa"
                                            << "Ti";
        QTest::newRow("wall without thickness")
            << 2 << QStringList{"S1=0", "S2=0", "S3=0"} << "parete"
            << "S1";
        QTest::newRow("light structure without thickness") << 4 << QStringList{"S1=0"} << "parete"
                                                           << "S1";
        QTest::newRow("P6 insulation thicker than the leaf")
            << 6 << QStringList{"S4=0,12"} << "Misure non compatibili"
            << "S4";
        QTest::newRow("P7 insulation thicker than the leaf")
            << 7 << QStringList{"S3=0,04"} << "Misure non compatibili"
            << "S4";
        QTest::newRow("P7 side insulation too thick")
            << 7 << QStringList{"S3=1", "S4=0,925"} << "0,925"
            << "S4";
        QTest::newRow("negative wall length") << 2 << QStringList{"len=-1"} << "negativo"
                                              << "len";
        QTest::newRow("wall length not a number") << 2 << QStringList{"len=2 m"} << "numero"
                                                  << "len";
        QTest::newRow("pillar without conductivity") << 1 << QStringList{"L0=0"} << "conduttività"
                                                     << "L0";
    }
    void refusals() {
        QFETCH(int, variante);
        QFETCH(QStringList, testi);
        QFETCH(QString, parola);
        QFETCH(QString, focus);
        avanti(variante);
        attiva();
        const auto casella = [this](const QString& nome) -> QLineEdit* {
            if (nome == "Te") return dati->txtTe;
            if (nome == "Ti") return dati->txtTi;
            if (nome == "len") return dati->txtL;
            const int i = nome.mid(1).toInt();
            return nome[0] == 'L' ? lambda(i) : spess(i);
        };
        for (const QString& t : testi)
            casella(t.section('=', 0, 0))->setText(t.section('=', 1));
        dati->cmdCalc->setFocus();
        dati->cmdCalc->click();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(parola), qPrintable(avvisi[0]));
        QTRY_COMPARE(QApplication::focusWidget(), casella(focus));
        QVERIFY(!ponteP->elFin.dimensionato()); // nothing ran
        QVERIFY(!dati->calcoloAttivo());
        dati->txtTe->setText("-5");
    }

    // Just inside the limits the calculation runs.
    void limitsThatPass() {
        for (auto [v, testi] :
             {std::pair{6, QStringList{"0,1", "0,1"}}, std::pair{7, QStringList{"1", "0,92"}}}) {
            avanti(v);
            spess(3)->setText(testi[0]);
            spess(4)->setText(testi[1]);
            calcola();
            ris->cmdDati->click();
        }
    }

    // Leaving box 3 or 4 of variants 6 and 7 with incompatible thicknesses:
    // one message, the focus back in the box, and no bounce between the two.
    void focusCheckOfTheOuterLeaf() {
        avanti(6);
        attiva();
        spess(4)->setText("0,12");
        // Leaving another box: nothing.
        spess(1)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(spess(1), Qt::Key_Tab);
        QTest::qWait(50);
        QVERIFY(avvisi.isEmpty());
        // Tab out of box 3.
        spess(3)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(spess(3), Qt::Key_Tab);
        QTRY_COMPARE(avvisi.size(), 1);
        // The message names the two measures and what they must satisfy.
        QCOMPARE(
            avvisi[0],
            QString("Misure non compatibili: lo spessore dello strato \"5 - Isolante pilastro\" "
                    "(0,12 m) non può superare quello dello strato \"4 - Muratura esterna\" "
                    "(0,1 m), nel quale l'isolante del pilastro è inserito."));
        QTRY_COMPARE(QApplication::focusWidget(), spess(3));
        // A click from box 3 into box 4: back to box 3, once.
        QTest::mouseClick(spess(4), Qt::LeftButton);
        QTRY_COMPARE(avvisi.size(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), spess(3));
        QTest::qWait(100);
        QCOMPARE(avvisi.size(), 2);
        // The fault mended in the box the user is held in: the way is free.
        spess(3)->setText("0,12");
        QTest::keyClick(spess(3), Qt::Key_Tab);
        QTest::qWait(50);
        QCOMPARE(avvisi.size(), 2);
        QVERIFY(QApplication::focusWidget() != spess(3));
        // Leaving box 4 for "Calcola": the refusal of "Calcola" alone.
        spess(3)->setText("0,1");
        spess(4)->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(dati->cmdCalc, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(avvisi.size(), 3);
        QTRY_COMPARE(QApplication::focusWidget(), spess(4));
        QVERIFY(!ponteP->elFin.dimensionato());
        // Variants 1 to 5 have no such check.
        avvisi.clear();
        avanti(5);
        spess(4)->setText("0,5");
        spess(3)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(spess(3), Qt::Key_Tab);
        QTest::qWait(50);
        QVERIFY(avvisi.isEmpty());
    }

    // Every variant through "Calcola": the results of the program, both halves drawn.
    void roadToTheResults_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("psi");
        QTest::addColumn<QString>("flusso");
        QTest::addColumn<QString>("tsi");
        QTest::newRow("P1") << 1 << "1,1352"
                            << "48,0719"
                            << "12,13";
        QTest::newRow("P2") << 2 << "1,0796"
                            << "46,6816"
                            << "11,11";
        QTest::newRow("P3") << 3 << "0,9490"
                            << "43,4157"
                            << "8,93";
        QTest::newRow("P4") << 4 << "0,8740"
                            << "43,3847"
                            << "10,37";
        QTest::newRow("P5") << 5 << "0,1257"
                            << "13,7504"
                            << "18,03";
        QTest::newRow("P6") << 6 << "0,5694"
                            << "33,9256"
                            << "14,69";
        QTest::newRow("P7") << 7 << "0,1691"
                            << "23,9198"
                            << "17,52";
    }
    void roadToTheResults() {
        QFETCH(int, variante);
        avanti(variante);
        calcola();
        QVERIFY(!dati->isVisible());
        QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
        QTEST(ris->lblPsiI->text(), "psi");
        QTEST(ris->lblPsiE->text(), "psi");
        QTEST(ris->lblQi->text(), "flusso");
        QTEST(ris->lblQe->text(), "flusso");
        QTEST(ris->lblTsiProg->text(), "tsi");
        QCOMPARE(ris->mostrato()->variante(), variante);
        QCOMPARE(ris->mostrato()->elFin.U(), ponteP->U());
        // Both halves: a cell and its mirror have one colour on both maps.
        const clsEF& ef = ris->mostrato()->elFin;
        const auto& g = ris->grigliaPubblica();
        for (auto [i, j] : {std::pair{1, 1}, {3, 10}, {ef.M(), 15}, {ef.M() / 2, ef.N()}}) {
            const QPoint c = QRectF(g.cella(i, j)).center().toPoint();
            const QPoint specchio(10000 - c.x(), c.y());
            QCOMPARE(ris->picRis->colore(c), scalaColori(ef.T(i, j), 25, -5));
            QCOMPARE(ris->picRis->colore(specchio), ris->picRis->colore(c));
            const QColor q = ris->picQ->colore(c), qSpecchio = ris->picQ->colore(specchio);
            if (q != Qt::black && qSpecchio != Qt::black) // not under a flow line
                QCOMPARE(qSpecchio, q);
            ris->letturaTemperatura(specchio.x(), specchio.y());
            QCOMPARE(ris->picRis->toolTip(), esiti::letturaTemperatura(ef.T(i, j)));
            ris->letturaFlusso(specchio.x(), specchio.y());
            QCOMPARE(ris->picQ->toolTip(), esiti::letturaFlusso(ef.Q(i, j)));
        }
        // Flow lines on both halves of the flux map, none on the temperature map's margins.
        const QImage& img = ris->picQ->immagine();
        const int w = img.width();
        QVERIFY(neri(img.copy(0, 0, w / 2, img.height())) > 200);
        QVERIFY(neri(img.copy(w / 2, 0, w - w / 2, img.height())) > 200);
        // Outside the section the read-outs are empty.
        ris->letturaTemperatura(499, 1500);
        QCOMPARE(ris->picRis->toolTip(), QString());
        ris->cmdDati->click();
        QVERIFY(dati->isVisible());
    }
};

QTEST_MAIN(TestStradaPilastro)
#include "test_strada.moc"
