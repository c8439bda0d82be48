#pragma once
// What the catalogue's "Avanti" needs of a category: its input form, a way
// to put a fresh model object into the category's global, and the form's
// nuovo. A category that has not registered is not built yet: "Avanti" on it
// says so and changes nothing.
//
// A category registers from its own registration function (for the corner,
// registraAngolo()), which registraCategorie() calls once at start-up.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class clsPonte;

namespace categoria {

struct Ingresso {
    // The category's single input form, created on first use. Its creation
    // and showing must not need the model: on the first "Avanti" the form
    // is shown before the model exists.
    std::function<QWidget*()> form;
    // Replaces the category's model global by a new object for the variant
    // (the floor category picks its class by variant) and returns it.
    std::function<std::shared_ptr<clsPonte>(std::int16_t variante)> creaModello;
    // The input form's nuovo, run once the new model is in its global.
    std::function<void()> nuovo;
};

void registraIngresso(int categoria, Ingresso ingresso);
// nullptr while the category has not registered.
const Ingresso* ingresso(int categoria);
// Forgets every registration (tests).
void cancellaIngressi();

// Registers every category that is built; called once at start-up.
void registraCategorie();

} // namespace categoria
