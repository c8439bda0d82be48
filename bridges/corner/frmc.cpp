#include "bridges/corner/frmc.h"

#include "app/casellestrato.h"
#include "bridges/corner/clsc.h"
#include "bridges/corner/frmcris.h"
#include "bridges/elencocategorie.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {
using Casella = CasellaStrato<clsC>;

// Frames by variant (variants 5-8 as 1-4 with the room on the other side).
const std::vector<Casella>& caselle(int tipo) {
    static const std::array<std::vector<Casella>, 5> tabella{{
        {{"1 - Muratura", 0.8, 0.2, &clsC::muroInt}, {"2 - Isolante", 0.04, 0.1, &clsC::isolante}},
        {{"1 - Muratura interna", 0.8, 0.1, &clsC::muroInt},
         {"2 - Isolante", 0.04, 0.1, &clsC::isolante},
         {"3 - Muratura esterna", 0.8, 0.1, &clsC::muroEst}},
        {{"1 - Muratura", 0.8, 0.2, &clsC::muroEst}, {"2 - Isolante", 0.04, 0.1, &clsC::isolante}},
        {{"1 - Struttura leggera", 0.12, 0.3, &clsC::isolante}},
        // The cavity wall with the room on the outer perimeter: the leaf on the
        // re-entrant side faces outdoors.
        {{"1 - Muratura esterna", 0.8, 0.1, &clsC::muroInt},
         {"2 - Isolante", 0.04, 0.1, &clsC::isolante},
         {"3 - Muratura interna", 0.8, 0.1, &clsC::muroEst}},
    }};
    // Variant 5 maps as 3, 6 as 2 under its own captions, 7 as 1; with the room
    // on the other side, the masonry of box 0 faces the room in variants 1 and 5
    // and the outside in 3 and 7.
    static const std::array<int, 8> riga{0, 1, 2, 3, 2, 4, 0, 3};
    return tabella[std::size_t(riga[std::size_t(std::clamp(tipo, 1, 8) - 1)])];
}
} // namespace

frmC::frmC(frmCris* risultati, QWidget* parent)
    : FrmInput(QStringLiteral("C"), 3, {QStringLiteral("U sezione corrente")}, parent),
      frmRis(risultati) {
    const char* iniziali[3][3] = {{"1 - Muratura interna", "1.4", "0.15"},
                                  {"2 - Isolante", "0.8", "0.1"},
                                  {"3 - Muratura esterna ", "0.04", "0.1"}};
    for (std::size_t i = 0; i < strati.size(); ++i) {
        strati[i].fraMat->setTitle(QString::fromUtf8(iniziali[i][0]));
        strati[i].txtLambda->setText(QString::fromUtf8(iniziali[i][1]));
        strati[i].txtSpess->setText(QString::fromUtf8(iniziali[i][2]));
    }
    frmRis->setFormDati(this);
}

FrmRisultati* frmC::risultati() {
    return frmRis;
}

std::shared_ptr<clsPonte> frmC::modello() const {
    return modVeltrane::ponteC;
}

void frmC::nuovo() {
    const std::shared_ptr<clsC> m = modVeltrane::ponteC;
    if (!m) return;
    preparaNuovo(categoria::C, m->tipo(), caselleStrato::predefiniti(caselle(m->tipo())));
    leggiDati();
}

void frmC::leggiDati() {
    const std::shared_ptr<clsC> m = modVeltrane::ponteC;
    if (!m) return;
    caselleStrato::leggi(strati, 0, caselle(m->tipo()), *m);
    m->calcU();
    mostraU(0, m->U());
}
