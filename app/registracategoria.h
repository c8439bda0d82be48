#pragma once
// The registration of a category: its forms (FormsCategoria) and the
// catalogue's entry that puts a new model into the category's global, made
// as Modello(variante) or, where the class depends on the variant, by the
// category's own maker.

#include "app/formscategoria.h"
#include "app/frmrisultati.h"
#include "app/ingressi.h"
#include "core/clsponte.h"

#include <memory>

namespace categoria {

// The category's input form and its results forms (the floor: one for each
// kind); the input form is made on its results forms.
template <class Dati, class... Risultati>
FormsCategoria<Dati, Risultati...>& formsCategoria(int categoria) {
    static FormsCategoria<Dati, Risultati...> f(categoria);
    return f;
}

// Registers the category whose models crea(variante) makes and `globale`
// holds: a category whose model's class depends on the variant gives its own
// maker, returning the common base Modello.
template <class Modello, class Dati, class... Risultati, class Crea>
void registraModello(int categoria, std::shared_ptr<Modello>& globale, Crea crea) {
    const auto forms = [categoria]() -> FormsCategoria<Dati, Risultati...>& {
        return formsCategoria<Dati, Risultati...>(categoria);
    };
    Ingresso ingresso;
    ingresso.form = [forms] { return static_cast<QWidget*>(forms().dati()); };
    ingresso.creaModello = [forms, &globale, crea](std::int16_t variante) {
        std::shared_ptr<Modello> m = crea(variante);
        globale = m;
        // The humidity shown on the new model's results form (the input form
        // picks it by the model in `globale`) is the model's.
        m->elFin.setUR(forms().dati()->risultati()->umidita());
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [forms] { forms().dati()->nuovo(); };
    registraIngresso(categoria, std::move(ingresso));
}

// Registers the category whose models Modello(variante) live in `globale`.
template <class Modello, class Dati, class... Risultati>
void registraModello(int categoria, std::shared_ptr<Modello>& globale) {
    registraModello<Modello, Dati, Risultati...>(categoria, globale, [](std::int16_t variante) {
        return std::make_shared<Modello>(variante);
    });
}

} // namespace categoria
