#pragma once
// Results form of the window frame: the two maps stacked, the wall lying
// along x from the cut to the opening and on into the frame, its thickness
// along y with the outer face on top; the flows through wall and frame, the
// two linear transmittances and the mean U of the wall.

#include "app/frmrisultati.h"

class frmWris : public FrmRisultati {
    Q_OBJECT
public:
    explicit frmWris(QWidget* parent = nullptr);

    void aggiornaUm() override;

    // NaN until computed for the calculation shown.
    double UmParInt = 0; // W/m²K, mean U of the wall with the junction, internal
    double UmParEst = 0; // W/m²K, external
    double L = 0;        // m of wall, last read

protected:
    void azzeraUm() override;
    double lunghezzaModellata() const override;
    relazione::Sezione sezioneRelazione() const override;
    std::shared_ptr<clsPonte> modello() const override;
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;
};
