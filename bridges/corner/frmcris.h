#pragma once
// Results form of the corner: both maps of the L-shaped section, the flows,
// the two linear transmittances and the mean U of the two walls.

#include "app/frmrisultati.h"

class frmCris : public FrmRisultati {
    Q_OBJECT
public:
    explicit frmCris(QWidget* parent = nullptr);

    void aggiornaUm() override;

    // NaN until computed for the calculation shown.
    double UmInt = 0; // W/m²K, mean U of the corner walls on internal dimensions
    double UmEst = 0; // W/m²K, on external dimensions; read by the report
    double L = 0;     // m, total wall length last read (internal)
    double Le = 0;    // m, the same on external dimensions

protected:
    void azzeraUm() override;
    double lunghezzaModellata() const override;
    QString lunghezzaProposta() const override;
    std::shared_ptr<clsPonte> modello() const override;
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;
    relazione::Sezione sezioneRelazione() const override;
};
