#pragma once
// Results form of the wall-roof junction: both maps of the section (wall,
// roof and parapet), the flows through the wall and through the roof, the two
// linear transmittances and the mean U of the wall and of the roof.

#include "app/frmrisultati.h"

class frmRris : public FrmRisultati {
    Q_OBJECT
public:
    explicit frmRris(QWidget* parent = nullptr);

    void aggiornaUm() override;

    // W/m²K, mean U of the wall and of the roof on internal and external
    // dimensions (clsR::mediaU); NaN until computed for the calculation shown.
    double UmParInt = 0, UmSolInt = 0;
    double UmParEst = 0, UmSolEst = 0;
    // m, the lengths last read: internal height of the wall and length of the
    // roof, and the same on external dimensions.
    double Lpar = 0, Lsol = 0, LparEst = 0, LsolEst = 0;

protected:
    void azzeraUm() override;
    double lunghezzaModellata() const override;
    std::shared_ptr<clsPonte> modello() const override;
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;
    // The roof's rows, then the wall's, each against its own limit; the
    // external flow.
    relazione::Sezione sezioneRelazione() const override;
};
