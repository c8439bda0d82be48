#pragma once
// Input form of the corner: the variant's picture, one to three layer frames
// whose boxes map onto the model's layers by variant, and the wall's U value.
// "Salva" and "Apri" keep only the template's boxes (three layers, humidity,
// wall length): the corner overrides none of the archive's functions.

#include "app/frminput.h"

class frmCris;
class clsC;

class frmC : public FrmInput {
    Q_OBJECT
public:
    explicit frmC(frmCris* risultati, QWidget* parent = nullptr);

    void nuovo() override;
    FrmRisultati* risultati() override;

protected:
    void leggiDati() override;
    std::shared_ptr<clsPonte> modello() const override;

private:
    frmCris* frmRis;
};
