#pragma once
// A category's single input form and results form, created on first use and
// made children of the main window. The main window owns and deletes them
// when it closes: a later use (another main window, in tests) makes new ones
// instead of using freed ones.

#include "app/frminput.h"

#include <QPointer>

template <class Dati, class Risultati>
class FormsCategoria {
public:
    explicit FormsCategoria(int categoria) : cat(categoria) {}

    Dati* dati() {
        crea();
        return dati_;
    }
    Risultati* risultati() {
        crea();
        return risultati_;
    }

private:
    void crea() {
        if (dati_ && risultati_)
            return;
        risultati_ = new Risultati;
        dati_ = new Dati(risultati_);
        collegaForms(cat, dati_, risultati_);
    }

    int cat;
    QPointer<Dati> dati_;
    QPointer<Risultati> risultati_;
};
