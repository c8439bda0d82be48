// What "Calcola" does alike in every category, through the real forms: a box
// that holds no number is refused before anything runs, the focus on it; a
// room colder than the outside computes with the flows reversed and draws
// the flow lines of a warmer one; "Annulla"
// during a run leaves the results form with the calculation it showed and
// hides "Avanti".

#include "tests/catalogo_intero/registro.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/ingressi.h"
#include "app/mappa.h"
#include "app/tema.h"
#include "bridges/elencocategorie.h"
#include "bridges/floor/frmgf.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/esiti.h"
#include "core/numeri.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace modVeltrane;

namespace {

int neri(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == QColor(Qt::black);
    return n;
}

} // namespace

class TestCalcoloCatalogo : public QObject {
    Q_OBJECT
    Programma p;

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }

    // Every number box the variant shows, holding text: one message, the
    // focus on that box once the window is active, nothing run, no results.
    void everyNumberBoxRefusesText_data() { registro::righeVarianti(); }
    void everyNumberBoxRefusesText() {
        QFETCH(int, k);
        QFETCH(int, v);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        FrmRisultati* ris = dati->risultati();
        QVERIFY(dati->isVisible());
        p.finestra()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.finestra()));
        const std::shared_ptr<clsPonte> mostrato = ris->mostrato();
        int caselle = 0;
        for (QLineEdit* box : dati->findChildren<QLineEdit*>()) {
            if (!box->property(FiltroTasti::proprietaNumero).toBool() || !box->isVisibleTo(dati))
                continue;
            ++caselle;
            const QString prima = box->text();
            box->setText("abc");
            dati->cmdCalc->setFocus();
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.size() == 1,
                     qPrintable(box->accessibleName() + ": " + p.avvisi.join('\n')));
            QTRY_COMPARE(QApplication::focusWidget(), box);
            QVERIFY(dati->isVisible());
            QCOMPARE(ris->mostrato(), mostrato);
            QVERIFY(dati->cmdCalc->isVisibleTo(dati));
            QVERIFY(!ponteCorrente->elFin.dimensionato()); // nothing ran
            box->setText(prima);
            p.avvisi.clear();
        }
        QVERIFY(caselle >= 4);
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
    }

    // Return in a number box presses "Calcola", the input form's default
    // button: the results form appears. Not while a calculation runs (the
    // boxes are read-only, "Annulla" stays live), not from the results form's
    // boxes; a box that is not a number is refused as "Calcola" refuses it.
    void returnInANumberBoxCalculates_data() {
        registro::righeVarianti({{categoria::R, {1}},
                                 {categoria::B, {1}},
                                 {categoria::C, {1}},
                                 {categoria::IF, {1}},
                                 {categoria::IW, {1}},
                                 {categoria::P, {1}},
                                 {categoria::W, {1}},
                                 {categoria::GF, {1, categoria::primaVarianteNonRiscaldato}}});
    }
    void returnInANumberBoxCalculates() {
        QFETCH(int, k);
        QFETCH(int, v);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        QVERIFY(dati->isVisible());
        FrmRisultati* ris = dati->risultati();
        const std::shared_ptr<clsPonte> prima = ris->mostrato();
        int avviati = 0, durante = 0;
        const auto conta =
            connect(dati, &FrmInput::calcoloAvviato, this, [&avviati] { ++avviati; });
        QLineEdit* spess = registro::primoSpessore(dati);
        QVERIFY(spess);
        const auto prova = connect(dati, &FrmInput::avanzamento, this, [&] {
            if (durante++ > 0) return;
            QVERIFY(spess->isReadOnly());
            QTest::keyClick(spess, Qt::Key_Return);
            QTest::keyClick(dati->txtTi, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(dati->cmdAnnulla->isVisible() && dati->cmdAnnulla->isEnabled());
        });
        QTest::keyClick(spess, Qt::Key_Return);
        disconnect(prova);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(durante > 0);
        QCOMPARE(avviati, 1);
        QVERIFY(ris->isVisible());
        QVERIFY(!dati->isVisible());
        const std::shared_ptr<clsPonte> calcolato = ris->mostrato();
        QVERIFY(calcolato && calcolato != prima && calcolato->variante() == v);

        // The results form's boxes compute nothing.
        for (QLineEdit* box : ris->findChildren<QLineEdit*>())
            if (box->isVisibleTo(ris)) QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(avviati, 1);
        QCOMPARE(ris->mostrato(), calcolato);

        // Back on the input form: a box that is not a number is refused, the focus on it.
        ris->cmdDati->click();
        QVERIFY(dati->isVisible());
        p.finestra()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.finestra()));
        const QString testo = spess->text();
        spess->setText("0..1");
        dati->txtTe->setFocus();
        QTest::keyClick(dati->txtTe, Qt::Key_Return);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY2(p.avvisi[0].contains("non è un numero"), qPrintable(p.avvisi[0]));
        QTRY_COMPARE(QApplication::focusWidget(), spess);
        QCOMPARE(avviati, 1);
        spess->setText(testo);
        p.avvisi.clear();
        // Mended, Return in the temperature box computes again.
        QTest::keyClick(dati->txtTe, Qt::Key_Return);
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(avviati, 2);
        QVERIFY(ris->isVisible());
        QVERIFY(ris->mostrato() != calcolato);
        disconnect(conta);
        ris->cmdDati->click();
    }

    // The heat flows the other way: both flows change sign, the mean U values
    // are still computed, every map draws its flow lines.
    void roomColderThanOutside_data() {
        registro::righeVarianti({{categoria::R, {1, 8, 12}},
                                 {categoria::B, {1, 4}},
                                 {categoria::C, {1, 5}},
                                 {categoria::IF, {1, 8}},
                                 {categoria::IW, {1, 6}},
                                 {categoria::P, {1, 6, 7}},
                                 {categoria::W, {1, 13, 18}},
                                 {categoria::GF, {1, 8, 9, 16}}});
    }
    void roomColderThanOutside() {
        QFETCH(int, k);
        QFETCH(int, v);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        QVERIFY(dati && dati->isVisible());
        FrmRisultati* ris = dati->risultati();
        dati->txtTi->setText("-10");
        dati->txtTe->setText("20");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(ris->isVisible());
        const clsEF& ef = ris->mostrato()->elFin;
        QCOMPARE(ris->mostrato()->variante(), v);
        QVERIFY(ef.Qi() < 0);
        QVERIFY(ef.Qe() < 0);
        QVERIFY2(neri(ris->picQ->immagine()) > 400, "flow lines drawn");
        if (ris->grdUm->isVisibleTo(ris))
            for (int r = 1; r < ris->grdUm->rows(); ++r)
                for (int c = 1; c < ris->grdUm->cols(); ++c)
                    QVERIFY2(std::isfinite(leggiNumero(ris->grdUm->textMatrix(r, c))),
                             qPrintable(QString("mean U %1,%2: %3")
                                            .arg(r)
                                            .arg(c)
                                            .arg(ris->grdUm->textMatrix(r, c))));
        ris->cmdDati->click();
        dati->txtTi->setText("20");
        dati->txtTe->setText("-5");
    }

    // A room colder than outside (Ti 20, Te 35) draws the flow lines of the
    // same room warmer by as much (Te 5), point for point: the lines start on
    // the room's faces and run against the heat that comes in. The unheated
    // space of a floor is mirrored too (10 -> 30 °C). Each line goes into the
    // section and ends by its own rules, well before crossing the drawing.
    void flowLinesWhicheverSideIsWarmer_data() { registro::righeVarianti(); }
    void flowLinesWhicheverSideIsWarmer() {
        QFETCH(int, k);
        QFETCH(int, v);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        FrmRisultati* ris = dati->risultati();
        auto* pavimento = qobject_cast<frmGF*>(dati);
        const auto linee = [&](const char* Te, const char* Ta) {
            dati->txtTi->setText("20");
            dati->txtTe->setText(Te);
            if (pavimento) pavimento->txtTa->setText(Ta);
            dati->cmdCalc->click();
            if (!ris->isVisible()) return std::vector<std::vector<QPoint>>{};
            ris->cmdDati->click();
            return ris->lineeFlusso();
        };
        const auto inverno = linee("5", "10");
        const auto estate = linee("35", "30");
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(!estate.empty());
        QVERIFY2(estate == inverno, "the same lines");
        const QRectF r = ris->grigliaPubblica().riquadro;
        const double giro = 2 * (r.width() + r.height()) / disegno::passoLinea; // steps
        int lunghe = 0;
        for (const auto& l : estate) {
            QVERIFY(l.size() >= 2 && double(l.size()) < giro);
            lunghe += l.size() > 3;
        }
        QVERIFY2(2 * lunghe > int(estate.size()),
                 qPrintable(QString("%1 of %2").arg(lunghe).arg(estate.size())));
        dati->txtTe->setText("-5");
        if (pavimento) pavimento->txtTa->setText("10");
    }

    // "Annulla" during a run: the input form back with "Calcola", no "Avanti"
    // (no completed run since the edit), the results form still showing the
    // calculation before, not the edited inputs.
    void cancelKeepsTheForm_data() {
        registro::righeVarianti({{categoria::R, {1, 6}},
                                 {categoria::B, {1, 4}},
                                 {categoria::C, {1, 2}},
                                 {categoria::IF, {1, 8}},
                                 {categoria::IW, {1, 6}},
                                 {categoria::P, {1, 2}},
                                 {categoria::W, {1, 18}},
                                 {categoria::GF, {1, 9}}});
    }
    void cancelKeepsTheForm() {
        QFETCH(int, k);
        QFETCH(int, v);
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        FrmRisultati* ris = dati->risultati();
        dati->txtTi->setText("20");
        dati->txtTe->setText("-5");
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        const std::shared_ptr<clsPonte> prima = ris->mostrato();
        const QString primaPsi = ris->lblPsiI->text();
        const double primaQi = prima->elFin.Qi();
        ris->cmdDati->click();
        QVERIFY(dati->isVisible());

        QLineEdit* spess = registro::primoSpessore(dati);
        QVERIFY(spess);
        const QString testo = spess->text();
        // Cancelled as computed, then with a layer edited.
        for (bool modifica : {false, true}) {
            if (modifica)
                spess->setText(testoNumero(leggiNumero(testo) * 1.5));
            else
                QVERIFY(dati->cmdAvanti->isVisibleTo(dati));
            int passi = 0;
            auto c = connect(dati, &FrmInput::avanzamento, this, [&](int) {
                if (passi++) return;
                QVERIFY(dati->cmdAnnulla->isVisibleTo(dati));
                QVERIFY(!dati->cmdCalc->isVisibleTo(dati));
                dati->cmdAnnulla->click();
            });
            dati->cmdCalc->click();
            disconnect(c);
            QVERIFY(passi > 0);
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            QCOMPARE(ponteCorrente->elFin.annulla, std::uint8_t(1));
            QVERIFY(dati->isVisible());
            QVERIFY(!ris->isVisible());
            QVERIFY(dati->cmdCalc->isVisibleTo(dati));
            QVERIFY(!dati->cmdAnnulla->isVisibleTo(dati));
            QVERIFY(!dati->cmdAvanti->isVisibleTo(dati));
            QCOMPARE(ris->mostrato(), prima);
            QCOMPARE(ris->lblPsiI->text(), primaPsi);
            QCOMPARE(ris->mostrato()->elFin.Qi(), primaQi);
        }
        spess->setText(testo);
    }
};

QTEST_MAIN(TestCalcoloCatalogo)
#include "test_calcolo_catalogo.moc"
