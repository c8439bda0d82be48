// Every message of the forms that carries a number, built as the user meets
// it: boxes typed, "Calcola" clicked, the message the recorder gets. Each
// number reads as the user writes it.

#include "tests/app/comescritto.h"
#include "tests/catalogo_intero/registro.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "bridges/elencocategorie.h"
#include "bridges/pillar/frmp.h"

#include <QLabel>
#include <QLineEdit>

using namespace modVeltrane;

namespace {
using Caselle = QList<QPair<QString, QString>>; // box, text typed

// A box of the input form: "Te", "Ti", "s<n>" or "l<n>" (thickness or
// conductivity of frame n), else the name a box goes by.
QLineEdit* casella(FrmInput* dati, const QString& nome) {
    // "Te" and "Ti" are the outdoor and indoor temperature boxes of every input form.
    if (nome == "Te") return dati->txtTe;
    if (nome == "Ti") return dati->txtTi;
    // A two-character name reads its second character as the frame index, so only frames 0 to 9
    // are reachable this way; "s" picks thickness, "l" conductivity.
    if (nome.size() == 2 && (nome[0] == 's' || nome[0] == 'l')) {
        const FrmInput::Strato& s = dati->strati.at(std::size_t(nome[1].digitValue()));
        return nome[0] == 's' ? s.txtSpess : s.txtLambda;
    }
    // Otherwise the first visible box with that accessible name, so boxes hidden for another
    // variant are passed over.
    for (QLineEdit* box : dati->findChildren<QLineEdit*>())
        if (box->accessibleName() == nome && box->isVisibleTo(dati)) return box;
    return nullptr;
}

// The message holds every expected text and no number as a machine writes it.
QString difetto(const QString& messaggio, const QStringList& attesi) {
    // Reports the first expected text that is absent, then any number written as a machine writes
    // it (the numeroDaMacchina pattern); an empty result means the message is right.
    for (const QString& a : attesi)
        if (!messaggio.contains(a)) return "missing \"" + a + "\" in: " + messaggio;
    if (messaggio.contains(numeroDaMacchina)) return "a machine's number in: " + messaggio;
    return {};
}
} // namespace

class TestMessaggi : public QObject {
    Q_OBJECT
    Programma p;

    // Variant v of category k with the boxes typed; the texts they held before.
    Caselle scrivi(int k, int v, const Caselle& caselle) {
        // Selects variant v of category k, then fills its input form.
        p.scegli(k, v);
        FrmInput* dati = registro::formDati(k);
        Caselle prima;
        for (const auto& [nome, testo] : caselle) {
            QLineEdit* box = casella(dati, nome);
            if (!box) {
                qWarning("no box %s", qPrintable(nome));
                // An unknown box stops here and returns an empty list; refusalsOfCalcola then
                // fails on the empty list.
                return {};
            }
            // The old text is kept before overwriting, so the caller can write it back with this
            // same function.
            prima.append({nome, box->text()});
            box->setText(testo);
        }
        return prima;
    }

private slots:
    void initTestCase() { QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n'))); }
    void cleanupTestCase() { p.chiudi(); }
    // Warnings are cleared before each row, so the count of one belongs to that row's click only.
    void init() { p.avvisi.clear(); }

    // Each refusal of "Calcola" that carries a number, with values awkward in binary.
    void refusalsOfCalcola_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("v");
        QTest::addColumn<Caselle>("caselle");
        QTest::addColumn<QStringList>("attesi");
        using T = Caselle;
        const auto riga = [](const char* nome, int k, int v, const T& c, const QStringList& a) {
            QTest::newRow(nome) << k << v << c << a;
        };
        // The frame is 0,5 m, and 0,2 + 0,1 = 0,3 m is the wall that the message must show.
        riga("W1 frame in a wall of 0,2 + 0,1", categoria::W, 1,
             T{{"s0", "0,5"}, {"s1", "0,2"}, {"s2", "0,1"}},
             {"Lo spessore del telaio (0,5 m) supera quello della parete (0,3 m)."});
        // "2e-1" is typed with an exponent, yet the message must show 0,2 m, with a decimal comma.
        riga("W15 frame in its masonry", categoria::W, 15, T{{"s0", "0,25"}, {"s1", "2e-1"}},
             {"Lo spessore del telaio (0,25 m) supera quello della muratura (0,2 m)."});
        // 0,00005 m is under the 0,0001 m minimum; the next row types the same value as 5E-5 and
        // expects the same text. The trailing space shows the sentence goes on after the unit.
        riga("thickness under the minimum", categoria::C, 1, T{{"s0", "0,00005"}},
             {"il minimo è 0,0001 m "});
        riga("thickness typed with an exponent", categoria::C, 1, T{{"s0", "5E-5"}},
             {"il minimo è 0,0001 m "});
        riga("thickness over the maximum", categoria::C, 1, T{{"s0", "10,5"}},
             {"il massimo è 10 m."});
        riga("outdoor temperature", categoria::C, 1, T{{"Te", "-300"}},
             {"La temperatura esterna deve essere compresa fra -273,15 e 100 °C."});
        // 19,95 and 20 °C differ by 0,05, under the 0,1 °C the message asks for.
        riga("temperatures too close", categoria::C, 1, T{{"Te", "19,95"}, {"Ti", "20"}},
             {"(almeno 0,1 °C di differenza)."});
        riga("conductivity", categoria::C, 1, T{{"l1", "0,0005"}},
             {"compresa fra 0,001 e 10000 W/m K."});
        riga("soil conductivity", categoria::GF, 1, T{{"Conduttività del terreno", "20000"}},
             {"compresa fra 0,001 e 10000 W/m K."});
        riga("unheated space", categoria::GF, 9,
             T{{"Temperatura dell'ambiente non riscaldato", "150"}},
             {"compresa fra -273,15 e 100 °C."});
        // Frames 1 and 2 alone add up to 6 + 4,5 = 10,5 m, over the 10 m limit.
        riga("whole thickness", categoria::W, 1, T{{"s1", "6"}, {"s2", "4,5"}},
             {"Lo spessore totale della struttura supera 10 m."});
        riga("balcony depth", categoria::B, 1, T{{"profondità del balcone", "10,5"}},
             {"Il valore di \"profondità del balcone\" supera 10 m."});
        riga("W2 reveal", categoria::W, 2,
             T{{"3 - Isolante, lunghezza ℓ della muratura che chiude l'isolante", "1,25"}},
             {"minore di 1 m, la lunghezza di parete modellata."});
        riga("W6 insulation along the reveal", categoria::W, 6, T{{"s2", "1,5"}},
             {"minore di 1 m, la lunghezza di parete modellata."});
        // Frame index n carries caption n + 1: s3 (0,2 m) is "4 - Muratura esterna" and s4 (0,35
        // m) is "5 - Isolante pilastro".
        riga("P6 pillar insulation in the outer leaf", categoria::P, 6,
             T{{"s3", "2e-1"}, {"s4", "3,5E-1"}},
             {"\"5 - Isolante pilastro\" (0,35 m) non può superare quello dello strato "
              "\"4 - Muratura esterna\" (0,2 m)"});
        riga("P7 pillar insulation beside the pillar", categoria::P, 7,
             T{{"s3", "1"}, {"s4", "0,95"}}, {"deve essere minore di 0,925 m:"});
    }
    void refusalsOfCalcola() {
        QFETCH(int, k);
        QFETCH(int, v);
        QFETCH(Caselle, caselle);
        QFETCH(QStringList, attesi);
        const Caselle prima = scrivi(k, v, caselle);
        QVERIFY(!prima.isEmpty());
        // The warnings are copied before the old texts are written back, and the texts are
        // restored before any check, so a failing row does not leave bad values for the rows after
        // it.
        FrmInput* dati = registro::formDati(k);
        dati->cmdCalc->click();
        const QStringList avvisi = p.avvisi;
        scrivi(k, v, prima);
        QVERIFY2(avvisi.size() == 1, qPrintable(avvisi.join('\n')));
        QVERIFY2(difetto(avvisi[0], attesi).isEmpty(), qPrintable(difetto(avvisi[0], attesi)));
    }

    // The messages under a length box: the pillar's wall on its input form,
    // and the mean U of a corner whose room-side wall adds up 2 + 2 × (0,2 + 0,1) m.
    void messagesUnderTheLengthBoxes() {
        // Writing the length box is enough to fill the message label under it; no calculation is
        // run.
        const Caselle prima =
            scrivi(categoria::P, 1, {{"Lunghezza della parete (escluso il pilastro)", "1"}});
        QVERIFY(!prima.isEmpty());
        auto* pilastro = qobject_cast<frmP*>(registro::formDati(categoria::P));
        const QString sottoPilastro = pilastro->lblAvvisoL->text();
        // The old length is written back before the check, so a failure leaves the pillar form as
        // it was.
        scrivi(categoria::P, 1, prima);
        const QStringList attesiPilastro{"fra 2 m, la parete del modello, e 10 m."};
        QVERIFY2(difetto(sottoPilastro, attesiPilastro).isEmpty(),
                 qPrintable(difetto(sottoPilastro, attesiPilastro)));

        // Variant 5 of category C is calculated with its own values and must give no warning, so
        // that its results form holds the length box.
        p.scegli(categoria::C, 5);
        FrmInput* dati = registro::formDati(categoria::C);
        dati->cmdCalc->click();
        QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
        FrmRisultati* ris = dati->risultati();
        const QString iniziale = ris->txtLpar->text();
        // A length of 0 is out of range and fills the label under the box; the starting text is
        // then put back.
        ris->txtLpar->setText("0");
        const QString sottoMedia = ris->lblAvvisoLpar->text();
        ris->txtLpar->setText(iniziale);
        // 2,6 m is 2 + 2 × (0,2 + 0,1) = 2 + 0,6, the room-side wall of the modelled corner.
        const QStringList attesiMedia{"fra 2,6 m, la parete del modello, e 10 m."};
        QVERIFY2(difetto(sottoMedia, attesiMedia).isEmpty(),
                 qPrintable(difetto(sottoMedia, attesiMedia)));
    }
};

QTEST_MAIN(TestMessaggi)
#include "test_messaggi.moc"
