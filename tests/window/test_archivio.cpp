// Window frames in the archive, through the whole program: every variant
// saved with its reveal boxes, opened again as it was, saved again the same.

#include "tests/archive/archivioprova.h"
#include "tests/archive/dialoghiprova.h"

#include "bridges/window/clsw.h"
#include "bridges/window/frmw.h"
#include "bridges/window/frmwris.h"
#include "bridges/window/registrazione.h"
#include "core/clsponte.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>

using namespace modVeltrane;

class TestArchivioSerramento : public QObject {
    Q_OBJECT
    Programma p;
    frmW* dati = nullptr;
    frmWris* ris = nullptr;

    bool salvaCome(const QString& descr) { return !dialoghi::salvaCome(p, descr); }
    bool apri(int id) { return dialoghi::apriPonte(p, id); }
    static int idDi(const QString& descr) { return dialoghi::idDi(descr); }
    // Every box of both forms, the reveal boxes included, as the user sees them.
    QStringList caselle() const {
        QStringList t;
        for (const auto& s : dati->strati)
            t << s.txtMat->text() << s.txtLambda->text() << s.txtSpess->text();
        for (const QLineEdit* l : dati->txtL)
            t << l->text();
        return t << ris->txtUR->text() << ris->txtLpar->text();
    }
    void scriviRisvolti(const char* l, const char* si, const char* se) {
        dati->txtL[0]->setText(l);
        dati->txtL[1]->setText(si);
        dati->txtL[2]->setText(se);
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        dati = serramento::formDati();
        ris = serramento::formRisultati();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() { p.avvisi.clear(); }
    void cleanup() { dialoghi::chiudiDialoghi(p); }

    void everyVariantComesBackAsSaved_data() {
        QTest::addColumn<int>("variante");
        for (int v = 1; v <= 18; ++v)
            QTest::addRow("W%d", v) << v;
    }
    void everyVariantComesBackAsSaved() {
        QFETCH(int, variante);
        p.scegli(categoria::W, variante);
        QCOMPARE(ponteCorrente->categoria(), int(categoria::W));
        dati->strati[0].txtMat->setText("Legno lamellare");
        dati->strati[0].txtLambda->setText("0,13");
        dati->strati[1].txtMat->setText("Mattone forato");
        dati->strati[2].txtSpess->setText("0.12");
        scriviRisvolti("0,35", "0,12", "0.08");
        ris->txtUR->setText("57");
        ris->txtLpar->setText("2,5");
        QStringList visti = caselle();
        const QString descr = QStringLiteral("Finestra W%1").arg(variante);
        QVERIFY(salvaCome(descr));
        const int id = idDi(descr);
        QVERIFY(id > 0);

        // Another variant with other boxes, then the saved one again.
        p.scegli(categoria::W, variante % 18 + 1);
        scriviRisvolti("0,2", "0,1", "0,1");
        ris->txtUR->setText("65");
        ris->txtLpar->setText("1");
        QVERIFY(caselle() != visti);
        // Numbers come back as their values in the user's format ("0.08" as "0,08").
        for (int k = 0; k < visti.size(); ++k)
            if (k >= 12 || k % 3 != 0)
                visti[k] = testoNumero(leggiNumero(visti[k]));
        QCOMPARE(visti[14], QString("0,08"));
        QVERIFY(apri(id));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(caselle(), visti);
        QVERIFY(dati->isVisible());
        QCOMPARE(descrCorrente, descr);
        QCOMPARE(ponteCorrente, std::static_pointer_cast<clsPonte>(ponteW));
        QCOMPARE(ponteW->variante(), variante);
        QVERIFY(!ponteW->elFin.calcolato());
        // The model holds the opened boxes: the reveal ones where the variant reads them.
        QCOMPARE(ponteW->telaio.lambda(), 0.13);
        QCOMPARE(ponteW->telaio.nome, QString("Legno lamellare"));
        const bool divisa = clsW::parete(variante) == clsW::Parete::divisa;
        QCOMPARE(ponteW->isolante.alt, divisa ? 0.35 : 0.0);
        if (divisa) {
            QCOMPARE(ponteW->muroInt.spess(), 0.12);
            QCOMPARE(ponteW->muroEst.spess(), 0.08);
            QCOMPARE(ponteW->muroEst.nome, QString("Mattone forato"));
        }

        QVERIFY(salvaCome(QStringLiteral("Copia W%1").arg(variante)));
        const QStringList originale = contenutoPonte(cnUtente, id);
        QCOMPARE(originale.size(), 5); // the bridge and its four layer frames
        QCOMPARE(contenutoPonte(cnUtente, idDi(QStringLiteral("Copia W%1").arg(variante))), originale);
        QVERIFY(originale[0].contains(QStringLiteral("indCat=6 indPon=%1 ").arg(variante)));
        QVERIFY2(originale[0].contains("mazzL=0.35") && originale[0].contains("mazzSi=0.12") &&
                     originale[0].contains("mazzSe=0.08"),
                 qPrintable(originale[0]));
        QVERIFY(originale[0].contains("Lpar=2.5"));
    }

    // A blank reveal box is kept blank; a row saved before the reveal columns
    // existed leaves the boxes as they are.
    void blankAndMissingRevealBoxes() {
        p.scegli(categoria::W, 8);
        scriviRisvolti("", "0,1", "0,1");
        QVERIFY(salvaCome("Finestra senza l"));
        const int id = idDi("Finestra senza l");
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, id, &letto, nullptr), archivio::Lettura::Letto);
        QVERIFY(!letto.extra.at(archivio::colonna::mazzL).has_value());
        scriviRisvolti("0,3", "0,1", "0,1");
        QVERIFY(apri(id));
        QCOMPARE(dati->txtL[0]->text(), QString());
        letto.extra.clear();
        scriviRisvolti("0,25", "0,1", "0,1");
        dati->ripristinaArchivio(letto);
        QCOMPARE(dati->txtL[0]->text(), QString("0,25"));
    }
};

QTEST_MAIN(TestArchivioSerramento)
#include "test_archivio.moc"
