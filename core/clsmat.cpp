#include "core/clsmat.h"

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
