// The Calcola protocol of the input-form template with a stand-in model:
// how a calculation that does not complete leaves the form.

#include "app/avvisi.h"
#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "core/clsponte.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace modVeltrane;

namespace {

// A model whose calculation ends as the test says; a completed one fills a
// one-cell pillar grid, so the engine holds real results.
class PonteEsito : public PonteDi<PonteEsito> {
public:
    PonteEsito() : PonteDi(5, 1) {}
    EsitoCalcolo esito = EsitoCalcolo::completato;
    bool riempi = true;
    bool lancia = false;
    void calcU() override {}
    EsitoCalcolo calcTemp() override {
        if (lancia)
            throw std::bad_alloc();
        if (esito != EsitoCalcolo::completato) {
            elFin.annulla = 1;
            return esito;
        }
        if (!riempi)
            return esito;
        elFin.ridimensiona(5, 1, 1, 0, 0, 0, 1, 0, 0, 0);
        elFin.DeltaX(1) = elFin.DeltaY(1) = 0.1;
        elFin.lambda(1) = 1;
        return elFin.scriviMatP();
    }
    std::vector<relazione::RigaStrato> righeRelazione() const override {
        return {{QStringLiteral("1 - Pilastro"), QStringLiteral("Calcestruzzo"), 1, 0.1}};
    }
};

class RisProva : public FrmRisultati {
public:
    RisProva() : FrmRisultati(opzioni()) {}
    static Opzioni opzioni() {
        Opzioni o;
        o.caption = QStringLiteral("P");
        o.didascaliaLpar = QStringLiteral("Lunghezza");
        return o;
    }
    void aggiornaUm() override {}

protected:
    void azzeraUm() override {}
    std::shared_ptr<clsPonte> modello() const override { return nullptr; }
    Disegno disegno(const clsPonte&, int, int) const override {
        Disegno d;
        d.inRegione = [](int, int) { return false; };
        return d;
    }
    relazione::Sezione sezioneRelazione() const override { return sezioneComune(relazione::nonCalcolato); }
};

class FrmProva : public FrmInput {
public:
    explicit FrmProva(RisProva* r) : FrmInput(QStringLiteral("P"), 1, {QStringLiteral("U")}), ris(r) {
        strati[0].fraMat->setTitle(QStringLiteral("1 - Muratura"));
        strati[0].txtLambda->setText(QStringLiteral("1"));
        strati[0].txtSpess->setText(QStringLiteral("0,1"));
    }
    std::shared_ptr<PonteEsito> m = std::make_shared<PonteEsito>();
    RisProva* ris;
    void nuovo() override {}
    FrmRisultati* risultati() override { return ris; }

protected:
    void leggiDati() override {}
    std::shared_ptr<clsPonte> modello() const override { return m; }
    void consegnaU(clsPonte&) override {}
};

} // namespace

class TestFrmInput : public QObject {
    Q_OBJECT
    QStringList avvisi;

private slots:
    void initTestCase() {
        impostaGestoreAvvisi([this](const QString& t, TipoAvviso) { avvisi << t; });
    }

    void runsThatDoNotCompleteHideAvanti_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("messaggio"); // empty: none
        QTest::newRow("cancelled") << 0 << "";
        QTest::newRow("no solution") << 1 << "Il sistema non può essere risolto";
        QTest::newRow("geometry refused") << 2 << "La geometria";
        QTest::newRow("engine left empty") << 3 << "La geometria";
        QTest::newRow("failure inside the model") << 4 << "Il sistema non può essere risolto";
    }
    void runsThatDoNotCompleteHideAvanti() {
        QFETCH(int, caso);
        QFETCH(QString, messaggio);
        RisProva ris;
        FrmProva f(&ris);
        f.show();
        f.cmdCalc->click(); // a completed run first: "Avanti" shows
        QVERIFY(f.cmdAvanti->isVisibleTo(&f));
        QVERIFY(ris.mostrato() && ris.mostrato() != f.m); // the results form's own copy
        f.show();
        avvisi.clear();
        const EsitoCalcolo esiti[] = {EsitoCalcolo::annullato, EsitoCalcolo::nonRisolvibile,
                                      EsitoCalcolo::geometriaNonValida};
        if (caso < 3)
            f.m->esito = esiti[caso];
        f.m->riempi = caso != 3;
        if (caso == 3)
            f.m->elFin.ridimensiona(5, 1, 1, 0, 0, 0, 1, 0, 0, 0); // sized, never solved
        f.m->lancia = caso == 4;
        f.cmdCalc->click();
        QVERIFY(f.isVisible());
        QVERIFY(!f.cmdAvanti->isVisibleTo(&f));
        QVERIFY(f.cmdCalc->isVisibleTo(&f));
        QVERIFY(!f.strati[0].txtSpess->isReadOnly());
        if (messaggio.isEmpty()) {
            QVERIFY(avvisi.isEmpty());
        } else {
            QCOMPARE(avvisi.size(), 1);
            QVERIFY2(avvisi[0].startsWith(messaggio), qPrintable(avvisi[0]));
        }
    }
};

QTEST_MAIN(TestFrmInput)
#include "test_frminput.moc"
