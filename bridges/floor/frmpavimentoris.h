#pragma once
// What the two floor results forms share: the mean U of the wall over its
// internal and external height, the report's section, the model of their
// kind, and the drawing of the grid with its flow-line seeds.

#include "app/frmrisultati.h"

class clsEF;

class frmPavimentoRis : public FrmRisultati {
    Q_OBJECT
public:
    // The internal mean U with the wall's internal height, the external one with
    // the height of its outer face (the slab band's more); from the calculation shown.
    void aggiornaUm() override;

    // NaN until computed for the calculation shown.
    double altezzaParete = 0;  // m, the wall's internal height last read
    double altezzaEsterna = 0; // m, the height of its outer face
    double UmParInt = 0;       // W/m²K
    double UmParEst = 0;       // W/m²K

protected:
    // testoLpar: the wall height's first text.
    frmPavimentoRis(const QString& testoLpar, bool suTerreno, QWidget* parent);

    void azzeraUm() override;
    double lunghezzaModellata() const override;
    // The floor model on the form, when it is of this form's kind.
    std::shared_ptr<clsPonte> modello() const override;
    relazione::Sezione sezioneRelazione() const override;

    // The engine's grid on a picture of the given size, a margin each side:
    // columns rightward from the left margin, rows upward from the bottom of
    // the drawing, centred in the height, at the scale that fills the width.
    static Disegno grigliaDisegno(const clsEF& ef, int larghezza, int altezza, int margine);
    // Twips per metre of that drawing.
    static double scala(const clsEF& ef, int larghezza, int margine);
    // A rectangle outline between two corners.
    static std::vector<QPoint> rettangolo(QPoint a, QPoint b);
    // Thirteen flow lines along a face, at 0.04, 0.12 … 1.00 m from its end:
    // seme(d) gives the start of the line at d metres.
    static void aggiungiSemi(Disegno& d, const std::function<disegno::Traccia(double)>& seme);
    // A flow line of the drawing from a point (held inside the drawing) and its cell.
    static disegno::Traccia traccia(const Disegno& d, QPoint p, int riga, int colonna);

private:
    bool suTerreno_;
};
