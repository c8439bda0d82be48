#pragma once
// A category's single input form and results form (the floor category: one
// results form for each kind of floor), created on first use and made
// children of the main window. The main window owns and deletes them when it
// closes: a later use (another main window, in tests) makes new ones instead
// of using freed ones. The input form is made with its results forms, in order.

#include "app/frminput.h"

#include <QPointer>
#include <tuple>

template <class Dati, class... Risultati> class FormsCategoria {
public:
    explicit FormsCategoria(int categoria) : cat(categoria) {}

    Dati* dati() {
        crea();
        return dati_;
    }
    // The results form of type R.
    template <class R> R* risultati() {
        crea();
        return std::get<QPointer<R>>(risultati_);
    }
    // The results form, in a category that has one.
    auto* risultati() requires(sizeof...(Risultati) == 1) { return risultati<Risultati...>(); }

private:
    void crea() {
        if (dati_ && (std::get<QPointer<Risultati>>(risultati_) && ...)) return;
        risultati_ = std::tuple<QPointer<Risultati>...>(new Risultati...);
        dati_ = std::apply([](auto&... r) { return new Dati(r.data()...); }, risultati_);
        collegaForms(cat, dati_,
                     std::apply([](auto&... r) { return std::vector<FrmRisultati*>{r.data()...}; },
                                risultati_));
    }

    int cat;
    QPointer<Dati> dati_;
    std::tuple<QPointer<Risultati>...> risultati_;
};
