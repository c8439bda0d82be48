#pragma once
// The floor category's one input form, for the floor on the ground (1-8) and
// the floor over an unheated space (9-16): the slab, the floor insulation,
// up to three wall layers by variant and the wall below the floor (no
// thickness box: it continues a part of the wall), and below the material
// browser the soil's conductivity or the unheated space's temperature. A
// variant v and v + 8 have the same frames. Everything follows the model on
// the form (its variant and kind), never the catalogue.

#include "app/frminput.h"

#include <array>

template <class Modello> struct CasellaStrato;
class clsPavimento;
class QComboBox;
class QGroupBox;
class frmGFris;
class frmSFris;

class frmGF : public FrmInput {
    Q_OBJECT
public:
    static constexpr int nStrati = 6;
    static constexpr int casellaMuroTerra = 5; // the wall below the floor: conductivity only

    frmGF(frmGFris* suTerreno, frmSFris* suNonRiscaldato, QWidget* parent = nullptr);

    void nuovo() override;
    // The results form of the model's kind.
    FrmRisultati* risultati() override;

    // The boxes beyond the template's: the soil conductivity (floor on the
    // ground) or the unheated space's temperature, in column Ta.
    void raccogliArchivio(archivio::PonteSalvato& p) override;
    void ripristinaArchivio(const archivio::PonteSalvato& p) override;

    using Casella = CasellaStrato<clsPavimento>;
    // The frames a variant shows (v and v + 8 alike): slab, floor insulation,
    // the wall's layers from frame 2 on and the wall below the floor in its own frame.
    static const std::vector<Casella>& caselle(int variante);

    QGroupBox* fraTerra;
    QComboBox* cboTerr;
    QLineEdit* txtLambdaTerra; // W/mK, the soil (txtLambda(6))
    QGroupBox* fraCantina;
    QLineEdit* txtTa; // °C, the unheated space

protected:
    void leggiDati() override;
    std::shared_ptr<clsPonte> modello() const override;
    QString verificaDati(QWidget** focus) const override;
    QString verificaStrati(QWidget** focus) const override;

private:
    QGroupBox* creaTerra();
    QGroupBox* creaCantina();
    void cboTerr_Click(int indice);

    frmGFris* frmRisTerreno;
    frmSFris* frmRisNonRiscaldato;
};
