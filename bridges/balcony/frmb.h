#pragma once
// Input form of the balcony: the slab's frame with the balcony depth, one to
// three wall frames whose boxes map onto the model's layers by variant, and
// the wall's U value.

#include "app/frminput.h"

#include <array>

class frmBris;

class frmB : public FrmInput {
    Q_OBJECT
public:
    explicit frmB(frmBris* risultati, QWidget* parent = nullptr);

    void nuovo() override;
    FrmRisultati* risultati() override;

    std::array<QLineEdit*, 1> txtL{}; // m, balcony depth, inside the slab's frame

    // The archive also keeps the depth, as its box shows it.
    void raccogliArchivio(archivio::PonteSalvato& p) override;
    void ripristinaArchivio(const archivio::PonteSalvato& p) override;

protected:
    void leggiDati() override;
    std::shared_ptr<clsPonte> modello() const override;
    QString verificaDati(QWidget** focus) const override;
    QString verificaStrati(QWidget** focus) const override;

private:
    // The depth box, in the slab's frame: given, and a real balcony when positive.
    QString verificaProfondita(QWidget** focus) const;

    frmBris* frmRis;
};
