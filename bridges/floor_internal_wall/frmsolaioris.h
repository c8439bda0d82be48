#pragma once
// Results form of the intermediate floor (frmFris) and of the internal wall
// (frmIWris): one design with two sets of data (caption, picture height, the
// length's caption). The half model is drawn whole, mirrored about the
// mid-plane of the slab (internal wall), with two families of flow lines: from
// the wall's inner face and from the ceiling (the internal wall's face).

#include "app/frmrisultati.h"

#include <functional>

class MezzoModello;

class FrmSolaioRis : public FrmRisultati {
    Q_OBJECT
public:
    FrmSolaioRis(const Opzioni& opzioni, std::function<std::shared_ptr<clsPonte>()> modello,
                 QWidget* parent = nullptr);

    void aggiornaUm() override;

    // NaN until computed for the calculation shown.
    double UmParEst = 0; // W/m²K, mean U of the wall on external dimensions; read by the report
    double UmParInt = 0; // W/m²K, on internal dimensions
    double Lpar = 0;     // m, the length last read
    double LparEst = 0;  // m, Lpar with the slab's (internal wall's) whole thickness

    // Where the drawing of a model lies on pictures of a given size (the
    // maps' own size unless told): the drawn width and half height [m] and
    // the scale [twips/m].
    struct Misure {
        double larghezzaDis = 0, altezzaDis = 0, scalaDisegno = 0;
    };
    static Misure misure(const MezzoModello& m, int larghezza, int altezza);

protected:
    void azzeraUm() override;
    double lunghezzaModellata() const override;
    // The common rows with the external mean U of the wall.
    relazione::Sezione sezioneRelazione() const override;
    std::shared_ptr<clsPonte> modello() const override;
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;

private:
    std::function<std::shared_ptr<clsPonte>()> modelloCategoria;
};

class frmFris : public FrmSolaioRis {
    Q_OBJECT
public:
    explicit frmFris(QWidget* parent = nullptr);
};

class frmIWris : public FrmSolaioRis {
    Q_OBJECT
public:
    explicit frmIWris(QWidget* parent = nullptr);
};
