#pragma once
// Stand-ins for the form templates' tests: a model whose calculation ends as
// the test says, a results form whose drawing the test gives, and an input
// form with one layer.

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "core/clsponte.h"

#include <QGroupBox>
#include <QLineEdit>
#include <functional>
#include <new>

// A model whose calculation ends as the test says; a completed one fills a
// one-cell pillar grid, so the engine holds real results.
class PonteEsito : public PonteDi<PonteEsito> {
public:
    PonteEsito() : PonteDi(5, 1) {}
    EsitoCalcolo esito = EsitoCalcolo::completato;
    bool riempi = true;
    bool lancia = false;
    int colonne = 1, righe = 1; // the pillar grid it solves
    void calcU() override {}
    void consegnaU() override {}
    EsitoCalcolo calcTemp() override {
        if (lancia) throw std::bad_alloc();
        if (esito != EsitoCalcolo::completato) {
            elFin.annulla = 1;
            return esito;
        }
        if (!riempi) return esito;
        elFin.ridimensiona(5, 1, colonne, 0, 0, 0, righe, 0, 0, 0);
        for (int j = 1; j <= colonne; ++j)
            elFin.DeltaX(j) = 0.1 * j;
        for (int i = 1; i <= righe; ++i)
            elFin.DeltaY(i) = 0.05 * i;
        for (int k = 1; k <= colonne * righe; ++k)
            elFin.lambda(k) = 0.2 * k; // every cell its own temperature
        return elFin.scriviMatP();
    }
    std::vector<relazione::RigaStrato> righeRelazione() const override {
        return {{QStringLiteral("1 - Pilastro"), QStringLiteral("Calcestruzzo"), 1, 0.1}};
    }
};

class RisProva : public FrmRisultati {
public:
    explicit RisProva(const Opzioni& o = opzioni()) : FrmRisultati(o) {}
    static Opzioni opzioni() {
        Opzioni o;
        o.caption = QStringLiteral("P");
        o.didascaliaLpar = QStringLiteral("Lunghezza");
        return o;
    }
    void aggiornaUm() override {}
    double lunghezzaModellata() const override { return 1; }
    QString lunghezzaProposta() const override {
        return proposta.isEmpty() ? FrmRisultati::lunghezzaProposta() : proposta;
    }
    QString proposta; // the length proposed, "" the designer's

protected:
    void azzeraUm() override {}
    std::shared_ptr<clsPonte> modello() const override { return nullptr; }
    Disegno disegno(const clsPonte& m, int W, int H) const override {
        if (comeDisegnare) return comeDisegnare(m, W, H);
        Disegno d;
        d.inRegione = [](int, int) { return false; };
        return d;
    }

    relazione::Sezione sezioneRelazione() const override {
        return sezioneComune(relazione::nonCalcolato);
    }

public:
    std::function<Disegno(const clsPonte&, int, int)> comeDisegnare;
};

class FrmProva : public FrmInput {
public:
    explicit FrmProva(RisProva* r, int nStrati = 1,
                      const QStringList& didascalieU = {QStringLiteral("U")})
        : FrmInput(QStringLiteral("P"), nStrati, didascalieU), ris(r) {
        strati[0].fraMat->setTitle(QStringLiteral("1 - Muratura"));
        strati[0].txtLambda->setText(QStringLiteral("1"));
        strati[0].txtSpess->setText(QStringLiteral("0,1"));
    }
    std::shared_ptr<PonteEsito> m = std::make_shared<PonteEsito>();
    RisProva* ris;
    void nuovo() override {}
    FrmRisultati* risultati() override { return ris; }

protected:
    void leggiDati() override { ++letture; }

public:
    int letture = 0;
    using FrmInput::aggiungiCasella;
    using FrmInput::aggiungiRiquadro;
    using FrmInput::limitiPerElementi;
    using FrmInput::mostraCasella;
    using FrmInput::mostraStrati;
    using FrmInput::verificaStrato;
    std::shared_ptr<clsPonte> modello() const override { return m; }
};
