// Window frames in the archive, through the whole program: the reveal boxes
// blank or missing from an older row.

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
