#pragma once
// Results form of the balcony: both maps of the whole junction, the modelled
// half and its mirror image about the slab's mid-plane, the flows through the
// wall and the slab, the two linear transmittances and the wall's mean U.

#include "app/frmrisultati.h"

class frmBris : public FrmRisultati {
    Q_OBJECT
public:
    explicit frmBris(QWidget* parent = nullptr);

    void aggiornaUm() override;

    // NaN until computed for the calculation shown.
    double UmParInt = 0; // W/m²K, mean U of the wall on internal dimensions
    double UmParEst = 0; // W/m²K, on external dimensions; read by the report
    double L = 0;        // m, wall height last read (internal)
    double Le = 0;       // m, the same with the whole slab thickness

protected:
    void azzeraUm() override;
    double lunghezzaModellata() const override;
    std::shared_ptr<clsPonte> modello() const override;
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;
    relazione::Sezione sezioneRelazione() const override;
};
