// "Salva" and "Apri" of the floors in the whole program: every variant of both
// kinds with the soil's conductivity or the unheated space's temperature in
// column Ta, the wall below the floor without a thickness.

#include "tests/archive/archivioprova.h"
#include "tests/floor/formepavimento.h"
#include "tests/programma.h"

#include "bridges/floor/clsgf.h"
#include "bridges/floor/frmgf.h"
#include "bridges/floor/frmgfris.h"
#include "bridges/floor/frmsfris.h"
#include "bridges/floor/registrazione.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>

using namespace modVeltrane;

class TestArchivioPavimento : public QObject {
    Q_OBJECT
    Programma p;
    frmGF* dati = nullptr;

    void salvaCome(const QString& descr) {
        QVERIFY2(!dialoghi::salvaCome(p, descr), qPrintable(p.avvisi.join('\n')));
    }
    void apri(int id) { QVERIFY2(provaPavimento::apri(p, id), qPrintable(p.avvisi.join('\n'))); }
    // The results form of the bridge on the strip.
    static FrmRisultati* ris() {
        return ponteGF->suTerreno() ? static_cast<FrmRisultati*>(pavimento::formRisultatiTerreno())
                                    : pavimento::formRisultatiNonRiscaldato();
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        dati = pavimento::formDati();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        for (QDialog* d : p.finestra()->findChildren<QDialog*>())
            d->reject();
    }

    // Saved and opened after a bridge of the other kind: the soil chosen from
    // the list or the unheated space's temperature in column Ta and in the
    // model, the wall below the floor without a thickness.
    void everyVariantComesBackAsSaved_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<double>("Ta"); // W/mK or °C
        for (int v = 1; v <= 16; ++v)
            QTest::addRow("GF%d", v) << v << (v < 9 ? 3.5 : 12.5);
    }
    void everyVariantComesBackAsSaved() {
        QFETCH(int, variante);
        QFETCH(double, Ta);
        p.scegli(categoria::GF, variante);
        dati->strati[0].txtMat->setText("Calcestruzzo armato");
        dati->strati[1].txtSpess->setText("0.12");
        dati->strati[2].txtLambda->setText("0,72");
        dati->strati[5].txtMat->setText("Muro controterra");
        dati->strati[5].txtLambda->setText("1,1");
        if (variante < 9) {
            dati->cboTerr->setCurrentIndex(2);
            emit dati->cboTerr->activated(2); // "Roccia omogenea"
        } else {
            dati->txtTa->setText("12,5");
        }
        ris()->txtUR->setText("55");
        ris()->txtLpar->setText("2,8");
        const QString descr = QStringLiteral("Solaio del piano terra GF%1").arg(variante);
        salvaCome(descr);
        const int id = dialoghi::idDi(descr);
        QVERIFY(id > 0);
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, id, &letto, nullptr), archivio::Lettura::Letto);
        QCOMPARE(letto.indCat, int(categoria::GF));
        QCOMPARE(letto.indPon, variante);
        QCOMPARE(letto.extra.at(archivio::colonna::Ta), archivio::Numero(Ta));
        QCOMPARE(letto.strati.size(), std::size_t(6));
        QCOMPARE(letto.strati[5].spess, archivio::Numero()); // no thickness of its own
        QCOMPARE(letto.strati[5].lambda, archivio::Numero(1.1));

        // A bridge of the other kind with other boxes, then the saved one again.
        p.scegli(categoria::GF, (variante + 7) % 16 + 1);
        dati->txtTa->setText("10");
        ris()->txtUR->setText("65");
        ris()->txtLpar->setText("2");
        apri(id);
        QCOMPARE(ponteGF->variante(), variante);
        QCOMPARE(ponteGF->suTerreno(), variante < 9);
        if (variante < 9)
            QCOMPARE(dynamic_cast<clsGF&>(*ponteGF).terra.lambda(), Ta);
        else
            QCOMPARE(ponteGF->elFin.Ta(), Ta); // the model has the opened temperature
        QCOMPARE(ponteGF->muroTerra.lambda(), 1.1);
        QCOMPARE(ponteGF->isoSol.spess(), 0.12);
        QCOMPARE(ponteGF->elFin.UR(), 0.55);
        QVERIFY(!ponteGF->elFin.calcolato());

        // The next calculation uses what was opened.
        dati->cmdCalc->click();
        QVERIFY2(ris()->isVisible(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(ris()->mostrato()->elFin.UR(), 0.55);
        if (variante >= 9) QCOMPARE(ris()->mostrato()->elFin.Ta(), Ta);
        dati->txtTa->setText("10");
    }

    // A row with a thickness for the wall below ground (an older or edited
    // row) opens without one.
    void thicknessOfTheWallBelowGroundIsNotOpened() {
        archivio::PonteSalvato s = angoloProva("Con spessore interrato", 2, 6);
        s.indCat = categoria::GF;
        s.extra[archivio::colonna::Ta] = 1.5;
        QString errore;
        QVERIFY2(archivio::salva(cnUtente, s, &errore), qPrintable(errore));
        apri(s.ID);
        QCOMPARE(dati->strati[5].txtSpess->text(), QString());
        QCOMPARE(dati->txtLambdaTerra->text(), QString("1,5"));
        QCOMPARE(dati->strati[5].txtLambda->text(), testoNumero(0.1 * 6));
    }
};

QTEST_MAIN(TestArchivioPavimento)
#include "test_archivio.moc"
