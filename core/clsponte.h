#pragma once
// What every junction model shares: its own engine, its category and variant
// (fixed when it is created), and the calculation that turns its layers into
// the engine's grid and solves it. The forms, the navigation strip, "Salva"
// and the report reach a model through this interface and ask it, never the
// catalogue's globals, which change while the model lives on.

#include "bridges/elencocategorie.h"
#include "engine/clsef.h"
#include "report/relazione.h"

#include <cstdint>
#include <memory>

class clsPonte {
public:
    clsPonte(int categoria, int variante) : categoria_(categoria), variante_(variante) {}
    virtual ~clsPonte() = default;

    clsEF elFin; // the engine of this model's calculations

    int categoria() const { return categoria_; } // 0..7, as categoriaPonte
    int variante() const { return variante_; }   // 1..18
    std::int16_t tipo() const { return std::int16_t(variante_); }

    // Recomputes the section U values from the layers.
    virtual void calcU() = 0;
    // Copies the section U values into elFin before a calculation: the ones
    // its Psi subtract, with the surface resistances the model carries.
    virtual void consegnaU() = 0;
    // Builds the grid in elFin, assembles and solves it. Throws
    // ErroreDimensioni (nothing changed) when the grid cannot be made.
    virtual EsitoCalcolo calcTemp() = 0;
    // A copy of the model with its engine: the results form keeps the copy
    // of a completed calculation, so later edits of the layers cannot reach it.
    virtual std::shared_ptr<clsPonte> copia() const = 0;

    // The element of the zone's limit table (clsClima::Ulim: 0 walls, 1
    // roofs) that its section U and its mean U are judged against, on the
    // forms and in the report alike.
    virtual int elementoLimiti() const { return 0; }

    // The layer rows of the report, in the category's order for the variant:
    // label, the layer's material name, conductivity and thickness as typed
    // on the input form (on a results form's frozen copy, as they were at
    // "Calcola"). Example: clsC::righeRelazione.
    virtual std::vector<relazione::RigaStrato> righeRelazione() const = 0;

protected:
    clsPonte(const clsPonte&) = default;
    clsPonte& operator=(const clsPonte&) = delete;

private:
    int categoria_;
    int variante_;
};

// Base of a category's model class: the copy comes with the type. Base is
// clsPonte or a base that two categories, or two models of one category,
// share (itself a clsPonte).
template <class Modello, class Base = clsPonte> class PonteDi : public Base {
public:
    using Base::Base;
    std::shared_ptr<clsPonte> copia() const override {
        return std::make_shared<Modello>(static_cast<const Modello&>(*this));
    }
};
