// The balcony from "Avanti" to the results form, as the user walks it.

#include "app/avvisi.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/mappa.h"
#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmb.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/balcony/registrazione.h"
#include "bridges/elencocategorie.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/esiti.h"
#include "core/modveltrane.h"
#include "tests/strada.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <map>

using namespace modVeltrane;

// Walks the balcony's two forms on their own, without the main window. initTestCase prepares a
// site, registers the balcony and shows only the data and results forms, and each test reaches a
// variant through strada::avanti, as the catalogue's "Avanti" would. Warnings land in avvisi,
// which init clears before every test. Tests that change boxes end with ripristina, which puts the
// temperatures, slab and depth back. The tests cover designer defaults, which layers each variant
// shows and writes into the model, refusals of bad input, reference results, the mirrored maps,
// flow lines and the mean U.
class TestStradaBalcone : public QObject {
    Q_OBJECT

    QStringList avvisi;
    frmB* dati = nullptr;
    frmBris* ris = nullptr;

    // "Avanti" of the catalogue on balcony variant v.
    void avanti(int v) { QVERIFY(strada::avanti(categoria::B, v)); }
    static QColor sfondo(const QLabel* l) { return strada::sfondo(l); }
    // Black pixels of a picture: outlines and flow lines.
    static int neri(const QImage& img) {
        // Only pixels exactly equal to black are counted; any other dark colour is not.
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(Qt::black);
        return n;
    }
    // Centre of cell (i, j) of the shown drawing and its mirror image, twips.
    QPoint centro(int i, int j) { return ris->grigliaPubblica().cella(i, j).center(); }
    // Reflects y across the picture's height, so a point in the lower half lands in the upper
    // half; e.g. with altezza 5000, y 3200 becomes 1800.
    QPoint specchio(QPoint p) { return QPoint(p.x(), ris->picRis->altezza() - p.y()); }
    // The depth box belongs to layer 0, the slab's frame.
    QLineEdit* profondita() { return dati->txtL[0]; }
    // Restores the values designerValues checks, plus the site's outdoor -5, so each test starts
    // from the same inputs whatever ran before.
    void ripristina() {
        dati->txtTe->setText("-5");
        dati->txtTi->setText("20");
        dati->strati[0].txtLambda->setText("1,4");
        dati->strati[0].txtSpess->setText("0,15");
        profondita()->setText("0,6");
    }

private slots:
    void initTestCase() {
        QString errore;
        // The site has to exist before the forms read their outdoor temperature from it.
        QVERIFY2(strada::preparaSito(avvisi, &errore), qPrintable(errore)); // zone E, -5 °C
        balcone::registraBalcone();
        dati = balcone::formDati();
        ris = balcone::formRisultati();
        // Only the two balcony forms are shown, so the visibility and focus checks concern just
        // these windows.
        strada::mostraASoli(this, dati, ris);
    }
    void init() { avvisi.clear(); }

    void designerValues() {
        QCOMPARE(dati->windowTitle(), QString("B"));
        QCOMPARE(ris->windowTitle(), QString("B"));
        QCOMPARE(dati->strati.size(), std::size_t(4));
        QCOMPARE(dati->strati[0].fraMat->title(), QString("1 - Solaio"));
        QCOMPARE(dati->strati[0].txtLambda->text(), QString("1,4"));
        QCOMPARE(dati->strati[0].txtSpess->text(), QString("0,15"));
        QCOMPARE(profondita()->text(), QString("0,6"));
        QCOMPARE(profondita()->parentWidget(), dati->strati[0].fraMat); // inside the slab's frame
        // Captioned on its row, as the thickness is by its symbol.
        auto* griglia = qobject_cast<QGridLayout*>(dati->strati[0].fraMat->layout());
        QVERIFY(griglia);
        int riga = 0, colonna = 0, righe = 0, colonne = 0;
        // Finds the depth box's row in the frame's grid layout; column 0 of that same row must
        // hold its caption.
        griglia->getItemPosition(griglia->indexOf(profondita()), &riga, &colonna, &righe, &colonne);
        auto* didascalia = qobject_cast<QLabel*>(griglia->itemAtPosition(riga, 0)->widget());
        QVERIFY(didascalia);
        QCOMPARE(didascalia->text(), QString("lunghezza l"));
        QCOMPARE(ris->txtLpar->text(), QString("2"));
        // Header of column 2 in the flux grid's row 0.
        QCOMPARE(ris->grdQ->textMatrix(0, 2), QString("attraverso solaio"));
    }

    // Which frames each variant shows, with what, and into which layer of the model.
    void variantsShowTheirLayers_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("didascalie");
        QTest::addColumn<QString>("strati"); // model layers filled by boxes 1…
        QTest::addColumn<QString>("U");
        QTest::addColumn<QStringList>("valori"); // λ and s of each wall box, as written
        QTest::newRow("B1") << 1 << QStringList{"1 - Solaio", "2 - Muratura", "3 - Isolante"}
                            << "muroInt isolante"
                            << "0,3425" << QStringList{"0,8", "0,2", "0,04", "0,1"};
        QTest::newRow("B2") << 2
                            << QStringList{"1 - Solaio", "2 - Muratura interna", "3 - Isolante",
                                           "4 - Muratura esterna"}
                            << "muroInt isolante muroEst"
                            << "0,3425" << QStringList{"0,8", "0,1", "0,04", "0,1", "0,8", "0,1"};
        QTest::newRow("B3") << 3 << QStringList{"1 - Solaio", "2 - Muratura", "3 - Isolante"}
                            << "muroEst isolante"
                            << "0,3425" << QStringList{"0,8", "0,2", "0,04", "0,1"};
        // B4 has a single wall box, written into isolante, and its U of 0,3745 is the one the
        // colour check below expects in red.
        QTest::newRow("B4") << 4 << QStringList{"1 - Solaio", "2 - Struttura leggera"} << "isolante"
                            << "0,3745" << QStringList{"0,12", "0,3"};
    }
    void variantsShowTheirLayers() {
        QFETCH(int, variante);
        QFETCH(QStringList, didascalie);
        QFETCH(QString, strati);
        QFETCH(QString, U);
        QFETCH(QStringList, valori);
        // Variant 2 first, which fills all four boxes, so switching to the tested variant shows
        // what the switch clears and what it keeps.
        avanti(2); // leaves texts in every box
        for (const auto& s : dati->strati)
            s.txtMat->setText("Calcestruzzo");
        dati->strati[0].txtLambda->setText("2,1");
        dati->strati[0].txtSpess->setText("0,3");
        profondita()->setText("1,5");
        dati->txtTi->setText("21");
        dati->txtTe->setText("3");
        avanti(variante);
        // The slab, its depth and the indoor temperature stay; the outdoor one is the site's.
        QCOMPARE(dati->strati[0].txtMat->text(), QString("Calcestruzzo"));
        QCOMPARE(dati->strati[0].txtLambda->text(), QString("2,1"));
        QCOMPARE(dati->strati[0].txtSpess->text(), QString("0,3"));
        QCOMPARE(profondita()->text(), QString("1,5"));
        QCOMPARE(dati->txtTi->text(), QString("21"));
        QCOMPARE(dati->txtTe->text(), QString("-5"));
        QCOMPARE(ponteB->solaio.nome, QString("Calcestruzzo"));
        QCOMPARE(ponteB->solaio.lambda(), 2.1);
        QCOMPARE(ponteB->solaio.spess(), 0.15); // half the slab
        QCOMPARE(ponteB->solaio.alt, 1.5);
        // Maps each model layer's name to its object, so the names in the data column pick out the
        // layer that a box must have filled.
        const std::map<QString, const clsMat*> per{{"muroEst", &ponteB->muroEst},
                                                   {"isolante", &ponteB->isolante},
                                                   {"muroInt", &ponteB->muroInt}};
        const QStringList nomi = strati.split(' ');
        // Box i, counting from 1, is visible only when the variant has more than i captions; its λ
        // and s are valori[2i-2] and valori[2i-1], so box 2 reads valori[2] and valori[3]. Every
        // box's material name must come out empty after the switch.
        for (std::size_t i = 1; i < dati->strati.size(); ++i) {
            const auto& s = dati->strati[i];
            QCOMPARE(s.fraMat->isVisibleTo(dati), int(i) < didascalie.size());
            QCOMPARE(s.txtMat->text(), QString());
            if (int(i) >= didascalie.size()) continue;
            QCOMPARE(s.fraMat->title(), didascalie[int(i)]);
            QCOMPARE(s.txtLambda->text(), valori[2 * int(i) - 2]);
            QCOMPARE(s.txtSpess->text(), valori[2 * int(i) - 1]);
            // nomi[i-1] names the model layer that box i writes; per.at throws if the name is not
            // one of the three keys.
            const clsMat* m = per.at(nomi[int(i) - 1]);
            QCOMPARE(m->lambda(), leggiNumero(s.txtLambda->text()));
            QCOMPARE(m->spess(), leggiNumero(s.txtSpess->text()));
        }
        QCOMPARE(dati->strati[0].fraMat->title(), didascalie[0]);
        // Layers the variant does not map stay empty.
        for (const auto& [nome, m] : per)
            if (!nomi.contains(nome)) QCOMPARE(m->spess(), 0.0);
        // The wall's U as text, compared with the value expected for the variant.
        QCOMPARE(dati->lblU[0]->text(), U);
        // Zone E walls 0.37 / 0.34: the light structure is above both limits.
        QCOMPARE(sfondo(dati->lblU[0]), U == "0,3745" ? QColor(255, 0, 0) : QColor(255, 255, 0));
        for (const auto& s : dati->strati)
            s.txtMat->clear();
        ripristina();
    }

    // The depth typed last reaches the model, whatever box changed before it.
    void depthReachesTheModel() {
        avanti(1);
        dati->strati[1].txtSpess->setText("0,25");
        profondita()->setText("0,9");
        // Checked straight after setText with no "Calcola", so the model has to take the value as
        // the box changes.
        QCOMPARE(ponteB->solaio.alt, 0.9);
        QCOMPARE(ponteB->muroInt.spess(), 0.25);
        profondita()->setText("-0,6"); // held as typed; "Calcola" refuses it
        QCOMPARE(ponteB->solaio.alt, -0.6);
        ripristina();
    }

    // The depth is asked for first; then what cannot be solved, each with the
    // focus on its box and nothing run.
    void refusals_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("casella"); // "L" depth, "Ti", "Te", "S<k>" thickness of box k
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("parola"); // in the message
        const QString depth = "Inserire la profondità del balcone";
        // Empty, zero in two spellings and non-numeric depths all get the same request; the
        // negative and too-large rows below expect the box's name instead.
        QTest::newRow("no depth") << 1 << "L"
                                  << ""
                                  << "L" << depth;
        QTest::newRow("depth 0") << 1 << "L"
                                 << "0"
                                 << "L" << depth;
        QTest::newRow("depth 0,0") << 2 << "L"
                                   << "0,0"
                                   << "L" << depth;
        QTest::newRow("depth abc") << 3 << "L"
                                   << "abc"
                                   << "L" << depth;
        QTest::newRow("negative depth")
            << 1 << "L"
            << "-0,5"
            << "L"
            << "\"profondità del balcone\" deve essere maggiore di zero";
        QTest::newRow("depth just below zero") << 3 << "L"
                                               << "-0,001"
                                               << "L"
                                               << "profondità del balcone";
        QTest::newRow("depth beyond any balcony") << 1 << "L"
                                                  << "12"
                                                  << "L"
                                                  << "profondità del balcone";
        // Te is set to Ti's 20, but the focus must go to Ti, not to the box that was changed.
        QTest::newRow("equal temperatures") << 1 << "Te"
                                            << "20"
                                            << "Ti"
                                            << "diversa";
        QTest::newRow("slab without thickness") << 2 << "S0"
                                                << "0"
                                                << "S0"
                                                << "del solaio";
        // "S123" writes 0 into boxes 1, 2 and 3 at once, so every wall layer of B2 is zero; the
        // focus must land on box 1.
        QTest::newRow("wall without thickness") << 2 << "S123"
                                                << "0"
                                                << "S1"
                                                << "della parete";
        QTest::newRow("light structure without thickness") << 4 << "S1"
                                                           << "0"
                                                           << "S1"
                                                           << "della parete";
        QTest::newRow("negative slab") << 3 << "S0"
                                       << "-0,2"
                                       << "S0"
                                       << "negativo";
    }
    void refusals() {
        QFETCH(int, variante);
        QFETCH(QString, casella);
        QFETCH(QString, testo);
        QFETCH(QString, focus);
        QFETCH(QString, parola);
        avanti(variante);
        // The form must be the active window, otherwise focusWidget would not follow the focus
        // moves and the focus check could never pass.
        dati->show();
        dati->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dati));
        const auto box = [this](const QString& nome) -> QLineEdit* {
            if (nome == "L") return profondita();
            if (nome == "Ti") return dati->txtTi;
            if (nome == "Te") return dati->txtTe;
            // Only the single digit after "S" is read, so "S123" resolves to box 1 here.
            return dati->strati[std::size_t(nome.mid(1, 1).toInt())].txtSpess;
        };
        // A thickness entry writes the text into the box of each digit listed after "S".
        if (casella.startsWith('S'))
            for (QChar k : casella.mid(1))
                dati->strati[std::size_t(k.digitValue())].txtSpess->setText(testo);
        else
            box(casella)->setText(testo);
        // The focus starts on the button, so the check below proves the refusal moved it to the
        // offending box.
        dati->cmdCalc->setFocus();
        dati->cmdCalc->click();
        // Exactly one warning: a refused value must not be followed by further messages.
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(parola, Qt::CaseInsensitive), qPrintable(avvisi[0]));
        // Retried until it holds, because the focus change may only happen after pending events
        // are processed.
        QTRY_COMPARE(QApplication::focusWidget(), box(focus));
        QVERIFY(!ponteB->elFin.dimensionato()); // nothing ran
        QVERIFY(dati->cmdCalc->isVisibleTo(dati));
        // Re-entering the variant puts the wall's defaults back after a row has zeroed them.
        avanti(variante); // the wall's defaults again
        ripristina();
    }

    void referenceResults_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("psiI");
        QTest::addColumn<QString>("psiE");
        QTest::addColumn<QStringList>("flussi"); // grdQ: QiPar QiSol Qi QePar QeSol Qe
        QTest::addColumn<QString>("tsiProg");
        QTest::newRow("B1") << 1 << "0,5817"
                            << "0,5304" << QStringList{"25,1139", "6,5525",  "31,6664",
                                                       "17,5160", "14,1503", "31,6664"}
                            << "16,41";
        QTest::newRow("B2") << 2 << "0,5803"
                            << "0,5290" << QStringList{"23,4402", "8,1914", "31,6316",
                                                       "23,8784", "7,7532", "31,6316"}
                            << "15,59";
        QTest::newRow("B3") << 3 << "0,5520"
                            << "0,5007" << QStringList{"17,5547", "13,3698", "30,9245",
                                                       "25,2335", "5,6910",  "30,9245"}
                            << "12,76";
        QTest::newRow("B4") << 4 << "0,4406"
                            << "0,3844" << QStringList{"20,1708", "9,5698", "29,7407",
                                                       "20,0830", "9,6576", "29,7407"}
                            << "14,87";
    }
    void referenceResults() {
        QFETCH(int, variante);
        avanti(variante);
        dati->cmdCalc->click();
        // Any warning would mean the calculation was refused, which would make the label checks
        // below meaningless.
        QVERIFY(avvisi.isEmpty());
        QVERIFY(ris->isVisible());
        QVERIFY(!dati->isVisible());
        QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
        QStringList flussi;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                flussi << ris->grdQ->textMatrix(r, c);
        QTEST(ris->lblPsiI->text(), "psiI");
        QTEST(ris->lblPsiE->text(), "psiE");
        QTEST(flussi, "flussi");
        QTEST(ris->lblTsiProg->text(), "tsiProg");
        QCOMPARE(ris->lblTsiMin->text(), QString("16,69"));
        // The summary labels repeat the grid's totals: Qi at index 2 and Qe at index 5 of flussi,
        // as collected row by row above.
        QCOMPARE(ris->lblQi->text(), flussi[2]);
        QCOMPARE(ris->lblQe->text(), flussi[5]);
    }

    // Both maps show the modelled half below the mid-plane and its mirror
    // above it, without a seam; a read-out above reads the mirrored cell.
    void mapsAreMirroredAndContinuous() {
        avanti(2);
        dati->cmdCalc->click();
        const clsEF& ef = ris->mostrato()->elFin;
        const int nr = ef.M() + ef.M1(), nc = ef.N1() + ef.N() + ef.N2();
        // qMax is the largest cell flux over all nr by nc cells; it is the top of the flux colour
        // scale and of the legend.
        double qMax = 0;
        for (int i = 1; i <= nr; ++i)
            for (int j = 1; j <= nc; ++j)
                qMax = std::max(qMax, ef.Q(i, j));
        // Sample cells spread over the drawing; each centre is in the lower, modelled half and its
        // mirror is in the upper one.
        for (auto [i, j] : {std::pair{3, 25}, {20, 22}, {21, 1}, {25, 30}, {25, 50}, {23, 31}}) {
            const QPoint c = centro(i, j), m = specchio(c);
            QVERIFY(m.y() < ris->picRis->altezza() / 2);
            // Temperatures use a fixed scale from 25 down to -5 and fluxes one from qMax down to
            // 0, so a cell and its mirror must get identical colours.
            const QColor t = scalaColori(ef.T(i, j), 25, -5), q = scalaColori(ef.Q(i, j), qMax, 0);
            QCOMPARE(ris->picRis->colore(c), t);
            QCOMPARE(ris->picRis->colore(m), t);
            for (QPoint p : {c, m}) // or a flow line over it
                QVERIFY(ris->picQ->colore(p) == q || ris->picQ->colore(p) == QColor(Qt::black));
            for (QPoint p : {c, m}) {
                // A read-out taken at the mirror point must report the same cell's values as one
                // taken at the cell itself.
                ris->letturaTemperatura(p.x(), p.y());
                QCOMPARE(ris->picRis->toolTip(), esiti::letturaTemperatura(ef.T(i, j)));
                ris->letturaFlusso(p.x(), p.y());
                QCOMPARE(ris->picQ->toolTip(), esiti::letturaFlusso(ef.Q(i, j)));
            }
        }
        // Across the mid-plane the slab is painted without a gap, on both maps.
        const int H = ris->picRis->altezza();
        // Scans x from 600 to 4400 every 50 twips and 20 twips either side of the middle every 5;
        // a single white pixel there would be a seam.
        for (Mappa* pic : {ris->picRis, ris->picQ})
            for (int x = 600; x < 4400; x += 50)
                for (int y = H / 2 - 20; y <= H / 2 + 20; y += 5)
                    QVERIFY2(pic->colore(QPoint(x, y)) != QColor(Qt::white),
                             qPrintable(QString("%1,%2").arg(x).arg(y)));
        // Beside the wall, above the balcony and in the room: no cell, no read-out.
        for (QPoint p : {centro(10, 5), centro(10, 40)}) {
            QCOMPARE(ris->picRis->colore(p), QColor(Qt::white));
            QCOMPARE(ris->picRis->colore(specchio(p)), QColor(Qt::white));
            // x from the cell but y from its mirror, so the read-out is tried in the upper half,
            // where nothing is drawn either.
            ris->letturaTemperatura(p.x(), specchio(p).y());
            QCOMPARE(ris->picRis->toolTip(), QString());
        }
        ris->letturaFlusso(100, 100); // in the margin
        QCOMPARE(ris->picQ->toolTip(), QString());
        // Legend: the flux from its largest value to 0.
        QCOMPARE(ris->grdLeg->textMatrix(1, 1),
                 esiti::formatoNumero(qMax, esiti::decimaliFlussoLegenda(qMax)));
        QCOMPARE(ris->grdLeg->textMatrix(25, 1),
                 esiti::formatoNumero(0, esiti::decimaliFlussoLegenda(qMax)));
    }

    // Flow lines are drawn in both halves, in every variant, with a long or a
    // very short projection, and also when the room is colder than outside.
    void flowLinesInEveryCase_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("profondita");
        QTest::addColumn<QString>("Te");
        QTest::addColumn<int>("minimo"); // black pixels at least
        for (int v = 1; v <= 4; ++v) {
            QTest::addRow("B%d", v) << v << "0,6"
                                    << "-5" << 2000;
            QTest::addRow("B%d short projection", v) << v << "0,01"
                                                     << "-5" << 2000;
            // With 35 °C outside the room is colder; a minimum of 0 only asks that the two halves
            // match.
            QTest::addRow("B%d room colder", v) << v << "0,6"
                                                << "35" << 0;
        }
    }
    void flowLinesInEveryCase() {
        QFETCH(int, variante);
        QFETCH(QString, profondita);
        QFETCH(QString, Te);
        QFETCH(int, minimo);
        avanti(variante);
        this->profondita()->setText(profondita);
        dati->txtTe->setText(Te);
        dati->cmdCalc->click();
        QVERIFY(avvisi.isEmpty());
        QVERIFY(ris->isVisible());
        const QImage& img = ris->picQ->immagine();
        const int H = img.height();
        // sotto starts at H - H/2, so for an odd height the middle row is skipped; e.g. H 501
        // gives sopra rows 0–249 and sotto rows 251–500, 250 rows each.
        const QImage sopra = img.copy(0, 0, img.width(), H / 2),
                     sotto = img.copy(0, H - H / 2, img.width(), H / 2);
        // Each half must carry at least half the minimum black pixels, here checked on the lower
        // half.
        QVERIFY2(neri(sotto) >= minimo / 2, qPrintable(QString::number(neri(sotto))));
        // The upper half is the lower one mirrored (outlines and lines alike,
        // up to the pixels where a line falls).
        QVERIFY2(std::abs(neri(sopra) - neri(sotto)) <= neri(sotto) / 50 + 5,
                 qPrintable(QString("%1 %2").arg(neri(sopra)).arg(neri(sotto))));
        ripristina();
    }

    void meanU() {
        avanti(1);
        dati->cmdCalc->click();
        const clsEF& ef = ris->mostrato()->elFin;
        // dT is 20 inside minus -5 outside.
        const double dT = 25, U = 1 / 2.92;
        ris->txtLpar->setText("3");
        // The whole junction's flows over 2 m of modelled wall; outside, the whole slab added.
        QCOMPARE(ris->UmParInt, (ef.Qi() / dT + (3 - 2.0) * ef.U()) / 3);
        // Outside, one metre at U is added and the length grows by 0.15, the half slab thickness,
        // giving 3.15.
        QVERIFY(std::abs(ris->UmParEst - (ef.Qe() / dT + 1 * U) / (3 + 0.15)) < 1e-12);
        QCOMPARE(ris->grdUm->textMatrix(1, 1), esiti::formatoNumero(ris->UmParInt, 4));
        QCOMPARE(ris->grdUm->textMatrix(2, 1), esiti::formatoNumero(ris->UmParEst, 4));
        QCOMPARE(ris->Le, 3.15);
        // A length no wall has computes nothing, never the value before.
        for (const char* t : {"0", "-3", "abc", "", "1,5"}) {
            // Each refused length, including 1,5, which is below the modelled 2 m, must leave NaN
            // rather than the last good value.
            ris->txtLpar->setText(t);
            QVERIFY(std::isnan(ris->UmParEst));
        }
        ris->txtLpar->setText("2");
        // At exactly 2 m no plain wall is added: Qi/dT over 2.
        QCOMPARE(ris->UmParInt, ef.Qi() / dT / 2);
        // The shown calculation's values, whatever the input form holds since.
        ris->cmdDati->click();
        dati->strati[0].txtSpess->setText("0,3");
        dati->cmdAvanti->click();
        ris->txtLpar->setText("3");
        QVERIFY(std::abs(ris->UmParEst - (ef.Qe() / dT + 1 * U) / (3 + 0.15)) < 1e-12);
        ris->txtLpar->setText("2");
        // Resets the inputs changed here so later tests start from the usual values.
        ripristina();
    }
};

QTEST_MAIN(TestStradaBalcone)
#include "test_strada.moc"
