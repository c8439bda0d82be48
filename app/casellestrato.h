#pragma once
// The layer frames of a category's variants as data: each frame's caption,
// the defaults that nuovo writes (FrmInput::preparaNuovo) and the model's
// layer that leggiDati fills. Every category's input form lists its variants
// this way; a frame out of order or a half model's slab is data of the row.

#include "app/frminput.h"
#include "core/clsmat.h"
#include "core/numeri.h"

#include <QGroupBox>
#include <QLineEdit>
#include <vector>

template <class Modello> struct CasellaStrato {
    const char* didascalia;
    double lambda; // W/mK
    double spess;  // m
    clsMat Modello::*strato;
    int indice = -1;  // the frame; -1: the one after the previous row's
    double quota = 1; // the share of the box's thickness the layer takes (a half model's slab: 0,5;
                      // 0: a layer whose thickness is another's, its box hidden and unread)
};

namespace caselleStrato {

// Copies one frame's boxes into a layer: name, conductivity, thickness (its share).
inline void leggi(const FrmInput::Strato& s, clsMat& strato, double quota = 1) {
    strato.nome = s.txtMat->text();
    strato.setLambda(modVeltrane::leggiNumero(s.txtLambda->text()));
    strato.setSpess(quota > 0 ? modVeltrane::leggiNumero(s.txtSpess->text()) * quota : 0);
}

// The frame of each row of the list, the first without an index being `primo`.
template <class Modello>
std::vector<std::size_t> indici(const std::vector<CasellaStrato<Modello>>& lista,
                                std::size_t primo = 0) {
    std::vector<std::size_t> i;
    std::size_t prossimo = primo;
    for (const CasellaStrato<Modello>& c : lista) {
        i.push_back(c.indice >= 0 ? std::size_t(c.indice) : prossimo);
        prossimo = i.back() + 1;
    }
    return i;
}

// What nuovo writes into the list's frames (FrmInput::preparaNuovo).
template <class Modello>
std::vector<FrmInput::Predefinito> predefiniti(const std::vector<CasellaStrato<Modello>>& lista,
                                               std::size_t primo = 0) {
    const std::vector<std::size_t> i = indici(lista, primo);
    std::vector<FrmInput::Predefinito> p;
    for (std::size_t k = 0; k < lista.size(); ++k)
        p.push_back(
            {QString::fromUtf8(lista[k].didascalia), lista[k].lambda, lista[k].spess, int(i[k])});
    return p;
}

// Copies the list's frames, the first without an index being strati[primo], into the model's
// layers.
template <class Modello>
void leggi(const std::vector<FrmInput::Strato>& strati, std::size_t primo,
           const std::vector<CasellaStrato<Modello>>& lista, Modello& m) {
    const std::vector<std::size_t> i = indici(lista, primo);
    for (std::size_t k = 0; k < lista.size(); ++k)
        leggi(strati.at(i[k]), m.*(lista[k].strato), lista[k].quota);
}

} // namespace caselleStrato
