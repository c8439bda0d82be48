#pragma once
// Input form of the intermediate floor (frmF) and of the internal wall
// (frmIW): one design with two sets of data. Box 0 holds the slab (the
// internal wall) at its whole thickness, the model half of it; the other
// boxes hold the external wall's layers, and in IF 5-8 the slab insulation,
// in frames chosen by variant.

#include "app/casellestrato.h"
#include "app/frminput.h"

#include "bridges/floor_internal_wall/mezzomodello.h"

#include <functional>
#include <vector>

class FrmSolaioRis;

class FrmSolaio : public FrmInput {
    Q_OBJECT
public:
    // One layer box of a variant: its frame, caption, defaults and the model's layer.
    using Casella = CasellaStrato<MezzoModello>;
    struct Variante {
        std::vector<Casella> caselle; // boxes 1 onward (a frame skipped: the row's indice)
        const char* parete;           // the external element in a refusal ("della parete")
    };
    struct Dati {
        const char* caption; // "IF", "IW"
        int categoria;
        int nStrati;                    // frames fraMat(0 … nStrati − 1)
        Casella solaio;                 // box 0: the whole thickness, the model half of it
        const char* nomeSolaio;         // box 0's element in a refusal ("del solaio")
        std::vector<Variante> varianti; // by variant, from 1
        std::function<std::shared_ptr<MezzoModello>()> modello; // the category's global
    };

    FrmSolaio(const Dati& dati, FrmSolaioRis* risultati, QWidget* parent = nullptr);

    void nuovo() override;
    FrmRisultati* risultati() override;

protected:
    void leggiDati() override;
    std::shared_ptr<clsPonte> modello() const override;
    QString verificaStrati(QWidget** focus) const override;

private:
    // The variant's row of the table (variant 1 for a form without a model).
    const Variante& variante() const;
    // A variant's rows from box 0 on: the slab (the internal wall), then its own.
    std::vector<Casella> righe(const Variante& v) const;
    // The box of the layer, or nullptr when the variant has none.
    const Strato* casella(clsMat MezzoModello::*strato) const;

    Dati dati;
    FrmSolaioRis* frmRis;
};

// The intermediate floor's input form.
class frmF : public FrmSolaio {
    Q_OBJECT
public:
    explicit frmF(FrmSolaioRis* risultati, QWidget* parent = nullptr);
};

// The internal wall's input form.
class frmIW : public FrmSolaio {
    Q_OBJECT
public:
    explicit frmIW(FrmSolaioRis* risultati, QWidget* parent = nullptr);
};
