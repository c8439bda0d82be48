// "Salva" and "Apri" of balconies in the whole program: every variant with a
// depth of its own comes back as saved, the depth included.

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

    // Every box of both balcony forms, as the user sees them.
    QStringList caselle() const {
        QStringList t;
        for (const auto& s : dati->strati)
            t << s.txtMat->text() << s.txtLambda->text() << s.txtSpess->text();
        return t << dati->txtL[0]->text() << ris->txtUR->text() << ris->txtLpar->text();
    }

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

    // Save, open elsewhere, save again: the same rows, the same boxes.
    void everyVariantComesBackWithItsDepth_data() {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("profondita");
        QTest::newRow("B1") << 1 << "1,35";
        QTest::newRow("B2") << 2 << "0.9";
        QTest::newRow("B3") << 3 << "-0,4"; // computes without a projection, and is kept as typed
        QTest::newRow("B4") << 4 << "2";
    }
    void everyVariantComesBackWithItsDepth() {
        QFETCH(int, variante);
        QFETCH(QString, profondita);
        p.scegli(categoria::B, variante);
        dati->strati[0].txtMat->setText("Calcestruzzo armato");
        dati->strati[0].txtSpess->setText("0,22");
        dati->strati[1].txtLambda->setText("0,72");
        dati->txtL[0]->setText(profondita);
        ris->txtUR->setText("58");
        ris->txtLpar->setText("2,7");
        QStringList visti = caselle();
        const QString descr = QStringLiteral("Balcone B%1").arg(variante);
        QVERIFY(!dialoghi::salvaCome(p, descr));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        const int id = dialoghi::idDi(descr);
        QVERIFY(id > 0);
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, id, &letto, nullptr), archivio::Lettura::Letto);
        QCOMPARE(letto.indCat, int(categoria::B));
        QCOMPARE(letto.indPon, variante);
        QCOMPARE(letto.extra.at(archivio::colonna::alt), archivio::Numero(leggiNumero(profondita)));
        QCOMPARE(letto.strati[0].spess, archivio::Numero(0.22)); // the whole slab, as the box shows it

        // Another variant with other boxes, then the saved one again.
        p.scegli(categoria::B, variante % 4 + 1);
        dati->txtL[0]->setText("0,6");
        dati->strati[0].txtSpess->setText("0,15");
        ris->txtUR->setText("65");
        ris->txtLpar->setText("2");
        QVERIFY(caselle() != visti);
        // A number comes back as its value in the user's format ("0.9" as "0,9").
        for (int k = 0; k < visti.size(); ++k)
            if (k % 3 != 0 || k >= 12)
                visti[k] = testoNumero(leggiNumero(visti[k]));
        frmApri* f = dialoghi::scegli(p, id);
        QVERIFY(f && f->cmdApri->isEnabled());
        f->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(caselle(), visti);
        QVERIFY(dati->isVisible());
        QCOMPARE(p.finestra()->lblCalcolo()->text(), QStringLiteral("B%1").arg(variante));
        QCOMPARE(ponteCorrente, std::static_pointer_cast<clsPonte>(ponteB));
        QCOMPARE(ponteB->variante(), variante);
        QVERIFY(!ponteB->elFin.calcolato()); // nothing computed
        // The model holds the opened boxes: the half slab and the depth.
        QCOMPARE(ponteB->solaio.spess(), 0.11);
        QCOMPARE(ponteB->solaio.alt, leggiNumero(profondita));
        QCOMPARE(ponteB->solaio.nome, QString("Calcestruzzo armato"));

        QVERIFY(!dialoghi::salvaCome(p, QStringLiteral("Copia B%1").arg(variante)));
        const QStringList originale = contenutoPonte(cnUtente, id);
        QCOMPARE(contenutoPonte(cnUtente, dialoghi::idDi(QStringLiteral("Copia B%1").arg(variante))), originale);
        QVERIFY(originale[0].contains("UR=58 ") && originale[0].contains("Lpar=2.7 "));
        QVERIFY(originale[0].contains(QStringLiteral("indCat=1 indPon=%1 ").arg(variante)));
        // The opened balcony computes as it was typed.
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(ris->mostrato()->elFin.N1(), leggiNumero(profondita) > 0 ? 20 : 0);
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
