// Pillars in the archive, through the whole program: every variant saved
// with the wall length of its input form, opened again as it was, saved
// again the same.

#include "tests/archive/archivioprova.h"
#include "tests/archive/dialoghiprova.h"

#include "bridges/pillar/clsp.h"
#include "bridges/pillar/frmp.h"
#include "bridges/pillar/frmpris.h"
#include "bridges/pillar/registrazione.h"
#include "core/clsponte.h"
#include "core/esiti.h"
#include "bridges/elencocategorie.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

class TestArchivioPilastro : public QObject {
    Q_OBJECT
    Programma p;
    frmP* dati = nullptr;
    frmPris* ris = nullptr;

    bool salvaCome(const QString& descr) { return !dialoghi::salvaCome(p, descr); }
    bool apri(int id) { return dialoghi::apriPonte(p, id); }
    static int idDi(const QString& descr) { return dialoghi::idDi(descr); }
    // The boxes the user sees: every layer frame the variant shows, the wall length, the humidity.
    QStringList caselle() const {
        QStringList t;
        for (const auto& s : dati->strati)
            if (s.fraMat->isVisibleTo(dati))
                t << s.txtMat->text() << s.txtLambda->text() << s.txtSpess->text();
        return t << dati->txtL->text() << ris->txtUR->text();
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        dati = pilastro::formDati();
        ris = pilastro::formRisultati();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() { dialoghi::chiudiDialoghi(p); }

    void everyVariantComesBackAsSaved_data() {
        QTest::addColumn<int>("variante");
        for (int v = 1; v <= 7; ++v)
            QTest::addRow("P%d", v) << v;
    }
    void everyVariantComesBackAsSaved() {
        QFETCH(int, variante);
        p.scegli(categoria::P, variante);
        QCOMPARE(ponteCorrente->categoria(), int(categoria::P));
        dati->strati[0].txtMat->setText("Calcestruzzo armato");
        dati->strati[0].txtSpess->setText("0.35");
        dati->strati[1].txtMat->setText("Laterizio");
        dati->strati[1].txtLambda->setText("0,7");
        dati->txtL->setText("3,5");
        ris->txtUR->setText("58");
        QStringList visti = caselle();
        const double Umedia = dati->Umedia();
        const QString descr = QStringLiteral("Pilastro P%1").arg(variante);
        QVERIFY(salvaCome(descr));
        const int id = idDi(descr);
        QVERIFY(id > 0);

        // Another variant with other boxes, then the saved one again.
        p.scegli(categoria::P, variante % 7 + 1);
        dati->strati[0].txtSpess->setText("0,3");
        dati->txtL->setText("2");
        ris->txtUR->setText("65");
        QVERIFY(caselle() != visti);
        // Numbers come back as their values in the user's format ("0.35" as "0,35").
        for (int k = 0; k < visti.size(); ++k)
            if (k >= visti.size() - 2 || k % 3 != 0)
                visti[k] = testoNumero(leggiNumero(visti[k]));
        QCOMPARE(visti[2], QString("0,35"));
        QVERIFY(apri(id));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(caselle(), visti);
        QVERIFY(dati->isVisible());
        QCOMPARE(descrCorrente, descr);
        QCOMPARE(ponteCorrente, std::static_pointer_cast<clsPonte>(ponteP));
        QCOMPARE(ponteP->variante(), variante);
        QVERIFY(!ponteP->elFin.calcolato());
        // The model and the mean U hold the opened boxes.
        QCOMPARE(ponteP->pilastro.spess(), 0.35);
        QCOMPARE(ponteP->pilastro.nome, QString("Calcestruzzo armato"));
        QCOMPARE(ponteP->lunghezzaParete, 3.5);
        QCOMPARE(dati->Umedia(), Umedia);
        QCOMPARE(dati->lblU[2]->text(), esiti::formatoNumero(Umedia, 4));

        QVERIFY(salvaCome(QStringLiteral("Copia P%1").arg(variante)));
        const QStringList originale = contenutoPonte(cnUtente, id);
        QCOMPARE(originale.size(), 6); // the bridge and its five layer frames
        QCOMPARE(contenutoPonte(cnUtente, idDi(QStringLiteral("Copia P%1").arg(variante))), originale);
        QVERIFY(originale[0].contains(QStringLiteral("indCat=5 indPon=%1 ").arg(variante)));
        QVERIFY2(originale[0].contains("Lpar=3.5") && originale[0].contains("UR=58"), qPrintable(originale[0]));
        dati->txtL->setText("2");
        dati->strati[0].txtSpess->setText("0,3");
        dati->strati[1].txtLambda->setText("0,8");
    }
};

QTEST_MAIN(TestArchivioPilastro)
#include "test_archivio.moc"
