// "Salva" and "Apri" of the floor on the ground in the whole program: every
// variant saved, opened elsewhere and saved again as it was, the soil's
// conductivity in column Ta and the wall below ground without a thickness.

#include "tests/archive/archivioprova.h"
#include "tests/archive/dialoghiprova.h"
#include "tests/programma.h"

#include "bridges/ground_floor/clsgf.h"
#include "bridges/ground_floor/frmgf.h"
#include "bridges/ground_floor/frmgfris.h"
#include "bridges/ground_floor/registrazione.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>

using namespace modVeltrane;

// Each case shares one running program and the two floor forms fetched once in initTestCase, so a
// case starts from whatever the previous one left in the boxes; init clears the warnings and
// cleanup rejects any dialog still open.
class TestArchivioTerreno : public QObject {
    Q_OBJECT
    Programma p;
    frmGF* dati = nullptr;
    frmGFris* ris = nullptr;

    void salvaCome(const QString& descr) {
        // A true result from dialoghi::salvaCome fails the case, and the program's collected
        // warnings become the message.
        QVERIFY2(!dialoghi::salvaCome(p, descr), qPrintable(p.avvisi.join('\n')));
    }
    void apri(int id) {
        frmApri* f = dialoghi::scegli(p, id);
        // The Apri button must be enabled for the chosen row before it is clicked.
        QVERIFY(f && f->cmdApri->isEnabled());
        f->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
    }
    // Every box of the floor forms, as the user sees them.
    QStringList caselle() const {
        // Three boxes per layer (material, conductivity, thickness), then soil conductivity,
        // humidity and wall length; with six layers the last three sit at indices 18, 19 and 20.
        QStringList t;
        for (const auto& s : dati->strati)
            t << s.txtMat->text() << s.txtLambda->text() << s.txtSpess->text();
        return t << dati->txtLambdaTerra->text() << ris->txtUR->text() << ris->txtLpar->text();
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        // Both pointers must be set after the program has started, since every case reads through
        // them.
        dati = pavimento::formDati();
        ris = pavimento::formRisultatiTerreno();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        // Rejecting leftover dialogs keeps one failed case from leaving a modal window over the
        // next.
        for (QDialog* d : p.finestra()->findChildren<QDialog*>())
            d->reject();
    }

    void everyVariantComesBackAsSaved_data() {
        QTest::addColumn<int>("variante");
        for (int v = 1; v <= 8; ++v)
            QTest::addRow("GF%d", v) << v;
    }
    void everyVariantComesBackAsSaved() {
        QFETCH(int, variante);
        p.scegli(categoria::pavimento, variante);
        dati->strati[0].txtMat->setText("Calcestruzzo armato");
        dati->strati[1].txtSpess->setText("0.12");
        dati->strati[2].txtLambda->setText("0,72");
        dati->strati[5].txtMat->setText("Muro controterra");
        dati->strati[5].txtLambda->setText("1,1");
        dati->cboTerr->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, so the signal is sent as a user pick
        // would; index 2 gives the soil conductivity 3.5 checked below.
        emit dati->cboTerr->activated(2); // "Roccia omogenea"
        ris->txtUR->setText("55");
        ris->txtLpar->setText("2,8");
        QStringList visti = caselle();
        const QString descr = QStringLiteral("Solaio contro terra GF%1").arg(variante);
        salvaCome(descr);
        const int id = dialoghi::idDi(descr);
        QVERIFY(id > 0);
        archivio::PonteSalvato letto;
        // Reading the row straight from the archive checks what was stored, not what the forms
        // show.
        QCOMPARE(archivio::leggi(cnUtente, id, &letto, nullptr), archivio::Lettura::Letto);
        QCOMPARE(letto.indCat, int(categoria::pavimento));
        QCOMPARE(letto.indPon, variante);
        QCOMPARE(letto.extra.at(archivio::colonna::Ta), archivio::Numero(3.5));
        QCOMPARE(letto.strati.size(), std::size_t(6));
        QCOMPARE(letto.strati[5].spess, archivio::Numero()); // no thickness of its own
        QCOMPARE(letto.strati[5].lambda, archivio::Numero(1.1));

        // Another variant with other boxes, then the saved one again.
        p.scegli(categoria::pavimento, variante % 8 + 1);
        ris->txtUR->setText("65");
        ris->txtLpar->setText("2");
        // Without this difference, the comparison after opening could pass without anything having
        // been restored.
        QVERIFY(caselle() != visti);
        apri(id);
        for (int k = 0; k < visti.size(); ++k)
            if (k % 3 != 0 || k >= 18)
                visti[k] = visti[k].isEmpty() ? visti[k] : testoNumero(leggiNumero(visti[k]));
        QCOMPARE(caselle(), visti);
        QVERIFY(dati->isVisible());
        QCOMPARE(p.finestra()->lblCalcolo()->text(), QStringLiteral("GF%1").arg(variante));
        QCOMPARE(ponteGF->variante(), variante);
        QCOMPARE(dynamic_cast<clsGF&>(*ponteGF).terra.lambda(), 3.5);
        QCOMPARE(ponteGF->muroTerra.lambda(), 1.1);
        QCOMPARE(ponteGF->isoSol.spess(), 0.12);
        // Opening loads the inputs only; no calculation result comes with it.
        QVERIFY(!ponteGF->elFin.calcolato());

        salvaCome(QStringLiteral("Copia GF%1").arg(variante));
        // The copy saved from the opened forms must match the original row, so opening and saving
        // again loses nothing.
        QCOMPARE(contenutoPonte(cnUtente, dialoghi::idDi(QStringLiteral("Copia GF%1").arg(variante))),
                 contenutoPonte(cnUtente, id));
        // The next calculation uses the soil opened.
        dati->cmdCalc->click();
        QVERIFY2(ris->isVisible(), qPrintable(p.avvisi.join('\n')));
        // The 55 typed as a percentage reaches the model as 0.55.
        QCOMPARE(ris->mostrato()->elFin.UR(), 0.55);
    }

    // A row with a thickness for the wall below ground (an older or edited
    // row) opens without one.
    void thicknessOfTheWallBelowGroundIsNotOpened() {
        archivio::PonteSalvato s = angoloProva("Con spessore interrato", 2, 6);
        s.indCat = categoria::pavimento;
        // Ta holds the soil conductivity, expected back as "1,5" in the soil box.
        s.extra[archivio::colonna::Ta] = 1.5;
        QString errore;
        QVERIFY2(archivio::salva(cnUtente, s, &errore), qPrintable(errore));
        apri(s.ID);
        // The thickness stored for the wall below ground is dropped on opening.
        QCOMPARE(dati->strati[5].txtSpess->text(), QString());
        QCOMPARE(dati->txtLambdaTerra->text(), QString("1,5"));
        QCOMPARE(dati->strati[5].txtLambda->text(), testoNumero(0.1 * 6));
    }
};

QTEST_MAIN(TestArchivioTerreno)
#include "test_archivio.moc"
