#include "bridges/floor_internal_wall/frmsolaio.h"

#include "bridges/floor_internal_wall/clsf.h"
#include "bridges/floor_internal_wall/frmsolaioris.h"
#include "core/controlli.h"
#include "core/clsclima.h"
#include "core/disegnoponti.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

FrmSolaio::FrmSolaio(const Dati& d, FrmSolaioRis* risultati, QWidget* parent)
    : FrmInput(QString::fromUtf8(d.caption), d.nStrati, {QStringLiteral("U sezione corrente")}, parent),
      dati(d), frmRis(risultati) {
    scriviCaselle(dati.varianti.at(1)); // the designer's frames: those of variant 2
    frmRis->setFormDati(this);
}

FrmRisultati* FrmSolaio::risultati() {
    return frmRis;
}

std::shared_ptr<clsPonte> FrmSolaio::modello() const {
    return dati.modello();
}

const FrmSolaio::Variante& FrmSolaio::variante() const {
    const std::shared_ptr<MezzoModello> m = dati.modello();
    const int v = m ? m->variante() : 1;
    return dati.varianti.at(std::size_t(std::clamp(v, 1, int(dati.varianti.size())) - 1));
}

int FrmSolaio::elementoLimiti() const {
    return variante().elementoLimiti;
}

void FrmSolaio::scriviCaselle(const Variante& v) {
    std::vector<std::pair<int, QString>> cornici{{0, QString::fromUtf8(dati.solaio.didascalia)}};
    for (const Casella& c : v.caselle)
        cornici.emplace_back(c.indice, QString::fromUtf8(c.didascalia));
    mostraStrati(cornici);
    std::vector<Casella> tutte{dati.solaio};
    tutte.insert(tutte.end(), v.caselle.begin(), v.caselle.end());
    for (const Casella& c : tutte) {
        scriviNumero(strati.at(std::size_t(c.indice)).txtLambda, c.lambda);
        scriviNumero(strati.at(std::size_t(c.indice)).txtSpess, c.spess);
    }
}

void FrmSolaio::nuovo() {
    const std::shared_ptr<MezzoModello> m = dati.modello();
    if (!m)
        return;
    cmdAvanti->hide();
    for (const Strato& s : strati)
        s.txtMat->clear();
    picPonte->setPixmap(QPixmap::fromImage(disegnoPonti::imlPonti(dati.categoria).immagine(m->tipo())));
    scriviCaselle(variante());
    aggiornaLimiti(); // IW 6 compares with the roofs' limits
    leggiDati();
    if (modVeltrane::clima)
        scriviNumero(txtTe, modVeltrane::clima->Tmin);
}

void FrmSolaio::leggiDati() {
    const std::shared_ptr<MezzoModello> m = dati.modello();
    if (!m)
        return;
    const auto leggiStrato = [this, &m](const Casella& c, double fattore) {
        const Strato& s = strati.at(std::size_t(c.indice));
        clsMat& strato = (*m).*(c.strato);
        strato.nome = s.txtMat->text();
        strato.setLambda(leggi(s.txtLambda));
        strato.setSpess(leggi(s.txtSpess) * fattore);
    };
    // The model is half the slab (or internal wall) about its mid-plane.
    leggiStrato(dati.solaio, 0.5);
    for (const Casella& c : variante().caselle)
        leggiStrato(c, 1.0);
    m->calcU();
    mostraU(0, m->U(), elementoLimiti());
}

const FrmInput::Strato* FrmSolaio::casella(clsMat MezzoModello::*strato) const {
    for (const Casella& c : variante().caselle)
        if (c.strato == strato)
            return &strati.at(std::size_t(c.indice));
    return nullptr;
}

QString FrmSolaio::verificaDati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaDati(focus);
    if (!rifiuto.isEmpty())
        return rifiuto;
    // The slab (internal wall) and the external wall each need a thickness:
    // the total above counts them together.
    const Strato& solaio = strati.front();
    rifiuto = controlli::spessoreElemento(leggi(solaio.txtSpess), QString::fromUtf8(dati.nomeSolaio));
    if (!rifiuto.isEmpty()) {
        *focus = solaio.txtSpess;
        return rifiuto;
    }
    const Variante& v = variante();
    std::vector<int> parete;
    for (const Casella& c : v.caselle)
        if (c.strato != &clsF::isoSol)
            parete.push_back(c.indice);
    rifiuto = verificaTotale(parete, QString::fromUtf8(v.parete), focus);
    if (!rifiuto.isEmpty())
        return rifiuto;
    // Insulation in front of the slab edge takes the outer part of the outer leaf.
    const std::shared_ptr<MezzoModello> m = dati.modello();
    const Strato* esterna = casella(&MezzoModello::muroEst);
    const Strato* bordo = casella(&clsF::isoSol);
    if (m && m->disposizione().isoSolaio == MezzoModello::Disposizione::IsoSolaio::colonne && esterna && bordo) {
        rifiuto = controlli::piuSpesso(leggi(esterna->txtSpess), leggi(bordo->txtSpess),
                                       esterna->fraMat->title().trimmed(), bordo->fraMat->title().trimmed());
        if (!rifiuto.isEmpty())
            *focus = esterna->txtSpess;
    }
    return rifiuto;
}

namespace {
using M = MezzoModello;
using Casella = FrmSolaio::Casella;

// Boxes shared by several variants of both categories.
constexpr Casella muratura{1, "2 - Muratura", 0.8, 0.2, &M::muroInt};
constexpr Casella muraturaEsterna{1, "2 - Muratura", 0.8, 0.2, &M::muroEst};
constexpr Casella interna{1, "2 - Muratura interna", 0.8, 0.1, &M::muroInt};
constexpr Casella isolante{2, "3 - Isolante", 0.04, 0.1, &M::isolante};
constexpr Casella isolanteParete{2, "3 - Isolante parete", 0.04, 0.1, &M::isolante};
constexpr Casella esterna{3, "4 - Muratura esterna", 0.8, 0.1, &M::muroEst};
constexpr Casella leggera{1, "2 - Struttura leggera", 0.12, 0.3, &M::isolante};
} // namespace

frmF::frmF(FrmSolaioRis* risultati, QWidget* parent)
    : FrmSolaio(
          {"IF",
           categoria::IF,
           5,
           {0, "1 - Solaio", 1.4, 0.2, &M::solaio},
           "del solaio",
           {
               {{muratura, isolante}, "della parete"},
               {{interna, isolante, esterna}, "della parete"},
               {{muraturaEsterna, isolante}, "della parete"},
               {{leggera}, "della parete"},
               {{interna, isolanteParete, esterna, {4, "5 - Isolante solaio", 0.04, 0.05, &clsF::isoSol}},
                "della parete"},
               {{interna, isolanteParete, esterna, {4, "5 - Isolante solaio", 0.04, 0.05, &clsF::isoSol}},
                "della parete"},
               {{muraturaEsterna, isolanteParete, {4, "4 - Isolante solaio", 0.04, 0.05, &clsF::isoSol}},
                "della parete"},
               {{muraturaEsterna, isolanteParete, {4, "4 - Isolante solaio", 0.04, 0.05, &clsF::isoSol}},
                "della parete"},
           },
           [] { return std::shared_ptr<MezzoModello>(modVeltrane::ponteF); }},
          risultati, parent) {}

frmIW::frmIW(FrmSolaioRis* risultati, QWidget* parent)
    : FrmSolaio({"IW",
                 categoria::IW,
                 4,
                 {0, "1 - Parete interna", 0.8, 0.2, &M::solaio},
                 "della parete interna",
                 {
                     {{muratura, isolante}, "della parete esterna"},
                     {{interna, isolante, esterna}, "della parete esterna"},
                     {{muraturaEsterna, isolante}, "della parete esterna"},
                     {{leggera}, "della parete esterna"},
                     {{interna, isolanteParete, esterna}, "della parete esterna"},
                     // The external element is a slab: its U is judged against the roofs' limits.
                     {{{1, "2 - Solaio", 1.4, 0.2, &M::muroInt}, {2, "3 - Isolante solaio", 0.04, 0.1, &M::isolante}},
                      "del solaio",
                      1},
                 },
                 [] { return std::shared_ptr<MezzoModello>(modVeltrane::ponteIW); }},
                risultati, parent) {}
