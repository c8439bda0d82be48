#pragma once
// The layer frames of a category's variants as data: each frame's caption,
// the defaults that nuovo writes (FrmInput::preparaNuovo) and the model's
// layer that leggiDati fills. The corner and the pillar list their variants
// this way.

#include "app/frminput.h"
#include "core/clsmat.h"
#include "core/numeri.h"

#include <QGroupBox>
#include <QLineEdit>
#include <vector>

template <class Modello>
struct CasellaStrato {
    const char* didascalia;
    double lambda; // W/mK
    double spess;  // m
    clsMat Modello::*strato;
};

namespace caselleStrato {

// Copies one frame's boxes into a layer: name, conductivity, thickness.
inline void leggi(const FrmInput::Strato& s, clsMat& strato) {
    strato.nome = s.txtMat->text();
    strato.setLambda(modVeltrane::leggiNumero(s.txtLambda->text()));
    strato.setSpess(modVeltrane::leggiNumero(s.txtSpess->text()));
}

// Copies the frames from strati[primo] on into the model's layers of the list.
template <class Modello>
void leggi(const std::vector<FrmInput::Strato>& strati, std::size_t primo,
           const std::vector<CasellaStrato<Modello>>& lista, Modello& m) {
    for (std::size_t i = 0; i < lista.size(); ++i)
        leggi(strati.at(primo + i), m.*(lista[i].strato));
}

} // namespace caselleStrato
