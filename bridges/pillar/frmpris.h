#pragma once
// Results form of the pillar: both maps of the wall strip, drawn whole about
// the pillar's axis (the model is the half beside it), the flows and the two
// linear transmittances. Its mean U is on the input form.

#include "app/frmrisultati.h"

class clsP;

class frmPris : public FrmRisultati {
    Q_OBJECT
public:
    explicit frmPris(QWidget* parent = nullptr);

    // No length box here: the mean U is the input form's.
    void aggiornaUm() override {}

    // Where the section lies on a picture W × H twips wide and high.
    struct Cornice {
        double spessParete = 0;          // m, the wall drawn
        double semiLarghezzaDisegno = 0; // m, from the pillar's axis to the cut
        double scalaDisegno = 0;         // twips/m
        double top = 0, bottom = 0;      // twips, external and internal face (unrounded)
    };
    static Cornice cornice(const clsP& p, int W, int H);

    static constexpr int margine = 500;       // twips, from the picture's side to the cut
    static constexpr double primoSeme = 0.02; // m from the axis
    static constexpr double passoSemi = 0.04; // m between flow-line seeds

protected:
    void azzeraUm() override {}
    double lunghezzaModellata() const override { return 0; } // no length box here
    // The common rows with the pillar's U before the mean U (the one its
    // input form computed for this calculation), the transmittances before
    // the conditions, Psi with four decimals.
    relazione::Sezione sezioneRelazione() const override;
    std::shared_ptr<clsPonte> modello() const override;
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;
};
