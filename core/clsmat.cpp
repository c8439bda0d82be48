/*
 * Keeps a layer's conductivity in step with its thickness when the layer is given as a resistance.
 * It also provides the section sums and the cell divisions that the junction models share.
 */
#include "core/clsmat.h"

#include "core/numeri.h"

// A positive resistance sets lambda to thickness over resistance, so 0.2 m with 0.5 m²K/W gives
// 0.4 W/mK. A zero or negative resistance leaves lambda as it was.
void clsMat::setRes(double r) {
    res_ = r;
    if (res_ > 0) lambda_ = spess_ / res_;
}

void clsMat::setSpess(double s) {
    spess_ = s;
    if (res_ > 0) lambda_ = spess_ / res_;
}

void clsMat::caricaDaCatalogo(const QString& nomeMat, double lambda, double spessore, double r) {
    setRes(0); // the previous material's resistance must not act on the new thickness
    descr = nomeMat;
    setLambda(lambda);
    setSpess(spessore);
    setRes(r);
}

namespace strati {

double trasmittanza(std::initializer_list<const clsMat*> sezione, double Rint, double Rext) {
    double R = Rint + Rext; // m²K/W
    for (const clsMat* m : sezione)
        if (m->lambda() > 0) R += m->spess() / m->lambda();
    return R > 0 ? 1 / R : 0;
}

double spessore(std::initializer_list<const clsMat*> sezione) {
    double s = 0;
    for (const clsMat* m : sezione)
        s += m->spess();
    return s;
}

double misuraGraduata(int k, int n, double lunghezza, double rapporto) {
    // Sizes grow linearly from d0 to rapporto·d0 and add up to the length.
    if (n <= 1) return lunghezza;
    // The sizes rise linearly from d0 to rapporto·d0, so they average (1 + rapporto)/2·d0. For
    // example, n = 20, rapporto 5 and 1 m give d0 = 1/60 m, and size 19 is 5/60 m.
    const double d0 = lunghezza / (n * (rapporto - 1) / 2 + n);
    return d0 + k * (rapporto - 1) * d0 / (n - 1);
}

void celleParete(clsMat& muroEst, clsMat& isolante, clsMat& muroInt, double totale, int nDiv,
                 std::int16_t clsMat::*conteggio, double clsMat::*misura) {
    for (clsMat* m : {&muroEst, &isolante, &muroInt})
        m->*conteggio = 0;
    for (clsMat* m : {&muroInt, &muroEst}) {
        if (m->spess() > 0 && totale > 0) { // the forms refuse a wall without thickness
            const int n = modVeltrane::interoPari(nDiv * m->spess() / totale);
            m->*conteggio = std::int16_t(n < 1 ? 1 : n);
            m->*misura = m->spess() / (m->*conteggio);
        }
    }
    if (isolante.spess() > 0) {
        // The insulation gets whatever cells the two leaves leave of nDiv, and still one cell if
        // they took them all.
        const int n = nDiv - muroEst.*conteggio - muroInt.*conteggio;
        isolante.*conteggio = std::int16_t(n < 1 ? 1 : n);
        isolante.*misura = isolante.spess() / (isolante.*conteggio);
    }
}

} // namespace strati
