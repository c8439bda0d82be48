// "Salva" and "Apri" in the whole program: corners saved from their forms,
// opened again as they were, overwritten, deleted, and the rows the program
// cannot take refused without a change.

#include "archivioprova.h"
#include "dialoghiprova.h"
#include "tests/app/boxprova.h"

#include "app/ingressi.h"
#include "archive/archivio.h"
#include "archive/frmapri.h"
#include "archive/frmsalva.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/corner/registrazione.h"
#include "core/categorie.h"
#include "core/clsclima.h"
#include "core/clsponte.h"
#include "core/controlli.h"
#include "core/database.h"
#include "core/numeri.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <functional>
#include <utility>

using namespace modVeltrane;

class TestSalvaApri : public QObject {
    Q_OBJECT
    Programma p;
    frmC* dati = nullptr;
    frmCris* ris = nullptr;
    QStringList domande;  // "title: text" of every question asked
    bool risposta = true; // the answer the test gives
    QString guastato;     // the archive a test damaged: made anew after it

    template <class Dialogo> Dialogo* dialogo(const char* voce) {
        return dialoghi::apri<Dialogo>(p, voce);
    }
    frmSalva* salvaCome(const QString& descr) { return dialoghi::salvaCome(p, descr); }
    frmApri* scegli(int id) { return dialoghi::scegli(p, id); }
    static int idDi(const QString& descr) { return dialoghi::idDi(descr); }
    void esegui(const QString& sql) {
        QSqlQuery q(cnUtente);
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    // Empties the archive, fills it by riempi, damages the file by guasta
    // while the program has it closed, and opens it again. The file's name,
    // empty when a step fails.
    QString danneggia(const std::function<bool(QSqlDatabase&)>& riempi,
                      const std::function<bool(const QString&)>& guasta) {
        ripristina();
        esegui("DELETE FROM ponti");
        esegui("DELETE FROM mat");
        guastato = cnUtente.databaseName();
        if (!riempi(cnUtente)) return {};
        chiudiDatabase();
        return guasta(guastato) && apriDatabase(cartellaProgramma(), nullptr) ? guastato
                                                                              : QString();
    }
    // The archive of 200 copies (archivioCopie), made once for the tests
    // that change a byte of a row's key: its bytes, sound, and the root page
    // of its bridges' rows. Bridge 130, a copy of the intermediate floor,
    // holds layers no form proposes.
    QByteArray duecento;
    int radiceDuecento = 0;
    bool archivioDuecento() {
        if (!duecento.isEmpty()) return true;
        return !danneggia(
                    [this](QSqlDatabase& db) {
                        radiceDuecento = pagine::radice(db, "ponti");
                        QSqlQuery q(db);
                        return archivioCopie::salvaPonti(db, 200) &&
                               q.exec("UPDATE mat SET lambda = 0.123, spess = 0.321 WHERE ID = "
                                      "130 AND nr = 1") &&
                               q.exec("UPDATE mat SET lambda = 0.456 WHERE ID = 130 AND nr = 2");
                    },
                    [this](const QString& f) { return !(duecento = pagine::leggi(f)).isEmpty(); })
                    .isEmpty();
    }
    // The archive's file holding dati, opened again by the program; its name.
    QString archivioDi(const QByteArray& dati) {
        const QString file = cnUtente.databaseName();
        chiudiDatabase();
        guastato = file;
        return pagine::scrivi(file, dati) && apriDatabase(cartellaProgramma(), nullptr) ? file
                                                                                        : QString();
    }
    // The archive of 200 copies with one byte of the key of bridge da
    // changed, so that its row carries the ID a; the file's name, and its
    // bytes in *guasto.
    QString chiaveCambiata(int da, int a, QByteArray* guasto) {
        if (!archivioDuecento()) return {};
        *guasto = pagine::nuovaChiave(duecento, radiceDuecento, da, a);
        return guasto->isEmpty() ? QString() : archivioDi(*guasto);
    }
    // A sound archive again after a damaged one.
    void ripristina() {
        if (guastato.isEmpty()) return;
        chiudiDatabase();
        QFile::remove(std::exchange(guastato, {}));
        QVERIFY(apriDatabase(cartellaProgramma(), nullptr));
    }
    // The one message shown, without the details; empty unless there is one.
    QString avvisoSolo() const {
        return p.avvisi.size() == 1 ? p.avvisi[0].section("\n\nDettagli: ", 0, 0) : QString();
    }
    // "Apri" on row r of the open dialog, which must stay open with one
    // message: that message without the details; empty otherwise.
    QString apriSenzaRiuscire(frmApri* f, int r) {
        f->grdPonti_Click(r);
        p.avvisi.clear();
        f->cmdApri->click();
        return f->isVisible() ? avvisoSolo() : QString();
    }
    // "Apri" on row r of the open dialog opens it without a word.
    bool apriRiga(frmApri* f, int r) {
        f->grdPonti_Click(r);
        p.avvisi.clear();
        f->cmdApri->click();
        return !f->isVisible() && p.avvisi.isEmpty();
    }
    // The last line of every refusal of the archive's forms.
    static QString comeEra(const QString& file) {
        return QStringLiteral("L'archivio \"%1\" è rimasto com'era.")
            .arg(QDir::toNativeSeparators(file));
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
        dialoghi::rispondiDomande(&domande, &risposta);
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
        ripristina();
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

    // The dialog proposes the current description selected: a name typed
    // replaces it, an arrow key first keeps it and the typing goes after it.
    void typedDescriptionReplacesTheProposedOne() {
        p.scegli(categoria::C, 3);
        QVERIFY(!salvaCome("X"));
        QVERIFY(!dialoghi::salvaDigitando(p, "Y"));
        QCOMPARE(descrCorrente, QString("Y"));
        QVERIFY(!dialoghi::salvaDigitando(p, " bis", Qt::Key_Right));
        QCOMPARE(descrCorrente, QString("Y bis"));
        for (const char* d : {"X", "Y", "Y bis"})
            QVERIFY2(idDi(d) > 0, d);
        QCOMPARE(idDi("XY"), 0);
        QVERIFY(domande.isEmpty());
    }

    void failingWriteChangesNothingAndSays() {
        p.scegli(categoria::C, 3);
        QVERIFY(!salvaCome("Da tenere"));
        const QStringList prima = righeUtente(cnUtente);
        esegui("CREATE TRIGGER guasto BEFORE INSERT ON mat BEGIN SELECT RAISE(ABORT, 'disco "
               "pieno'); END");
        esegui("CREATE TRIGGER guasto2 BEFORE DELETE ON mat BEGIN SELECT RAISE(ABORT, 'disco "
               "pieno'); END");
        frmSalva* f = salvaCome("Nuovo <i>angolo</i>");
        QVERIFY(f);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY2(p.avvisi[0].contains("Nuovo <i>angolo</i>") && p.avvisi[0].contains("disco pieno"),
                 qPrintable(p.avvisi[0]));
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
        QCOMPARE(domande, QStringList{"Elimina: Eliminare il ponte \"Angolo da eliminare\"?"});
        QCOMPARE(idDi("Angolo da eliminare"), id);
        QCOMPARE(f->idSelezionato(), id);
        risposta = true;
        f->cmdElimina->click();
        QCOMPARE(idDi("Angolo da eliminare"), 0);
        QVERIFY(contenutoPonte(cnUtente, id).isEmpty());
        QSqlQuery q(cnUtente);
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM mat WHERE ID = %1").arg(id)) &&
                q.next());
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
        // Deleted meanwhile by another program: "Apri" says so, with the file.
        f->grdPonti_Click(dialoghi::riga(f, QString::number(id)));
        esegui(QStringLiteral("DELETE FROM ponti WHERE ID = %1").arg(id));
        p.avvisi.clear();
        f->cmdApri->click();
        QCOMPARE(p.avvisi, QStringList{"Il ponte scelto non è più nell'archivio.\n" +
                                       comeEra(cnUtente.databaseName())});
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
        QTest::newRow("provincia sconosciuta") << "prov = 'Atlantide'"
                                               << "Atlantide";
        QTest::newRow("posizione oltre l'elenco") << "prov = NULL, IDprov = 999"
                                                  << "posizione 999";
        QTest::newRow("categoria sconosciuta") << "indCat = 9"
                                               << "categoria sconosciuta (9)";
        // The first category not built yet, whichever that is by now.
        QTest::newRow("categoria non costruita") << "indCat = ?"
                                                 << "\"?\" non è ancora disponibile";
        QTest::newRow("tipo sconosciuto") << "indPon = 9"
                                          << "tipo sconosciuto (9)";
        QTest::newRow("strato oltre le caselle") << "mat:nr = 4"
                                                 << "strato numero 4";
        QTest::newRow("strato numero 0") << "mat:nr = 0"
                                         << "strato numero 0";
        QTest::newRow("valore illeggibile") << "Lpar = 'lungo'"
                                            << "valori non leggibili";
    }
    void unusableRowsAreRefusedWithoutAChange() {
        QFETCH(QString, modifica);
        QFETCH(QString, messaggio);
        if (modifica.contains('?')) {
            int k = 0;
            while (k < categoria::numero && categoria::ingresso(k))
                ++k;
            if (k == categoria::numero) QSKIP("every category is built");
            modifica.replace('?', QString::number(k));
            messaggio.replace('?', categoria::navigazione(k));
        }
        p.scegli(categoria::C, 6);
        QVERIFY(!salvaCome("Guasto"));
        const int id = idDi("Guasto");
        if (modifica.startsWith("mat:"))
            esegui(QStringLiteral("UPDATE mat SET %1 WHERE ID = %2 AND nr = 3")
                       .arg(modifica.mid(4))
                       .arg(id));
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
        QVERIFY2(
            p.avvisi[0].section("\n\nDettagli: ", 0, 0).endsWith(comeEra(cnUtente.databaseName())),
            qPrintable(p.avvisi[0]));
        QVERIFY(f->isVisible());
        QCOMPARE(stato(), prima);
        // Such a row can still be deleted.
        f->cmdElimina->click();
        QCOMPARE(idDi("Guasto"), 0);
        f->cmdAnnulla->click();
    }

    // A category or type the program does not know, in a sound archive: the
    // message names the file and says that it is unchanged, as the message
    // of every failure of the archive does.
    void anUnknownCategoryOrTypeIsSaidWithTheFile() {
        const QString file = cnUtente.databaseName();
        const struct {
            const char* modifica;
            const char* motivo;
        } casi[] = {
            {"indCat = 9", "è salvato con una categoria sconosciuta (9)"},
            {"indPon = 9", "è salvato con un tipo sconosciuto (9) nella categoria \"Angoli\""},
        };
        for (const auto& c : casi) {
            p.scegli(categoria::C, 6);
            QVERIFY(!salvaCome("Sconosciuto"));
            const int id = idDi("Sconosciuto");
            esegui(QStringLiteral("UPDATE ponti SET %1 WHERE ID = %2").arg(c.modifica).arg(id));
            const QByteArray prima = pagine::leggi(file);
            frmApri* f = scegli(id);
            p.avvisi.clear();
            f->cmdApri->click();
            QCOMPARE(
                p.avvisi,
                QStringList{QStringLiteral("Il ponte \"Sconosciuto\" non è stato aperto: %1.\n"
                                           "L'archivio \"%2\" è rimasto com'era.")
                                .arg(QString::fromUtf8(c.motivo), QDir::toNativeSeparators(file))});
            QVERIFY(f->isVisible());
            QCOMPARE(pagine::leggi(file), prima);
            f->cmdElimina->click();
            QCOMPARE(idDi("Sconosciuto"), 0);
            f->cmdAnnulla->click();
        }
    }

    // "Salva" refuses what "Calcola" refuses as not a number, with the same
    // message and the focus on the box, and stores nothing. One calculation
    // serves the three texts of a box.
    void saveRefusesWhatCalcolaRefuses_data() {
        QTest::addColumn<QString>("casella");
        for (const char* c : {"lambda", "spessore", "umidita", "lunghezza"})
            QTest::newRow(c) << c;
    }
    void saveRefusesWhatCalcolaRefuses() {
        QFETCH(QString, casella);
        p.scegli(categoria::C, 1);
        dati->cmdCalc->click();
        QLineEdit* box = casella == "lambda"     ? dati->strati[0].txtLambda
                         : casella == "spessore" ? dati->strati[1].txtSpess
                         : casella == "umidita"  ? ris->txtUR
                                                 : ris->txtLpar;
        const QString prima = box->text();
        for (const QString testo : {"0..1", "1e400", "-"}) {
            ris->cmdDati->click();
            p.avvisi.clear();
            const QStringList righe = righeUtente(cnUtente);
            box->setText(testo);
            QString atteso = controlli::numero(testo, box->accessibleName());
            if (dati->isAncestorOf(box)) {
                dati->cmdCalc->click(); // the message of "Calcola" for the same box
                QCOMPARE(p.avvisi.size(), 1);
                atteso = p.avvisi.takeFirst();
                QVERIFY(atteso.contains(testo));
            }
            QVERIFY2(!salvaCome("Non un numero"), qPrintable(testo));
            QCOMPARE(p.avvisi, QStringList{atteso});
            QCOMPARE(righeUtente(cnUtente), righe);
            QCOMPARE(descrCorrente, QString("Non un numero"));
            // The box's form is in view, the results form too while it shows
            // this calculation.
            QVERIFY(box->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), box); // activation is asynchronous
            box->setText(prima);
        }
    }

    // A refused "Salva" keeps the description typed: the box reached and
    // mended with the keyboard, the next "Salva" offers it, also with the
    // catalogue in view and for a bridge opened under another description;
    // a new bridge from the catalogue starts without one.
    void refusedSaveKeepsTheDescription_data() {
        QTest::addColumn<bool>(
            "umidita"); // the results form's humidity, or a thickness of the input form
        QTest::addColumn<bool>("dalCatalogo");
        QTest::addColumn<bool>("aperto");
        for (bool umidita : {true, false})
            for (bool dalCatalogo : {false, true})
                for (bool aperto : {false, true})
                    QTest::addRow("%s%s%s", umidita ? "umidita" : "spessore",
                                  dalCatalogo ? " dal catalogo" : "", aperto ? " aperto" : "")
                        << umidita << dalCatalogo << aperto;
    }
    void refusedSaveKeepsTheDescription() {
        QFETCH(bool, umidita);
        QFETCH(bool, dalCatalogo);
        QFETCH(bool, aperto);
        p.scegli(categoria::C, 1);
        if (aperto) {
            QVERIFY(!salvaCome("Angolo come era"));
            QVERIFY(dialoghi::apriPonte(p, idDi("Angolo come era")));
        }
        dati->cmdCalc->click();
        QLineEdit* box = umidita ? ris->txtUR : dati->strati[1].txtSpess;
        const QString prima = box->text();
        if (!umidita) ris->cmdDati->click();
        box->setText("1.2.3");
        if (dalCatalogo) p.finestra()->lblPonti_Click();
        QVERIFY(!salvaCome("Angolo del soggiorno"));
        QCOMPARE(p.avvisi.size(), 1);
        // Mended where the refusal leads, with the keyboard.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, umidita ? "60" : "0,15");
        frmSalva* f = dialogo<frmSalva>("mnuSalva");
        QVERIFY(f);
        QCOMPARE(f->txtDescr->text(), QString("Angolo del soggiorno"));
        f->cmdSalva->click();
        QVERIFY2(!f->isVisible(), qPrintable(p.avvisi.join('\n')));
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, idDi("Angolo del soggiorno"), &letto, nullptr),
                 archivio::Lettura::Letto);
        QCOMPARE(umidita ? letto.UR : letto.strati[1].spess, archivio::Numero(umidita ? 60 : 0.15));
        box->setText(prima);

        // A new bridge has no description yet.
        p.scegli(categoria::C, 2);
        frmSalva* g = dialogo<frmSalva>("mnuSalva");
        QVERIFY(g);
        QCOMPARE(g->txtDescr->text(), QString());
        g->cmdAnnulla->click();
    }

    // A blank box is kept blank and opens blank.
    void blankBoxesStayBlank() {
        p.scegli(categoria::C, 2);
        dati->strati[0].txtLambda->clear();
        ris->txtLpar->setText(" ");
        QVERIFY(!salvaCome("Caselle vuote"));
        archivio::PonteSalvato letto;
        QCOMPARE(archivio::leggi(cnUtente, idDi("Caselle vuote"), &letto, nullptr),
                 archivio::Lettura::Letto);
        QVERIFY(!letto.Lpar && !letto.strati[0].lambda);
        p.scegli(categoria::C, 3);
        QVERIFY(dialoghi::apriPonte(p, idDi("Caselle vuote")));
        QCOMPARE(dati->strati[0].txtLambda->text(), QString());
        QCOMPARE(ris->txtLpar->text(), QString());
    }

    void descriptionLongerThanTheArchiveKeepsIsRefused() {
        p.scegli(categoria::C, 1);
        const QStringList righe = righeUtente(cnUtente);
        const QString lunga(archivio::lunghezzaMaxDescr + 1, 'd');
        frmSalva* f = salvaCome(lunga);
        QVERIFY(f);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY2(p.avvisi[0].contains(QString::number(archivio::lunghezzaMaxDescr)),
                 qPrintable(p.avvisi[0]));
        QCOMPARE(righeUtente(cnUtente), righe);
        QTRY_COMPARE(QApplication::focusWidget(), f->txtDescr);
        f->txtDescr->setText(lunga.chopped(1));
        f->cmdSalva->click();
        QVERIFY(!f->isVisible());
        QVERIFY(idDi(lunga.chopped(1)) > 0);
    }

    // Locked, full, moved away while open: said in Italian with the file's
    // name and that nothing changed; the driver's English only as details.
    void archiveFailuresAreToldInItalian_data() {
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("in uso") << "lock"
                                << "l'archivio è in uso da un altro programma";
        QTest::newRow("disco pieno") << "full"
                                     << "il disco è pieno";
        QTest::newRow("eliminato") << "moved"
                                   << "l'archivio è stato eliminato o spostato";
    }
    void archiveFailuresAreToldInItalian() {
        QFETCH(QString, guasto);
        QFETCH(QString, motivo);
        p.scegli(categoria::C, 1);
        const QString file = QDir::toNativeSeparators(cnUtente.databaseName());
        QStringList righe = righeUtente(cnUtente); // before the save that failed
        auto altro = QSqlDatabase::addDatabase("QSQLITE", "altroProgramma");
        altro.setDatabaseName(cnUtente.databaseName());
        QVERIFY(altro.open());
        QSqlQuery q(altro);
        if (guasto == "lock")
            QVERIFY(q.exec("BEGIN EXCLUSIVE") && q.exec("DELETE FROM mat WHERE 0"));
        else if (guasto == "full")
            esegui("PRAGMA max_page_count = 1");
        else
            QVERIFY(QFile::rename(cnUtente.databaseName(), cnUtente.databaseName() + ".via"));
        for (int i = 0; i < 100 && p.avvisi.isEmpty(); ++i) {
            if (guasto == "full") // the saves before it went through
                righe = righeUtente(cnUtente);
            if (frmSalva* f = salvaCome(QStringLiteral("Guasto %1 ").arg(i) + QString(200, 'g')))
                f->cmdAnnulla->click();
        }
        QCOMPARE(p.avvisi.size(), 1);
        const QString a = p.avvisi[0];
        const QString messaggio = a.section("\n\nDettagli: ", 0, 0);
        QVERIFY2(messaggio.contains(motivo) && messaggio.contains(file) &&
                     messaggio.contains("è rimasto com'era"),
                 qPrintable(a));
        QVERIFY2(!messaggio.contains("database") && a.contains("Dettagli: "), qPrintable(a));
        if (guasto == "lock") {
            // "Apri" cannot list it either, and says so.
            p.avvisi.clear();
            frmApri* f = dialogo<frmApri>("mnuApri");
            QCOMPARE(p.avvisi.size(), 1);
            QVERIFY2(p.avvisi[0].contains(motivo) && p.avvisi[0].contains(file),
                     qPrintable(p.avvisi[0]));
            if (f) f->cmdAnnulla->click();
            q.exec("ROLLBACK");
        }
        q = QSqlQuery();
        altro.close();
        altro = QSqlDatabase();
        QSqlDatabase::removeDatabase("altroProgramma");
        if (guasto == "moved")
            QVERIFY(QFile::rename(cnUtente.databaseName() + ".via", cnUtente.databaseName()));
        QString errore;
        QVERIFY2(apriDatabase(cartellaProgramma(), &errore),
                 qPrintable(errore)); // a fresh connection
        QCOMPARE(righeUtente(cnUtente), righe);
    }

    // A table made by hand without a key: two rows sharing an ID, rows
    // without a usable ID. Each is chosen, opened and deleted on its own.
    void rowsOfATableWithoutKeyAreTakenOneByOne() {
        p.scegli(categoria::C, 1);
        QVERIFY(!salvaCome("Gemello"));
        const int id = idDi("Gemello");
        esegui("ALTER TABLE ponti RENAME TO ponti_salvati");
        esegui("CREATE TABLE ponti AS SELECT * FROM ponti_salvati");
        esegui(
            QStringLiteral("INSERT INTO ponti SELECT * FROM ponti_salvati WHERE ID = %1").arg(id));
        esegui(QStringLiteral("UPDATE ponti SET descr = 'Gemello B', indPon = 5 WHERE rowid = "
                              "(SELECT max(rowid) FROM ponti)"));
        esegui(QStringLiteral("INSERT INTO ponti (ID, descr, IDprov, indCat, indPon) VALUES "
                              "(0, 'Zero', 2, 2, 1), (NULL, 'Senza', 2, 2, 1)"));
        frmApri* f = dialogo<frmApri>("mnuApri");
        const auto rigaDi = [f](const QString& d) {
            for (int r = 0; r < f->grdPonti->rowCount(); ++r)
                if (f->grdPonti->item(r, 1)->text() == d) return r;
            return -1;
        };
        for (const char* d : {"Zero", "Senza"}) {
            p.avvisi.clear();
            f->grdPonti_Click(rigaDi(d));
            QVERIFY(f->cmdApri->isEnabled());
            f->cmdApri->click();
            QCOMPARE(p.avvisi.size(), 1);
            QVERIFY2(p.avvisi[0].contains("non si può aprire") && p.avvisi[0].contains(d) &&
                         p.avvisi[0].endsWith(comeEra(cnUtente.databaseName())),
                     qPrintable(p.avvisi[0]));
            QVERIFY(f->isVisible());
        }
        // The twin chosen is the one deleted, the other stays with its layers.
        const int b = rigaDi("Gemello B");
        f->grdPonti_Click(b);
        QCOMPARE(f->grdPonti->selectionModel()->selectedRows().first().row(), b);
        f->cmdElimina->click();
        QCOMPARE(rigaDi("Gemello B"), -1);
        QVERIFY(rigaDi("Gemello") >= 0);
        QCOMPARE(contenutoPonte(cnUtente, id).size(), 4);
        f->grdPonti_Click(rigaDi("Gemello"));
        f->cmdApri->click();
        QVERIFY2(!f->isVisible(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(ponteC->variante(), 1);
        esegui("DROP TABLE ponti");
        esegui("ALTER TABLE ponti_salvati RENAME TO ponti");
    }

    // A damaged file: "Apri" lists what it can read and says how many it could
    // not, over the list.
    void damagedArchiveListsWhatItCanRead() {
        esegui("DELETE FROM ponti");
        esegui("DELETE FROM mat");
        constexpr int n = 200;
        QVERIFY(salvaAngoli(cnUtente, n));
        const QString file = cnUtente.databaseName();
        chiudiDatabase();
        QVERIFY(danneggiaPagina(file, "Ponte 0100"));
        QString errore;
        QVERIFY2(apriDatabase(cartellaProgramma(), &errore), qPrintable(errore));
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        const int letti = f->grdPonti->rowCount();
        QVERIFY(letti > 0 && letti < n);
        QCOMPARE(p.avvisi.size(), 1);
        QVERIFY2(p.avvisi[0].contains(
                     QStringLiteral("%1 ponti salvati non si possono leggere").arg(n - letti)) &&
                     p.avvisi[0].contains("l'archivio è danneggiato") &&
                     p.avvisi[0].contains(QDir::toNativeSeparators(file)),
                 qPrintable(p.avvisi[0]));
        // Told once: another filter lists again without a second message.
        f->cboCat->setCurrentIndex(3);
        QCOMPARE(f->grdPonti->rowCount(), letti);
        QCOMPARE(p.avvisi.size(), 1);
        f->cmdAnnulla->click();
        // On screen, the message stands over the list it concerns, which the
        // dialog reads before it shows: not at the screen's corner.
        impostaGestoreAvvisi(nullptr);
        QWidget* sotto = nullptr;
        QRect box, lista;
        const bool visto =
            guardaBox([this] { p.finestra()->findChild<QAction*>("mnuApri")->trigger(); },
                      [&](QMessageBox* b) {
                          sotto = b->parentWidget() && b->parentWidget()->isVisible()
                                      ? b->parentWidget()
                                      : nullptr;
                          box = b->frameGeometry();
                          if (sotto) lista = sotto->frameGeometry();
                      });
        impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { p.avvisi << t; });
        dialoghi::chiudiDialoghi(p);
        chiudiDatabase();
        QVERIFY(QFile::remove(file));
        QVERIFY2(apriDatabase(cartellaProgramma(), &errore), qPrintable(errore));
        QVERIFY(visto);
        QVERIFY(qobject_cast<frmApri*>(sotto));
        QVERIFY2(lista.contains(box.center()),
                 qPrintable(QStringLiteral("box centred at %1, %2 out of %3, %4 %5 × %6")
                                .arg(box.center().x())
                                .arg(box.center().y())
                                .arg(lista.x())
                                .arg(lista.y())
                                .arg(lista.width())
                                .arg(lista.height())));
    }

    // The user's damaged archive, right after the start: "Salva" asks first;
    // "No" writes nothing and keeps the dialog with the typed text, "Sì"
    // saves under an ID no row uses, and the unreadable bridge keeps its layers.
    void saveIntoADamagedArchiveAsksFirst() {
        QStringList strati;
        const QString file = danneggia(
            [&strati](QSqlDatabase& db) {
                const bool salvati = guastoUtente::salvaPonti(db);
                strati = guastoUtente::stratiTranne(db, 0);
                return salvati;
            },
            guastoUtente::sporca);
        QVERIFY(!file.isEmpty());
        p.scegli(categoria::C, 2);
        const QByteArray prima = pagine::leggi(file);
        risposta = false;
        frmSalva* f = salvaCome("Angolo nuovo");
        QVERIFY(f);
        QCOMPARE(domande.size(), 1);
        QVERIFY2(domande[0].startsWith(QStringLiteral("Salva: L'archivio \"%1\" è danneggiato: ")
                                           .arg(QDir::toNativeSeparators(file))) &&
                     domande[0].endsWith("Salvare comunque il ponte?"),
                 qPrintable(domande[0]));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(pagine::leggi(file), prima);
        QCOMPARE(f->txtDescr->text(), QString("Angolo nuovo"));
        risposta = true;
        f->cmdSalva->click();
        QVERIFY2(!f->isVisible(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(domande.size(), 2);
        const int nuovo = guastoUtente::ponti + 1;
        QCOMPARE(idDi("Angolo nuovo"), nuovo);
        QCOMPARE(guastoUtente::stratiTranne(cnUtente, nuovo), strati);
    }

    // The archive of the report under each of its damages, and with its layer
    // rows lost with their index: "Salva" of a new bridge asks nothing, since
    // "Sì" could not save; it says at once what the damage keeps from the
    // save, the file as it was to the byte and the dialog open with the text.
    void saveThatADamagedArchiveStopsIsRefusedAtOnce() {
        const QString scrittura =
            QStringLiteral("l'archivio è danneggiato proprio dove il ponte andrebbe scritto");
        int strati = 0, indice = 0; // root pages of the layer rows and of their index
        const auto report = [](const archivioSegnalato::Danno& d) {
            return [&d](const QString& f) { return archivioSegnalato::sporca(f, d); };
        };
        const struct {
            const char* nome;
            std::function<bool(const QString&)> guasta;
            QString motivo;
        } casi[] = {
            {"the rows of bridges 3 and 4", report(archivioSegnalato::righe),
             "l'archivio è danneggiato e non dice quali descrizioni sono già usate: il ponte "
             "potrebbe prendere quella di uno salvato"},
            {"the index of the layer rows", report(archivioSegnalato::indice), scrittura},
            {"a layer row", report(archivioSegnalato::strato), scrittura},
            {"the layer rows and their index",
             [&](const QString& f) {
                 return pagine::sporca(f, strati) && pagine::sporca(f, indice);
             },
             "l'archivio è danneggiato e non dice quali ID sono liberi: un nuovo ponte potrebbe "
             "prendere il posto di uno salvato"},
        };
        for (const auto& c : casi) {
            const QString file = danneggia(
                [&](QSqlDatabase& db) {
                    const bool salvati = archivioSegnalato::salvaPonti(db);
                    strati = pagine::radice(db, "mat");
                    indice = pagine::radice(db, "mat_ID");
                    return salvati;
                },
                c.guasta);
            QVERIFY2(!file.isEmpty(), c.nome);
            p.scegli(categoria::C, 2);
            const QByteArray prima = pagine::leggi(file);
            p.avvisi.clear();
            domande.clear();
            frmSalva* f = salvaCome("Angolo nuovo");
            QVERIFY2(f, c.nome);
            QVERIFY2(domande.isEmpty(), qPrintable(domande.join('\n')));
            QCOMPARE(p.avvisi.size(), 1);
            QCOMPARE(p.avvisi[0].section("\n\nDettagli: ", 0, 0),
                     QStringLiteral("Il ponte \"Angolo nuovo\" non è stato salvato: %1.\n"
                                    "L'archivio \"%2\" è rimasto com'era.")
                         .arg(c.motivo, QDir::toNativeSeparators(file)));
            QCOMPARE(pagine::leggi(file), prima);
            QCOMPARE(f->txtDescr->text(), QString("Angolo nuovo"));
            f->cmdAnnulla->click();
        }
    }

    // The archive of the report, damaged over the rows of bridges 3 and 4:
    // the garbled row is listed and named as what it is. "Elimina" on it, and
    // on "Ponte 6" after it, which the file lists but does not let a deletion
    // reach, deletes nothing and says why, the file as it was to the byte; on
    // "Ponte 1" it deletes that bridge and its layers, and nothing else.
    void deleteInADamagedArchiveDeletesOrSaysWhy() {
        const QString file = danneggia(archivioSegnalato::salvaPonti, [](const QString& f) {
            return archivioSegnalato::sporca(f, archivioSegnalato::righe);
        });
        QVERIFY(!file.isEmpty());
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        QCOMPARE(p.avvisi.size(), 1); // the list's own message
        const auto riga = [f](const QString& id) { return dialoghi::riga(f, id); };
        const QString motivo = QStringLiteral(
            "l'archivio è danneggiato e la riga del ponte non si può raggiungere per eliminarla");
        const QString illeggibile = QStringLiteral("(descrizione illeggibile, ID 4)");
        const struct {
            const char* id;
            QString testo; // in the list
            QString nome;  // in the messages
        } righe[] = {{"4", illeggibile, illeggibile}, {"6", "Ponte 6", "\"Ponte 6\""}};
        for (const auto& c : righe) {
            const int r = riga(c.id);
            QVERIFY2(r >= 0, c.id);
            QCOMPARE(f->grdPonti->item(r, 1)->text(), c.testo);
            f->grdPonti_Click(r);
            const QByteArray prima = pagine::leggi(file);
            p.avvisi.clear();
            domande.clear();
            f->cmdElimina->click();
            QCOMPARE(domande, QStringList{"Elimina: Eliminare il ponte " + c.nome + "?"});
            QCOMPARE(p.avvisi.size(), 1);
            QCOMPARE(p.avvisi[0].section("\n\nDettagli: ", 0, 0),
                     QStringLiteral("Il ponte %1 non è stato eliminato: %2.\n"
                                    "L'archivio \"%3\" è rimasto com'era.")
                         .arg(c.nome, motivo, QDir::toNativeSeparators(file)));
            QCOMPARE(pagine::leggi(file), prima);
            QVERIFY(riga(c.id) >= 0);
        }
        // Opened, the garbled row says what it is and why it cannot.
        QCOMPARE(apriSenzaRiuscire(f, riga("4")),
                 QStringLiteral("Impossibile aprire il ponte %1: l'archivio è danneggiato e la "
                                "descrizione del ponte non si può leggere.\n"
                                "L'archivio \"%2\" è rimasto com'era.")
                     .arg(illeggibile, QDir::toNativeSeparators(file)));
        QStringList letto = archivioSegnalato::letto(cnUtente);
        f->grdPonti_Click(riga("1"));
        p.avvisi.clear();
        f->cmdElimina->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(riga("1"), -1);
        QCOMPARE(letto.removeIf([](const QString& l) {
            return l.startsWith("riga 1: ") || l.startsWith("strati 1:");
        }),
                 2);
        letto << "strati 1:";
        letto.sort();
        QCOMPARE(archivioSegnalato::letto(cnUtente), letto);
        f->cmdAnnulla->click();
    }

    // A larger archive, as a user builds one: six bridges saved from their
    // forms, then copies of their rows, and garbage over bridge
    // 3's row. "Elimina" on each bridge beside the damage either deletes
    // it, every other bridge still listed, opened and found by its ID as
    // before, or deletes nothing and says why, the file the same to the byte.
    void deleteInALargeDamagedArchiveLeavesTheOthersWithinReach() {
        const std::pair<int, int> sei[] = {{categoria::R, 1},  {categoria::B, 1},
                                           {categoria::C, 1},  {categoria::IF, 1},
                                           {categoria::IW, 1}, {categoria::P, 1}};
        const QString file = danneggia(
            [&](QSqlDatabase& db) {
                for (std::size_t i = 0; i < std::size(sei); ++i) {
                    p.scegli(sei[i].first, sei[i].second);
                    if (salvaCome(archivioCopie::descrizione(int(i) + 1))) return false;
                }
                return archivioCopie::copia(db);
            },
            [](const QString&) { return true; });
        QVERIFY(!file.isEmpty());
        chiudiDatabase();
        const QByteArray sano = pagine::leggi(file);
        const qsizetype descrizione = archivioCopie::dove(sano, archivioCopie::illeggibile);
        QVERIFY(descrizione > 0);
        const QStringList motivi{
            "l'archivio è danneggiato e la riga del ponte non si può raggiungere per eliminarla",
            "l'archivio è danneggiato accanto al ponte: eliminarlo renderebbe illeggibili anche "
            "altri ponti",
            "l'archivio è danneggiato accanto al ponte: eliminarlo impedirebbe di ritrovare altri "
            "ponti per il loro ID, e \"Salva\" non potrebbe più sovrascriverli"};
        for (const int prima : {40, 30, 20}) { // the user's, and two that hid bridges by their IDs
            const QByteArray guasto = archivioCopie::guasto(sano, prima);
            QVERIFY(pagine::scrivi(file, guasto));
            QVERIFY(apriDatabase(cartellaProgramma(), nullptr));
            const std::map<qint64, Trovato> tutti = trovati(cnUtente);
            chiudiDatabase();
            for (const auto& [riga, suo] : tutti) {
                if (riga > 8 && riga <= archivioCopie::ponti &&
                    archivioCopie::dove(guasto, int(riga)) >= 0)
                    continue; // far from the damage
                const QString dove = QStringLiteral("%1 bytes before, %2").arg(prima).arg(suo.riga);
                QVERIFY(pagine::scrivi(file, guasto));
                QVERIFY(apriDatabase(cartellaProgramma(), nullptr));
                frmApri* f = dialogo<frmApri>("mnuApri");
                QVERIFY2(f, qPrintable(dove));
                int r = 0;
                while (r < f->grdPonti->rowCount() &&
                       f->grdPonti->item(r, 0)->data(Qt::UserRole).toLongLong() != riga)
                    ++r;
                QVERIFY2(r < f->grdPonti->rowCount(), qPrintable(dove));
                f->grdPonti_Click(r);
                const QString nome = f->grdPonti->item(r, 1)->data(Qt::UserRole).toString();
                p.avvisi.clear();
                domande.clear();
                f->cmdElimina->click();
                QCOMPARE(domande, QStringList{"Elimina: Eliminare il ponte " + nome + "?"});
                if (p.avvisi.isEmpty()) {
                    std::map<qint64, Trovato> dopo = trovati(cnUtente);
                    QVERIFY2(!dopo.count(riga), qPrintable(dove));
                    for (const auto& [altra, t] : tutti) {
                        if (altra == riga) continue;
                        const QString quale = dove + QStringLiteral(": ") + t.riga;
                        QVERIFY2(dopo.count(altra), qPrintable(quale));
                        QCOMPARE(dopo[altra].riga, t.riga);
                        QCOMPARE(dopo[altra].aperto, t.aperto);
                        QVERIFY2(t.perId.empty() || dopo[altra].perId == t.perId,
                                 qPrintable(quale + QStringLiteral(": no longer found by its ID")));
                    }
                } else {
                    QCOMPARE(p.avvisi.size(), 1);
                    const QString messaggio = p.avvisi[0].section("\n\nDettagli: ", 0, 0);
                    const QString attesa =
                        QStringLiteral("Il ponte %1 non è stato eliminato: %2.\n"
                                       "L'archivio \"%3\" è rimasto com'era.")
                            .arg(nome, QStringLiteral("%1"), QDir::toNativeSeparators(file));
                    bool detto = false;
                    for (const QString& m : motivi)
                        detto = detto || messaggio == attesa.arg(m);
                    QVERIFY2(detto, qPrintable(dove + QStringLiteral(": ") + messaggio));
                    chiudiDatabase();
                    QVERIFY2(pagine::leggi(file) == guasto, qPrintable(dove));
                    QVERIFY(apriDatabase(cartellaProgramma(), nullptr));
                }
                f->cmdAnnulla->click();
                chiudiDatabase();
            }
        }
        QVERIFY(pagine::scrivi(file, sano));
        QVERIFY(apriDatabase(cartellaProgramma(), nullptr));
    }

    // The archive of copies, garbage 34 bytes before bridge 3's description:
    // the remains of bridge 2's row carry the ID of bridge 15, "Copia 015 di
    // Ponte 3 angolo C1". Both are listed, each as what it is, the garbled
    // one under no category; "Apri" and "Elimina" on it say why they cannot,
    // the program and the file as they were; the sound one opens, and
    // "Salva" then proposes its description.
    void aGarbledRowWithTheIdOfABridgeReachesItNot() {
        QByteArray guasto;
        const QString file =
            danneggia([](QSqlDatabase& db) { return archivioCopie::salvaPonti(db); },
                      [&guasto](const QString& f) {
                          guasto = archivioCopie::guasto(pagine::leggi(f), 34);
                          return pagine::scrivi(f, guasto);
                      });
        QVERIFY(!file.isEmpty());
        p.scegli(categoria::C, 2);
        descrCorrente = "Prima";
        const QStringList prima = stato();
        p.avvisi.clear();
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        QCOMPARE(p.avvisi.size(), 1); // the list's own message
        const QString suo = archivioCopie::descrizione(15);
        const QString garbugli = QStringLiteral("(riga danneggiata, ID 15)");
        // The row of the list that shows the text, -1 if none, -2 if more.
        const auto riga = [f](const QString& testo) {
            int r = -1;
            for (int i = 0; i < f->grdPonti->rowCount(); ++i)
                if (f->grdPonti->item(i, 1)->text() == testo) r = r < 0 ? i : -2;
            return r;
        };
        QVERIFY(riga(suo) >= 0 && riga(garbugli) >= 0);
        QCOMPARE(f->grdPonti->item(riga(suo), 0)->text(), QString("15"));
        QCOMPARE(f->grdPonti->item(riga(garbugli), 0)->text(), QString("15"));
        for (int i = 1; i < f->cboCat->count(); ++i) {
            f->cboCat->setCurrentIndex(i);
            QCOMPARE(riga(garbugli), -1);
            QCOMPARE(riga(suo) >= 0, f->cboCat->currentData().toInt() == categoria::C);
        }
        f->cboCat->setCurrentIndex(0);

        const QString nomeFile = QDir::toNativeSeparators(file);
        QCOMPARE(apriSenzaRiuscire(f, riga(garbugli)),
                 QStringLiteral("Impossibile aprire il ponte %1: l'archivio è danneggiato e la "
                                "riga ha l'ID di un altro ponte, che si aprirebbe al suo posto.\n"
                                "L'archivio \"%2\" è rimasto com'era.")
                     .arg(garbugli, nomeFile));
        QCOMPARE(stato(), prima);
        risposta = true;
        domande.clear();
        p.avvisi.clear();
        f->cmdElimina->click();
        QCOMPARE(domande, QStringList{"Elimina: Eliminare il ponte " + garbugli + "?"});
        QCOMPARE(p.avvisi.size(), 1);
        QCOMPARE(p.avvisi[0].section("\n\nDettagli: ", 0, 0),
                 QStringLiteral("Il ponte %1 non è stato eliminato: l'archivio è danneggiato e "
                                "la riga del ponte non si può raggiungere per eliminarla.\n"
                                "L'archivio \"%2\" è rimasto com'era.")
                     .arg(garbugli, nomeFile));
        QCOMPARE(pagine::leggi(file), guasto);
        QVERIFY(riga(garbugli) >= 0 && riga(suo) >= 0);

        QVERIFY2(apriRiga(f, riga(suo)), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(descrCorrente, suo);
        frmSalva* s = dialogo<frmSalva>("mnuSalva");
        QVERIFY(s);
        QCOMPARE(s->txtDescr->text(), suo);
        s->cmdAnnulla->click();
    }

    // The archive of copies with one byte of a row's key changed, so that
    // two whole bridges carry one ID: "Copia 078" (a pillar) under bridge
    // 80's, and "Copia 080" (a balcony) under bridge 79's. Each is listed
    // under its description and category, marked; "Apri", "Elimina" and
    // "Salva" over its description say why they cannot, name the file, and
    // leave the program and the file as they were. The bridge beside them opens.
    void twoBridgesUnderOneIdAreNeitherOpenedNorWritten_data() {
        QTest::addColumn<int>("da");   // the row whose key changes
        QTest::addColumn<int>("a");    // the ID it takes
        QTest::addColumn<int>("sano"); // a bridge beside them, whole
        QTest::newRow("78 under 80") << 78 << 80 << 79;
        QTest::newRow("80 under 79") << 80 << 79 << 78;
    }
    void twoBridgesUnderOneIdAreNeitherOpenedNorWritten() {
        QFETCH(int, da);
        QFETCH(int, a);
        QFETCH(int, sano);
        QByteArray guasto;
        int radice = 0;
        const QString file = danneggia(
            [&radice](QSqlDatabase& db) {
                radice = pagine::radice(db, "ponti");
                return archivioCopie::salvaPonti(db);
            },
            [&](const QString& f) {
                guasto = pagine::nuovaChiave(pagine::leggi(f), radice, da, a);
                return !guasto.isEmpty() && pagine::scrivi(f, guasto);
            });
        QVERIFY(!file.isEmpty());
        const QString motivo =
            QStringLiteral("l'archivio è danneggiato e un altro ponte ha lo stesso ID (%1), "
                           "perciò non si può sapere di quale dei due sono gli strati salvati "
                           "con quell'ID")
                .arg(a);
        const QString comeEra = QStringLiteral("L'archivio \"%1\" è rimasto com'era.")
                                    .arg(QDir::toNativeSeparators(file));
        p.scegli(categoria::C, 2);
        descrCorrente = "Prima";
        const QStringList prima = stato();
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        const auto riga = [&f](const QString& testo) {
            for (int i = 0; i < f->grdPonti->rowCount(); ++i)
                if (f->grdPonti->item(i, 1)->text() == testo) return i;
            return -1;
        };
        for (const int n : {da, a}) {
            const QString descr = archivioCopie::descrizione(n);
            const QString testo = descr + " (stesso ID di un altro ponte)";
            const int categoria = (n - 1) % archivioCopie::salvati;
            for (int i = 0; i < f->cboCat->count(); ++i) {
                f->cboCat->setCurrentIndex(i);
                const int k = f->cboCat->currentData().toInt();
                QCOMPARE(riga(testo) >= 0, k < 0 || k == categoria);
                QCOMPARE(riga(descr), -1);
            }
            f->cboCat->setCurrentIndex(0);
            QCOMPARE(f->grdPonti->item(riga(testo), 0)->text(), QString::number(a));
            QCOMPARE(apriSenzaRiuscire(f, riga(testo)),
                     QStringLiteral("Impossibile aprire il ponte \"%1\": %2.\n%3")
                         .arg(descr, motivo, comeEra));
            QCOMPARE(stato(), prima);
            domande.clear();
            p.avvisi.clear();
            f->cmdElimina->click();
            QCOMPARE(domande, QStringList{"Elimina: Eliminare il ponte \"" + descr + "\"?"});
            QCOMPARE(avvisoSolo(), QStringLiteral("Il ponte \"%1\" non è stato eliminato: %2.\n%3")
                                       .arg(descr, motivo, comeEra));
            QCOMPARE(pagine::leggi(file), guasto);
        }
        f->cmdAnnulla->click();
        for (const int n : {da, a}) {
            const QString descr = archivioCopie::descrizione(n);
            p.avvisi.clear();
            domande.clear();
            frmSalva* s = salvaCome(descr);
            QVERIFY(s);
            QVERIFY2(domande.isEmpty(), qPrintable(domande.join('\n')));
            QCOMPARE(avvisoSolo(), QStringLiteral("Il ponte \"%1\" non è stato salvato: %2.\n%3")
                                       .arg(descr, motivo, comeEra));
            QCOMPARE(pagine::leggi(file), guasto);
            s->cmdAnnulla->click();
        }
        const QString suo = archivioCopie::descrizione(sano);
        f = dialogo<frmApri>("mnuApri");
        QVERIFY(f && riga(suo) >= 0);
        QVERIFY2(apriRiga(f, riga(suo)), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(descrCorrente, suo);
        QCOMPARE(pagine::leggi(file), guasto);
    }

    // The archive of 200 copies where one byte of bridge 130's key gives
    // its row the ID 258, which no layer row carries: its own layers stay
    // under 130. "Apri" does not open it with the layers its form proposes:
    // it says that its layers cannot be found, the program and the file as
    // they were. The bridges beside it open. In a sound archive a bridge
    // saved without layer rows opens as it did.
    void aBridgeWhoseLayersCannotBeFoundDoesNotOpen() {
        QByteArray guasto;
        const QString file = chiaveCambiata(130, 258, &guasto);
        QVERIFY(!file.isEmpty());
        const QString descr = archivioCopie::descrizione(130);
        p.scegli(categoria::C, 2);
        descrCorrente = "Prima";
        const QStringList prima = stato();
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        const int r = dialoghi::riga(f, "258");
        QVERIFY(r >= 0);
        QCOMPARE(f->grdPonti->item(r, 1)->text(), descr);
        QCOMPARE(apriSenzaRiuscire(f, r),
                 QStringLiteral("Impossibile aprire il ponte \"%1\": l'archivio è danneggiato e "
                                "gli strati salvati del ponte non si trovano.\n%2")
                     .arg(descr, comeEra(file)));
        QCOMPARE(stato(), prima);
        QCOMPARE(pagine::leggi(file), guasto);
        for (const int n : {129, 132, 133, 124}) { // 131 to 137: not by their key either
            f = scegli(n);
            QVERIFY(f && f->cmdApri->isEnabled());
            QVERIFY2(apriRiga(f, dialoghi::riga(f, QString::number(n))),
                     qPrintable(p.avvisi.join('\n')));
            QCOMPARE(descrCorrente, archivioCopie::descrizione(n));
        }

        QVERIFY(!archivioDi(duecento).isEmpty());
        esegui("DELETE FROM mat WHERE ID = 130");
        QVERIFY(dialoghi::apriPonte(p, 130));
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(descrCorrente, descr);
    }

    // The archive of 200 copies with one byte of a row's key changed: every
    // row is read, and the list's message says that the archive is damaged
    // and that some bridges may not open, not that any is missing. "Salva"
    // over a bridge that the look-up by its ID does not reach, listed and
    // opened where it opens, says that the archive is damaged where the
    // bridge is stored, not that the bridge is gone; the file as it was.
    // Which bridges beside the changed key the look-up misses depends on
    // where the key lies in its page: in this archive "Copia 079" is missed
    // where bridge 77's key becomes 80 (not 78's), "Copia 029" where 31's
    // becomes 0, "Copia 021" where 19's becomes 99.
    void aChangedKeyIsToldAsDamageNotAsLoss_data() {
        QTest::addColumn<int>("da");           // the row whose key changes
        QTest::addColumn<int>("a");            // the ID it takes
        QTest::addColumn<int>("sovrascritto"); // the bridge "Salva" writes over (0: none)
        QTest::addColumn<bool>("apre");        // whether "Apri" opens that bridge first
        QTest::newRow("130 under 258") << 130 << 258 << 130 << false;
        QTest::newRow("78 under 80") << 78 << 80 << 0 << false;
        QTest::newRow("77 under 80") << 77 << 80 << 79 << true;
        QTest::newRow("80 under 79") << 80 << 79 << 0 << false;
        QTest::newRow("30 under 0") << 30 << 0 << 0 << false;
        QTest::newRow("31 under 0") << 31 << 0 << 29 << false; // IW1 with 5 layers: not opened
        QTest::newRow("20 under 100") << 20 << 100 << 0 << false;
        QTest::newRow("19 under 99") << 19 << 99 << 21 << true;
        QTest::newRow("150 under 151") << 150 << 151 << 0 << false;
    }
    void aChangedKeyIsToldAsDamageNotAsLoss() {
        QFETCH(int, da);
        QFETCH(int, a);
        QFETCH(int, sovrascritto);
        QFETCH(bool, apre);
        QByteArray guasto;
        const QString file = chiaveCambiata(da, a, &guasto);
        QVERIFY(!file.isEmpty());
        p.avvisi.clear();
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        QCOMPARE(f->grdPonti->rowCount(), 200);
        QCOMPARE(p.avvisi.size(), 1);
        QCOMPARE(p.avvisi[0].section("\n\nDettagli: ", 0, 0),
                 QStringLiteral("L'elenco mostra tutti i ponti salvati, ma alcuni potrebbero non "
                                "aprirsi: l'archivio è danneggiato.\n%1")
                     .arg(comeEra(file)));
        if (sovrascritto == 0) return;
        const QString descr = archivioCopie::descrizione(sovrascritto);
        const int r = dialoghi::riga(f, QString::number(sovrascritto == da ? a : sovrascritto));
        QVERIFY(r >= 0);
        QCOMPARE(f->grdPonti->item(r, 1)->text(), descr);
        if (apre) {
            QVERIFY2(apriRiga(f, r), qPrintable(p.avvisi.join('\n')));
            QCOMPARE(descrCorrente, descr);
        } else {
            f->cmdAnnulla->click();
            p.scegli(categoria::C, 1);
        }
        p.avvisi.clear();
        domande.clear();
        frmSalva* s = salvaCome(descr);
        QVERIFY(s);
        QVERIFY2(domande.isEmpty(), qPrintable(domande.join('\n')));
        QCOMPARE(avvisoSolo(),
                 QStringLiteral("Il ponte \"%1\" non è stato salvato: l'archivio è danneggiato "
                                "proprio dove il ponte è salvato, perciò non si può "
                                "sovrascriverlo.\n%2")
                     .arg(descr, comeEra(file)));
        QCOMPARE(pagine::leggi(file), guasto);
        s->cmdAnnulla->click();
    }

    // A row with the ID 0 in a damaged archive: "Apri" says that the archive
    // is damaged, not that another program changed the file, and advises
    // "Elimina" only where "Elimina" then deletes the row. Where one byte of
    // bridge 30's key gave it the ID 0, the deletion cannot reach the row;
    // a row saved under the ID 0 by hand, in an archive damaged elsewhere, it can.
    void aRowWithIdZeroInADamagedArchiveSaysSo() {
        QByteArray guasto;
        QString file = chiaveCambiata(30, 0, &guasto);
        QVERIFY(!file.isEmpty());
        const QString intero =
            QStringLiteral("Il ponte \"%1\" non si può aprire: l'archivio è danneggiato e il suo "
                           "ID (0) non è un numero intero positivo, come quello di ogni ponte "
                           "salvato dal programma.%2\n%3");
        const QString trenta = archivioCopie::descrizione(30);
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        int r = dialoghi::riga(f, "0");
        QVERIFY(r >= 0);
        QCOMPARE(f->grdPonti->item(r, 1)->text(), trenta);
        QCOMPARE(apriSenzaRiuscire(f, r), intero.arg(trenta, QString(), comeEra(file)));
        p.avvisi.clear();
        f->cmdElimina->click();
        QVERIFY2(avvisoSolo().startsWith(QStringLiteral("Il ponte \"%1\" non è stato eliminato: "
                                                        "l'archivio è danneggiato")
                                             .arg(trenta)),
                 qPrintable(p.avvisi.join('\n')));
        QCOMPARE(pagine::leggi(file), guasto);
        f->cmdAnnulla->click();

        QVERIFY(!archivioDi(duecento).isEmpty());
        esegui("INSERT INTO ponti (ID, descr, IDprov, prov, indCat, indPon) SELECT 0, 'Zero', "
               "IDprov, prov, indCat, indPon FROM ponti WHERE ID = 1");
        chiudiDatabase();
        const QByteArray conZero = pagine::leggi(file);
        QVERIFY(apriDatabase(cartellaProgramma(), nullptr));
        guasto = pagine::nuovaChiave(conZero, radiceDuecento, 130, 258);
        file = archivioDi(guasto);
        QVERIFY(!file.isEmpty());
        f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        r = dialoghi::riga(f, "0");
        QVERIFY(r >= 0);
        QCOMPARE(apriSenzaRiuscire(f, r),
                 intero.arg("Zero", QStringLiteral(" Si può solo eliminarlo."), comeEra(file)));
        p.avvisi.clear();
        f->cmdElimina->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        QCOMPARE(dialoghi::riga(f, "0"), -1);
        f->cmdAnnulla->click();
    }

    // A row without a description, and one whose description holds control
    // characters (bytes of garbled remains, in an archive found damaged),
    // are listed and named by their IDs, in every list and in every message;
    // a row of a type the program does not know does not open and says that
    // the archive is damaged.
    void rowsWithoutADescriptionOrAKnownTypeSaySo() {
        const QString file = danneggia(
            [](QSqlDatabase& db) {
                QSqlQuery q(db);
                return archivioSegnalato::salvaPonti(db) &&
                       q.exec("UPDATE ponti SET descr = '' WHERE ID = 2") &&
                       q.exec("UPDATE ponti SET descr = 'o IF19' || char(3) || 'A' || char(2) || "
                              "'Milano*' WHERE ID = 4") &&
                       q.exec("UPDATE ponti SET indPon = 0 WHERE ID = 5");
            },
            [](const QString& f) {
                return archivioSegnalato::sporca(f, archivioSegnalato::indice);
            });
        QVERIFY(!file.isEmpty());
        frmApri* f = dialogo<frmApri>("mnuApri");
        QVERIFY(f);
        const auto riga = [f](const QString& id) { return dialoghi::riga(f, id); };
        const QString senza = QStringLiteral("(senza descrizione, ID 2)");
        const QString illeggibile = QStringLiteral("(descrizione illeggibile, ID 4)");
        for (const int i : {3, 0}) { // "Angoli", then every bridge
            f->cboCat->setCurrentIndex(i);
            QVERIFY(riga("2") >= 0 && riga("4") >= 0);
            QCOMPARE(f->grdPonti->item(riga("2"), 1)->text(), senza);
            QCOMPARE(f->grdPonti->item(riga("4"), 1)->text(), illeggibile);
        }
        risposta = false;
        for (const QString& id : {QStringLiteral("2"), QStringLiteral("4")}) {
            f->grdPonti_Click(riga(id));
            domande.clear();
            f->cmdElimina->click();
            QCOMPARE(domande, QStringList{"Elimina: Eliminare il ponte " +
                                          f->grdPonti->item(riga(id), 1)->text() + "?"});
        }
        QCOMPARE(apriSenzaRiuscire(f, riga("4")),
                 QStringLiteral("Impossibile aprire il ponte %1: l'archivio è danneggiato e la "
                                "descrizione del ponte non si può leggere.\n%2")
                     .arg(illeggibile, comeEra(file)));
        QCOMPARE(apriSenzaRiuscire(f, riga("5")),
                 QStringLiteral("Impossibile aprire il ponte \"Ponte 5\": l'archivio è "
                                "danneggiato e il tipo salvato del ponte (0) non è uno di quelli "
                                "della categoria \"Angoli\".\n%1")
                     .arg(comeEra(file)));
        f->cmdAnnulla->click();
    }

    // Damaged files through the program: the start, "Apri" with its message,
    // "Elimina" and "Salva" each answer within a few seconds, and the message
    // gives the number of bridges missing only where the file can tell it.
    // Sanitized, the same work runs some ten times slower, on a fraction of
    // a core where the machine is loaded: there the bound only says that
    // each answer comes, as in the archive's own tests.
    void damagedArchivesAnswerWithinSeconds() {
#ifdef __SANITIZE_ADDRESS__
        constexpr qint64 limiteMs = 60'000;
#else
        constexpr qint64 limiteMs = 5000;
#endif
        using Guasta = bool (*)(const QString& file, int ponti, int strati);
        struct Caso {
            const char* nome;
            int n;             // bridges saved, "Ponte 0001"...
            bool lacune;       // those from 20 to 60 deleted again
            Guasta guasta;     // given the root pages of ponti and mat
            const char* detto; // what the message says is missing, "%1" for the count
        };
        const Caso casi[] = {
            {"the last child of the bridges' page is the page itself", 300, true,
             [](const QString& f, int ponti, int) {
                 return pagine::puntaA(f, ponti, pagine::figli(f, ponti).size() - 1, ponti);
             },
             "%1 ponti salvati non si possono leggere"},
            {"a page of the layer rows in place of the bridges' last", 300, true,
             [](const QString& f, int ponti, int strati) {
                 return pagine::puntaA(f, ponti, pagine::figli(f, ponti).size() - 1,
                                       pagine::figli(f, strati).at(0));
             },
             "una parte dei ponti salvati non si può leggere"},
            {"the only bridge's page", 1, false,
             [](const QString& f, int ponti, int) { return pagine::sporca(f, ponti); },
             "1 ponte salvato non si può leggere"},
        };
        const QString file = cnUtente.databaseName();
        for (const Caso& c : casi) {
            esegui("DELETE FROM ponti");
            esegui("DELETE FROM mat");
            QVERIFY(salvaAngoli(cnUtente, c.n));
            if (c.lacune) {
                esegui("DELETE FROM ponti WHERE ID BETWEEN 20 AND 60");
                esegui("DELETE FROM mat WHERE ID BETWEEN 20 AND 60");
            }
            const int salvati = c.lacune ? c.n - 41 : c.n;
            const int ponti = pagine::radice(cnUtente, "ponti");
            const int strati = pagine::radice(cnUtente, "mat");
            chiudiDatabase();
            QVERIFY2(c.guasta(file, ponti, strati), c.nome);
            QElapsedTimer t;
            t.start();
            QString errore;
            QVERIFY2(apriDatabase(cartellaProgramma(), &errore), qPrintable(errore));
            QVERIFY2(t.elapsed() < limiteMs, c.nome);
            p.avvisi.clear();
            t.restart();
            frmApri* f = dialogo<frmApri>("mnuApri");
            QVERIFY2(t.elapsed() < limiteMs, c.nome);
            QVERIFY(f);
            const int letti = f->grdPonti->rowCount();
            QCOMPARE(p.avvisi.size(), 1);
            QString detto = QString::fromUtf8(c.detto);
            if (detto.contains("%1")) detto = detto.arg(salvati - letti);
            QVERIFY2(p.avvisi[0].contains(detto) &&
                         p.avvisi[0].contains("l'archivio è danneggiato") &&
                         p.avvisi[0].contains(QDir::toNativeSeparators(file)),
                     qPrintable(p.avvisi[0]));
            if (letti > 0) {
                f->grdPonti_Click(0);
                t.restart();
                f->cmdElimina->click();
                QVERIFY2(t.elapsed() < limiteMs, c.nome);
                for (const QString& a : p.avvisi.mid(1))
                    QVERIFY2(a.contains("l'archivio è danneggiato"), qPrintable(a));
            }
            f->cmdAnnulla->click();
            p.scegli(categoria::C, 1);
            p.avvisi.clear();
            t.restart();
            if (frmSalva* s = salvaCome("Nuovo sul file danneggiato")) {
                QCOMPARE(p.avvisi.size(), 1);
                QVERIFY2(p.avvisi[0].contains("l'archivio è danneggiato"), qPrintable(p.avvisi[0]));
                s->cmdAnnulla->click();
            }
            QVERIFY2(t.elapsed() < limiteMs, c.nome);
            chiudiDatabase();
            QVERIFY(QFile::remove(file));
            QVERIFY2(apriDatabase(cartellaProgramma(), &errore), qPrintable(errore));
        }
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
