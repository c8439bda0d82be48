/*
 * Input form shared by the intermediate floor and the internal wall, driven by a Dati table. The
 * table holds the caption, the number of layer groups, the slab box, the variants' boxes and an
 * accessor that returns the current shared model. The boxes shown are the slab box followed by the
 * current variant's boxes, in the order righe gives. nuovo resets the boxes to the variant's
 * defaults and reads them back; leggiDati copies the boxes into the model and shows its U;
 * verificaStrati adds the slab, wall-total and edge-insulation checks to the base ones. The
 * variant comes from the model, clamped into the table, and is 1 when there is no model.
 */
#include "bridges/floor_internal_wall/frmsolaio.h"

#include "bridges/floor_internal_wall/clsf.h"
#include "bridges/floor_internal_wall/frmsolaioris.h"
#include "core/controlli.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

FrmSolaio::FrmSolaio(const Dati& d, FrmSolaioRis* risultati, QWidget* parent)
    : FrmInput(QString::fromUtf8(d.caption), d.nStrati, {QStringLiteral("U sezione corrente")},
               parent),
      dati(d), frmRis(risultati) {
    // at(1) needs at least two variants; the IF table has eight and the IW table six.
    scriviPredefiniti(caselleStrato::predefiniti(
        righe(dati.varianti.at(1)))); // the designer's frames: variant 2's
    // Gives the results form its link back to this input form.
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
    // For example, variant 9 on IF's eight variants is clamped to 8 and reads index 7.
    return dati.varianti.at(std::size_t(std::clamp(v, 1, int(dati.varianti.size())) - 1));
}

std::vector<FrmSolaio::Casella> FrmSolaio::righe(const Variante& v) const {
    // The slab box is always row 0, so the loops over the variant's boxes start at k = 1.
    std::vector<Casella> r{dati.solaio};
    r.insert(r.end(), v.caselle.begin(), v.caselle.end());
    return r;
}

void FrmSolaio::nuovo() {
    const std::shared_ptr<MezzoModello> m = dati.modello();
    if (!m) return;
    // The boxes are read back at once, so the model and the U shown match the new defaults.
    preparaNuovo(dati.categoria, m->tipo(), caselleStrato::predefiniti(righe(variante())));
    leggiDati();
}

void FrmSolaio::leggiDati() {
    const std::shared_ptr<MezzoModello> m = dati.modello();
    if (!m) return;
    caselleStrato::leggi(strati, 0, righe(variante()), *m);
    // calcU runs before U() is read, so the value shown comes from the boxes just read.
    m->calcU();
    mostraU(0, m->U());
}

const FrmInput::Strato* FrmSolaio::casella(clsMat MezzoModello::*strato) const {
    const std::vector<Casella> r = righe(variante());
    const std::vector<std::size_t> indici = caselleStrato::indici(r);
    // indici maps each row to its group in strati; a member that the variant lacks gives nullptr.
    for (std::size_t k = 1; k < r.size(); ++k)
        if (r[k].strato == strato) return &strati.at(indici[k]);
    return nullptr;
}

QString FrmSolaio::verificaStrati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaStrati(focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    // The slab (internal wall) and the external wall each need a thickness:
    // the total above counts them together.
    const Strato& solaio = strati.front();
    // The slab's thickness is checked on its own, before the wall total.
    rifiuto =
        controlli::spessoreElemento(leggi(solaio.txtSpess), QString::fromUtf8(dati.nomeSolaio));
    if (!rifiuto.isEmpty()) {
        *focus = solaio.txtSpess;
        return rifiuto;
    }
    const Variante& v = variante();
    const std::vector<Casella> r = righe(v);
    const std::vector<std::size_t> indici = caselleStrato::indici(r);
    std::vector<int> parete;
    for (std::size_t k = 1; k < r.size(); ++k)
        if (r[k].strato != &clsF::isoSol) parete.push_back(int(indici[k]));
    rifiuto = verificaTotale(parete, QString::fromUtf8(v.parete), focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    // Insulation in front of the slab edge takes the outer part of the outer leaf.
    const std::shared_ptr<MezzoModello> m = dati.modello();
    const Strato* esterna = casella(&MezzoModello::muroEst);
    const Strato* bordo = casella(&clsF::isoSol);
    // Only IF variants 5 and 7 lay their insulation across columns; IW has no isoSol box, so bordo
    // is null there and the check is skipped.
    if (m && m->disposizione().isoSolaio == MezzoModello::Disposizione::IsoSolaio::colonne &&
        esterna && bordo) {
        rifiuto = controlli::piuSpesso(leggi(esterna->txtSpess), leggi(bordo->txtSpess),
                                       esterna->fraMat->title().trimmed(),
                                       bordo->fraMat->title().trimmed());
        // The outer leaf gets the focus, since it must be thicker than the edge insulation.
        if (!rifiuto.isEmpty()) *focus = esterna->txtSpess;
    }
    return rifiuto;
}

namespace {
using M = MezzoModello;
using Casella = FrmSolaio::Casella;

// Boxes shared by several variants of both categories.
constexpr Casella muratura{"2 - Muratura", 0.8, 0.2, &M::muroInt};
// Differs from muratura only in its member: variant 1's single leaf is the inner one, variant 3's
// the outer one.
constexpr Casella muraturaEsterna{"2 - Muratura", 0.8, 0.2, &M::muroEst};
constexpr Casella interna{"2 - Muratura interna", 0.8, 0.1, &M::muroInt};
constexpr Casella isolante{"3 - Isolante", 0.04, 0.1, &M::isolante};
constexpr Casella isolanteParete{"3 - Isolante parete", 0.04, 0.1, &M::isolante};
constexpr Casella esterna{"4 - Muratura esterna", 0.8, 0.1, &M::muroEst};
// A light structure is held in the isolante member.
constexpr Casella leggera{"2 - Struttura leggera", 0.12, 0.3, &M::isolante};
} // namespace

// The group count 5 is the most rows any IF variant has: the slab plus four rows in variants 5 and
// 6.
frmF::frmF(FrmSolaioRis* risultati, QWidget* parent)
    : FrmSolaio({"IF",
                 categoria::IF,
                 5,
                 {"1 - Solaio", 1.4, 0.2, &M::solaio, 0, 0.5},
                 "del solaio",
                 {
                     {{muratura, isolante}, "della parete"},
                     {{interna, isolante, esterna}, "della parete"},
                     {{muraturaEsterna, isolante}, "della parete"},
                     {{leggera}, "della parete"},
                     {{interna,
                       isolanteParete,
                       esterna,
                       {"5 - Isolante solaio", 0.04, 0.05, &clsF::isoSol}},
                      "della parete"},
                     {{interna,
                       isolanteParete,
                       esterna,
                       {"5 - Isolante solaio", 0.04, 0.05, &clsF::isoSol}},
                      "della parete"},
                     {{muraturaEsterna,
                       isolanteParete,
                       {"4 - Isolante solaio", 0.04, 0.05, &clsF::isoSol, 4}},
                      "della parete"},
                     {{muraturaEsterna,
                       isolanteParete,
                       {"4 - Isolante solaio", 0.04, 0.05, &clsF::isoSol, 4}},
                      "della parete"},
                 },
                 [] { return std::shared_ptr<MezzoModello>(modVeltrane::ponteF); }},
                risultati, parent) {}

// The group count 4 covers the slab plus the three rows of variants 2 and 5; each access to the
// model reads the global ponteIW again.
frmIW::frmIW(FrmSolaioRis* risultati, QWidget* parent)
    : FrmSolaio({"IW",
                 categoria::IW,
                 4,
                 {"1 - Parete interna", 0.8, 0.2, &M::solaio, 0, 0.5},
                 "della parete interna",
                 {
                     {{muratura, isolante}, "della parete esterna"},
                     {{interna, isolante, esterna}, "della parete esterna"},
                     {{muraturaEsterna, isolante}, "della parete esterna"},
                     {{leggera}, "della parete esterna"},
                     {{interna, isolanteParete, esterna}, "della parete esterna"},
                     // The external element is a slab.
                     {{{"2 - Solaio", 1.4, 0.2, &M::muroInt},
                       {"3 - Isolante solaio", 0.04, 0.1, &M::isolante}},
                      "del solaio"},
                 },
                 [] { return std::shared_ptr<MezzoModello>(modVeltrane::ponteIW); }},
                risultati, parent) {}
