// "Salva" and "Apri" in the whole program: corners saved from their forms,
// opened again as they were, overwritten, deleted, and the rows the program
// cannot take refused without a change.

#include "archivioprova.h"
#include "dialoghiprova.h"

#include "archive/archivio.h"
#include "archive/frmapri.h"
#include "archive/frmsalva.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "app/ingressi.h"
#include "core/categorie.h"
#include "core/clsclima.h"
#include "core/clsponte.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>

using namespace modVeltrane;

class TestSalvaApri : public QObject {
    Q_OBJECT
    Programma p;
    frmC* dati = nullptr;
    frmCris* ris = nullptr;
    QStringList domande;  // "title: text" of every question asked
    bool risposta = true; // the answer the test gives

    template <class Dialogo>
    Dialogo* dialogo(const char* voce) { return dialoghi::apri<Dialogo>(p, voce); }
    frmSalva* salvaCome(const QString& descr) { return dialoghi::salvaCome(p, descr); }
    frmApri* scegli(int id) { return dialoghi::scegli(p, id); }
    static int idDi(const QString& descr) { return dialoghi::idDi(descr); }
    void esegui(const QString& sql) {
        QSqlQuery q(cnUtente);
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    // Every box of both corner forms, as the user sees them.
    QStringList caselle() const {
        QStringList t;
        for (const auto& s : dati->strati)
            t << s.txtMat->text() << s.txtLambda->text() << s.txtSpess->text();
        return t << ris->txtUR->text() << ris->txtLpar->text();
    }
    // What an opening must leave alone when it refuses.
    QStringList stato() const {
        frmMainVeltrane* w = p.finestra();
        return caselle() << descrCorrente << w->formPonti()->cboProv()->currentText()
                         << QString::number(clima->GG()) << w->lblPonti()->text()
                         << w->lblCalcolo()->text() << QString::number(w->salvaAbilitato())
                         << QString::number(dati->isVisible())
                         << QString::number(quintptr(ponteCorrente.get()))
                         << QString::number(quintptr(ponteC.get()));
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        impostaGestoreDomande([this](const QString& testo, const QString& titolo) {
            domande << titolo + ": " + testo;
            return risposta;
        });
        dati = angolo::formDati();
        ris = angolo::formRisultati();
    }
    void cleanupTestCase() {
        impostaGestoreDomande(nullptr);
        p.chiudi();
    }
    void init() {
        p.avvisi.clear();
        domande.clear();
        risposta = true;
    }
    void cleanup() {
        // A failed check leaves no dialog open for the next test.
        for (QDialog* d : p.finestra()->findChildren<QDialog*>())
            d->reject();
    }

    // Save, open elsewhere, save again: the same rows, the same boxes.
    void everyCornerVariantComesBackAsSaved_data() {
        QTest::addColumn<int>("variante");
        for (int v = 1; v <= 8; ++v)
            QTest::addRow("C%d", v) << v;
    }
    void everyCornerVariantComesBackAsSaved() {
        QFETCH(int, variante);
        p.scegli(categoria::C, variante);
        dati->strati[0].txtMat->setText("Mattone pieno");
        dati->strati[0].txtLambda->setText("0,72");
        dati->strati[1].txtSpess->setText("0.12");
        dati->strati[2].txtMat->setText("Intonaco <b>esterno</b>");
        ris->txtUR->setText("57");
        ris->txtLpar->setText("3,5");
        QStringList visti = caselle();
        const QString descr = QStringLiteral("Angolo dell'edificio C%1").arg(variante);
        QVERIFY(!salvaCome(descr));
        QCOMPARE(descrCorrente, descr);
        const int id = idDi(descr);
        QVERIFY(id > 0);

        // Another variant with other boxes, then the saved one again.
        p.scegli(categoria::C, variante % 8 + 1);
        ris->txtUR->setText("65");
        ris->txtLpar->setText("2");
        QVERIFY(caselle() != visti);
        // A number comes back as its value in the user's format ("0.12" as "0,12").
        for (int k = 0; k < visti.size(); ++k)
            if (k % 3 != 0 || k >= 9)
                visti[k] = testoNumero(leggiNumero(visti[k]));
        QCOMPARE(visti[5], QString("0,12"));
        frmApri* f = scegli(id);
        QVERIFY(f && f->cmdApri->isEnabled());
        f->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QVERIFY(!f->isVisible());

        frmMainVeltrane* w = p.finestra();
        QCOMPARE(caselle(), visti);
        QVERIFY(dati->isVisible());
        QVERIFY(!ris->isVisible());
        QVERIFY(!sceltaPonte::catalogo()->isVisible());
        QCOMPARE(w->lblPonti()->text(), QString("Angoli"));
        QCOMPARE(w->lblCalcolo()->text(), QStringLiteral("C%1").arg(variante));
        QVERIFY(w->lblCalcolo()->isVisible() && w->lblFreccia(1)->isVisible());
        QVERIFY(w->salvaAbilitato());
        QCOMPARE(descrCorrente, descr);
        QCOMPARE(ponteCorrente, std::static_pointer_cast<clsPonte>(ponteC));
        QCOMPARE(ponteC->variante(), variante);
        QVERIFY(!ponteC->elFin.calcolato()); // nothing computed
        // The model holds the opened boxes: box 1 is the insulation (or the light structure).
        const clsMat& isolante = ponteC->isolante;
        QCOMPARE(isolante.spess(), variante % 4 == 0 ? leggiNumero(visti[2]) : 0.12);
        QCOMPARE(ponteC->isolante.nome, variante % 4 == 0 ? QString("Mattone pieno") : QString());

        QVERIFY(!salvaCome(QStringLiteral("Copia C%1").arg(variante)));
        const QStringList originale = contenutoPonte(cnUtente, id);
        QCOMPARE(originale.size(), 4);
        QCOMPARE(contenutoPonte(cnUtente, idDi(QStringLiteral("Copia C%1").arg(variante))), originale);
        QVERIFY(originale[0].contains("UR=57 ") && originale[0].contains("prov=Milano"));
        QVERIFY(originale[0].contains(QStringLiteral("indCat=2 indPon=%1 ").arg(variante)));
    }

    // After "Avanti" on C1 a picture clicked in the catalogue changes nothing saved;
    // the humidity typed is the humidity stored.
    void whatIsSavedIsWhatIsShown() {
        p.scegli(categoria::C, 1);
        dati->cmdCalc->click();
        ris->txtUR->setText("57");
        ris->cmdDati->click();
        p.finestra()->lblPonti_Click();
        sceltaPonte::catalogo()->imgPonti_Click(4);
        QVERIFY(!salvaCome("Dopo il catalogo"));
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, idDi("Dopo il catalogo"), &letto, nullptr),
                 archivio::Lettura::Letto);
        QCOMPARE(letto.indPon, 1);
        QCOMPARE(letto.UR, archivio::Numero(57));
        QCOMPARE(letto.strati[0].spess, archivio::Numero(0.2));
        QCOMPARE(letto.strati[1].lambda, archivio::Numero(0.04));
    }

    void blankDescriptionStoresNothing() {
        p.scegli(categoria::C, 2);
        const QStringList prima = righeUtente(cnUtente);
        frmSalva* f = salvaCome("   ");
        QVERIFY(f);
        QCOMPARE(p.avvisi, QStringList{"Inserire una descrizione"});
        QCOMPARE(righeUtente(cnUtente), prima);
        f->cmdAnnulla->click();
        QVERIFY(!f->isVisible());
    }

    void overwriteAsksAndKeepsTheId() {
        p.scegli(categoria::C, 2);
        QVERIFY(!salvaCome("Angolo dell'ingresso"));
        const int id = idDi("Angolo dell'ingresso");
        QVERIFY(domande.isEmpty());
        frmSalva* g = p.dialogo<frmSalva>("mnuSalva");
        QCOMPARE(g->txtDescr->text(), QString("Angolo dell'ingresso"));
        g->cmdAnnulla->click();

        // "No": nothing stored, the dialog stays, the typed text is the description.
        p.scegli(categoria::C, 4);
        dati->strati[0].txtMat->setText("Legno");
        const QStringList prima = righeUtente(cnUtente);
        risposta = false;
        frmSalva* f = salvaCome("  ANGOLO DELL'INGRESSO ");
        QVERIFY(f);
        QCOMPARE(domande, QStringList{"Salva: Descrizione già presente. Sovrascrivere?"});
        QCOMPARE(righeUtente(cnUtente), prima);
        QCOMPARE(descrCorrente, QString("ANGOLO DELL'INGRESSO"));
        risposta = true;
        f->cmdSalva->click();
        QVERIFY(!f->isVisible());
        QCOMPARE(idDi("Angolo dell'ingresso"), id);
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, id, &letto, nullptr), archivio::Lettura::Letto);
        QCOMPARE(letto.descr, QString("Angolo dell'ingresso"));
        QCOMPARE(letto.indPon, 4);
        QCOMPARE(letto.strati.size(), std::size_t(3));
        QCOMPARE(letto.strati[0].mat, QString("Legno"));
    }

    void failingWriteChangesNothingAndSays() {
        p.scegli(categoria::C, 3);
        QVERIFY(!salvaCome("Da tenere"));
        const QStringList prima = righeUtente(cnUtente);
        esegui("CREATE TRIGGER guasto BEFORE INSERT ON mat BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
        esegui("CREATE TRIGGER guasto2 BEFORE DELETE ON mat BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
        frmSalva* f = salvaCome("Nuovo <i>angolo</i>");
        QVERIFY(f);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY(p.avvisi[0].contains("Nuovo <i>angolo</i>") && p.avvisi[0].contains("disco pieno"));
        QCOMPARE(righeUtente(cnUtente), prima);
        f->cmdAnnulla->click();

        frmApri* a = scegli(idDi("Da tenere"));
        a->cmdElimina->click();
        QCOMPARE(p.avvisi.size(), 2);
        QVERIFY(p.avvisi[1].contains("non è stato eliminato"));
        QCOMPARE(righeUtente(cnUtente), prima);
        a->cmdAnnulla->click();
        esegui("DROP TRIGGER guasto");
        esegui("DROP TRIGGER guasto2");
    }

    void deleteAsksAndTakesTheLayers() {
        p.scegli(categoria::C, 1);
        QVERIFY(!salvaCome("Angolo da eliminare"));
        const int id = idDi("Angolo da eliminare");
        frmApri* f = scegli(id);
        QCOMPARE(f->idSelezionato(), id);
        risposta = false;
        f->cmdElimina->click();
        QCOMPARE(domande, QStringList{"Elimina: Eliminare Angolo da eliminare?"});
        QCOMPARE(idDi("Angolo da eliminare"), id);
        QCOMPARE(f->idSelezionato(), id);
        risposta = true;
        f->cmdElimina->click();
        QCOMPARE(idDi("Angolo da eliminare"), 0);
        QVERIFY(contenutoPonte(cnUtente, id).isEmpty());
        QSqlQuery q(cnUtente);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM mat WHERE ID = %1").arg(id)) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The choice went with its row.
        QCOMPARE(f->idSelezionato(), 0);
        QVERIFY(!f->cmdApri->isEnabled() && !f->cmdElimina->isEnabled());
        QVERIFY(f->grdPonti->selectedItems().isEmpty());
        f->cmdApri_Click();
        QCOMPARE(p.avvisi, QStringList{"Selezionare l'elemento da aprire"});
        f->cmdAnnulla->click();
    }

    void filterKeepsOnlyAChoiceItShows() {
        p.scegli(categoria::C, 1);
        QVERIFY(!salvaCome("Angolo filtrato"));
        const int id = idDi("Angolo filtrato");
        frmApri* f = scegli(id);
        f->cboCat->setCurrentIndex(3); // "Angoli"
        QCOMPARE(f->cboCat->currentText(), QString("Angoli"));
        QCOMPARE(f->idSelezionato(), id);
        QVERIFY(f->cmdApri->isEnabled());
        f->cboCat->setCurrentIndex(2); // "Balconi": no corner in view
        QCOMPARE(f->grdPonti->rowCount(), 0);
        QCOMPARE(f->idSelezionato(), 0);
        QVERIFY(!f->cmdApri->isEnabled() && !f->cmdElimina->isEnabled());
        f->cboCat->setCurrentIndex(0);
        QCOMPARE(f->idSelezionato(), 0);
        QVERIFY(f->grdPonti->selectedItems().isEmpty());
        // Keys move the choice with the selection.
        f->grdPonti->selectRow(0);
        QCOMPARE(f->idSelezionato(), f->grdPonti->item(0, 0)->text().toInt());
        QVERIFY(f->cmdElimina->isEnabled());
        f->cmdAnnulla->click();
    }

    // The province is found by its name wherever the list has it now.
    void provinceByNameThenByPosition() {
        QComboBox* cbo = p.finestra()->formPonti()->cboProv();
        p.scegli(categoria::C, 1);
        QVERIFY(!salvaCome("A Milano"));
        const int id = idDi("A Milano");
        const int milano = cbo->findText("Milano");
        const int palermo = cbo->findText("Palermo");
        esegui(QStringLiteral("UPDATE ponti SET IDprov = 1 WHERE ID = %1").arg(id));
        cbo->setCurrentIndex(palermo);
        scegli(id)->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(cbo->currentIndex(), milano);
        QCOMPARE(p.finestra()->formPonti()->lblGG()->text(), QString::number(clima->GG()));
        const int ggMilano = clima->GG();
        QCOMPARE(dati->txtTe->text(), testoNumero(clima->Tmin));

        // A row without a name: by position.
        esegui(QStringLiteral("UPDATE ponti SET prov = NULL, IDprov = %1 WHERE ID = %2")
                   .arg(palermo + 1)
                   .arg(id));
        scegli(id)->cmdApri->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(cbo->currentText(), QString("Palermo"));
        QVERIFY(clima->GG() != ggMilano);
        cbo->setCurrentIndex(milano);
    }

    // Rows the program cannot take: a message, the dialog stays, nothing changes.
    void unusableRowsAreRefusedWithoutAChange_data() {
        QTest::addColumn<QString>("modifica");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("provincia sconosciuta") << "prov = 'Atlantide'" << "Atlantide";
        QTest::newRow("posizione oltre l'elenco") << "prov = NULL, IDprov = 999" << "posizione 999";
        QTest::newRow("categoria sconosciuta") << "indCat = 9" << "categoria sconosciuta (9)";
        // The first category not built yet, whichever that is by now.
        QTest::newRow("categoria non costruita") << "indCat = ?" << "\"?\" non è ancora disponibile";
        QTest::newRow("tipo sconosciuto") << "indPon = 9" << "tipo sconosciuto (9)";
        QTest::newRow("strato oltre le caselle") << "mat:nr = 4" << "strato numero 4";
        QTest::newRow("strato numero 0") << "mat:nr = 0" << "strato numero 0";
        QTest::newRow("valore illeggibile") << "Lpar = 'lungo'" << "valori non leggibili";
    }
    void unusableRowsAreRefusedWithoutAChange() {
        QFETCH(QString, modifica);
        QFETCH(QString, messaggio);
        if (modifica.contains('?')) {
            int k = 0;
            while (k < categorie::nCategorie && categorie::ingresso(k))
                ++k;
            if (k == categorie::nCategorie)
                QSKIP("every category is built");
            modifica.replace('?', QString::number(k));
            messaggio.replace('?', categorie::categoria(k).navigazione);
        }
        p.scegli(categoria::C, 6);
        QVERIFY(!salvaCome("Guasto"));
        const int id = idDi("Guasto");
        if (modifica.startsWith("mat:"))
            esegui(QStringLiteral("UPDATE mat SET %1 WHERE ID = %2 AND nr = 3").arg(modifica.mid(4)).arg(id));
        else
            esegui(QStringLiteral("UPDATE ponti SET %1 WHERE ID = %2").arg(modifica).arg(id));
        p.scegli(categoria::C, 2);
        dati->strati[0].txtMat->setText("Prima");
        descrCorrente = "Prima";
        const QStringList prima = stato();
        frmApri* f = scegli(id);
        f->cmdApri->click();
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY2(p.avvisi[0].contains(messaggio), qPrintable(p.avvisi[0]));
        QVERIFY(f->isVisible());
        QCOMPARE(stato(), prima);
        // Such a row can still be deleted.
        f->cmdElimina->click();
        QCOMPARE(idDi("Guasto"), 0);
        f->cmdAnnulla->click();
    }

    void emptyArchiveShowsOnlyTheHeading() {
        esegui("DELETE FROM ponti");
        esegui("DELETE FROM mat");
        frmApri* f = p.dialogo<frmApri>("mnuApri");
        QCOMPARE(f->grdPonti->rowCount(), 0);
        QCOMPARE(f->grdPonti->horizontalHeaderItem(1)->text(), QString("Descrizione"));
        QVERIFY(!f->cmdApri->isEnabled() && !f->cmdElimina->isEnabled());
        f->cmdElimina_Click();
        QCOMPARE(p.avvisi, QStringList{"Selezionare l'elemento da eliminare"});
        f->cmdAnnulla->click();
    }
};

QTEST_MAIN(TestSalvaApri)
#include "test_salvaapri.moc"
