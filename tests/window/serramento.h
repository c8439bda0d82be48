#pragma once
// A window-frame model with the layers the input form gives a variant by
// default (frame 0,06 m at 0,1 W/mK; a 0,30 m wall), for the model, engine
// and drawing tests.

#include "bridges/window/clsw.h"

namespace provaSerramento {

inline void strato(clsMat& m, double lambda, double spess) {
    m.setLambda(lambda);
    m.setSpess(spess);
}

// Variant v as the input form fills it by default; the frame's thickness as given.
inline clsW modello(int v, double telaio = 0.06) {
    clsW w(v);
    strato(w.telaio, 0.1, telaio);
    switch (clsW::parete(v)) {
    case clsW::Parete::isolataFuori:
        strato(w.muroInt, 0.8, 0.2);
        strato(w.isolante, 0.04, 0.1);
        break;
    case clsW::Parete::divisa: // si, se 0,1 m; l 0,2 m
        strato(w.muroInt, 0.8, 0.1);
        strato(w.muroEst, 0.8, 0.1);
        strato(w.isolante, 0.04, 0.1);
        w.isolante.alt = 0.2;
        break;
    case clsW::Parete::isolataDentro:
        strato(w.muroEst, 0.8, 0.2);
        strato(w.isolante, 0.04, 0.1);
        break;
    case clsW::Parete::leggera:
        strato(w.isolante, 0.12, 0.3);
        break;
    case clsW::Parete::cassaVuota:
        strato(w.muroInt, 0.8, 0.1);
        strato(w.isolante, 0.04, 0.1);
        strato(w.muroEst, 0.8, 0.1);
        break;
    }
    w.calcU();
    return w;
}

// The model ready to solve: temperatures and both U values in its engine.
inline clsW pronto(int v, double Ti = 20, double Te = -5, double telaio = 0.06) {
    clsW w = modello(v, telaio);
    w.elFin.setTi(Ti);
    w.elFin.setTe(Te);
    w.consegnaU();
    return w;
}

} // namespace provaSerramento
