#pragma once
// Input form of the wall-roof junction: slab and roof insulation, the wall's
// layers by variant, the parapet's height or the insulation strip's
// thickness, and the U values of the wall and of the roof against their own
// limits.

#include "app/frminput.h"

#include <array>

class frmRris;
class clsR;

class frmR : public FrmInput {
    Q_OBJECT
public:
    explicit frmR(frmRris* risultati, QWidget* parent = nullptr);

    void nuovo() override;
    FrmRisultati* risultati() override;

    // txtL(0): parapet height over box 2; txtL(1): parapet height in box 4
    // (variant 11); txtL(2): thickness of the strip in box 1 (variant 10).
    std::array<QLineEdit*, 3> txtL{};
    // The box holding the variant's extra dimension (parapet height or strip
    // thickness), nullptr in a variant without one.
    QLineEdit* casellaDimensione(int tipo) const;

protected:
    void leggiDati() override;
    std::shared_ptr<clsPonte> modello() const override;
    QString verificaStrati(QWidget** focus) const override;
    // The archive keeps the variant's parapet height or strip thickness (0
    // without) as the bridge's dimension; opening writes it into all three boxes.
    void raccogliArchivio(archivio::PonteSalvato& p) override;
    void ripristinaArchivio(const archivio::PonteSalvato& p) override;

private:
    QString verificaStriscia(const clsR& m, QWidget** focus) const;

    frmRris* frmRis;
};
