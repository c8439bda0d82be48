// "Salva" and "Apri" of balconies in the whole program: the depth in its own
// column, as typed, and a row without one.

#include "tests/archive/archivioprova.h"
#include "tests/archive/dialoghiprova.h"
#include "tests/programma.h"

#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmb.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/balcony/registrazione.h"
#include "core/clsponte.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

class TestArchivioBalcone : public QObject {
    Q_OBJECT
    Programma p;
    frmB* dati = nullptr;
    frmBris* ris = nullptr;

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        impostaGestoreDomande([](const QString&, const QString&) { return true; });
        dati = balcone::formDati();
        ris = balcone::formRisultati();
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        p.chiudi();
    }
    void init() { p.avvisi.clear(); }
    void cleanup() {
        for (QDialog* d : p.finestra()->findChildren<QDialog*>())
            d->reject();
    }

    // The depth in its own column as typed (a negative one too, which
    // "Calcola" refuses), back in its box in the user's format, the model
    // holding it and the half slab.
    void everyVariantComesBackWithItsDepth_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("profondita");
        QTest::newRow("B1") << 1 << "1,35";
        QTest::newRow("B2") << 2 << "0.9";
        QTest::newRow("B3") << 3 << "-0,4"; // kept as typed
        QTest::newRow("B4") << 4 << "2";
    }
    void everyVariantComesBackWithItsDepth() {
        QFETCH(int, variante);
        QFETCH(QString, profondita);
        p.scegli(categoria::B, variante);
        dati->strati[0].txtMat->setText("Calcestruzzo armato");
        dati->strati[0].txtSpess->setText("0,22");
        dati->txtL[0]->setText(profondita);
        const QString descr = QStringLiteral("Balcone B%1").arg(variante);
        QVERIFY(!dialoghi::salvaCome(p, descr));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        const int id = dialoghi::idDi(descr);
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, id, &letto, nullptr), archivio::Lettura::Letto);
        QCOMPARE(letto.extra.at(archivio::colonna::alt), archivio::Numero(leggiNumero(profondita)));
        QCOMPARE(letto.strati[0].spess,
                 archivio::Numero(0.22)); // the whole slab, as the box shows it

        p.scegli(categoria::B, variante % 4 + 1);
        dati->txtL[0]->setText("0,6");
        dati->strati[0].txtSpess->setText("0,15");
        frmApri* f = dialoghi::scegli(p, id);
        QVERIFY(f && f->cmdApri->isEnabled());
        f->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(dati->txtL[0]->text(), testoNumero(leggiNumero(profondita)));
        QCOMPARE(ponteB->variante(), variante);
        // The model holds the opened boxes: the half slab and the depth.
        QCOMPARE(ponteB->solaio.spess(), 0.11);
        QCOMPARE(ponteB->solaio.alt, leggiNumero(profondita));
        QCOMPARE(ponteB->solaio.nome, QString("Calcestruzzo armato"));
        // The opened balcony computes as it was typed; a negative depth is refused.
        dati->cmdCalc->click();
        if (leggiNumero(profondita) < 0) {
            QCOMPARE(p.avvisi.size(), 1);
            QVERIFY2(p.avvisi[0].contains("profondità del balcone"), qPrintable(p.avvisi[0]));
            QVERIFY(dati->isVisible());
            return;
        }
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(ris->mostrato()->elFin.N1(), 20);
    }

    // A row without a depth opens with the box blank, which "Calcola" asks to fill.
    void rowWithoutDepthAsksForIt() {
        p.scegli(categoria::B, 1);
        QVERIFY(!dialoghi::salvaCome(p, "Senza profondità"));
        const int id = dialoghi::idDi("Senza profondità");
        QSqlQuery q(cnUtente);
        QVERIFY(q.exec(QStringLiteral("UPDATE ponti SET alt = NULL WHERE ID = %1").arg(id)));
        dialoghi::scegli(p, id)->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(dati->txtL[0]->text(), QString());
        dati->cmdCalc->click();
        QCOMPARE(p.avvisi, QStringList{"Inserire la profondità del balcone"});
        QVERIFY(dati->isVisible());
        dati->txtL[0]->setText("0,6");
    }
};

QTEST_MAIN(TestArchivioBalcone)
#include "test_archivio.moc"
