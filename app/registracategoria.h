#pragma once
// The registration of a category with one model class, one input form and
// one results form: the pair of forms (FormsCategoria) and the catalogue's
// entry that puts a new model into the category's global. (The floor
// category, whose class depends on the variant, writes its own entry.)

#include "app/formscategoria.h"
#include "app/ingressi.h"
#include "core/clsponte.h"

#include <memory>

namespace categorie {

// The category's pair of forms; the input form is made on its results form.
template <class Dati, class Risultati>
FormsCategoria<Dati, Risultati>& formsCategoria(int categoria) {
    static FormsCategoria<Dati, Risultati> f(categoria);
    return f;
}

// Registers the category whose models Modello(variante) live in `globale`.
template <class Modello, class Dati, class Risultati>
void registraModello(int categoria, std::shared_ptr<Modello>& globale) {
    const auto forms = [categoria]() -> FormsCategoria<Dati, Risultati>& {
        return formsCategoria<Dati, Risultati>(categoria);
    };
    Ingresso ingresso;
    ingresso.form = [forms] { return static_cast<QWidget*>(forms().dati()); };
    ingresso.creaModello = [forms, &globale](std::int16_t variante) {
        auto m = std::make_shared<Modello>(variante);
        // The humidity shown on the results form is the new model's.
        m->elFin.setUR(forms().risultati()->umidita());
        globale = m;
        return std::shared_ptr<clsPonte>(std::move(m));
    };
    ingresso.nuovo = [forms] { forms().dati()->nuovo(); };
    registraIngresso(categoria, std::move(ingresso));
}

} // namespace categorie
