#pragma once
// Input form of the window frame: the variant's picture, the frame's layer
// frame and one to three wall frames by wall build-up, and the reveal boxes
// of the split masonry (l, si, se); the wall's U value.

#include "app/frminput.h"

#include <array>

class frmWris;

class frmW : public FrmInput {
    Q_OBJECT
public:
    explicit frmW(frmWris* risultati, QWidget* parent = nullptr);

    void nuovo() override;
    FrmRisultati* risultati() override;

    // Variants 2, 8, 14: txtL[0] the length l of the masonry that closes the
    // insulation at the reveal (in frame 2), txtL[1] si and txtL[2] se, the
    // inner and outer parts of the masonry (in frame 1, in place of its thickness).
    std::array<QLineEdit*, 3> txtL{};

    // The archive keeps the three reveal boxes, whatever the variant shows.
    void raccogliArchivio(archivio::PonteSalvato& p) override;
    void ripristinaArchivio(const archivio::PonteSalvato& p) override;

protected:
    void leggiDati() override;
    std::shared_ptr<clsPonte> modello() const override;
    QString verificaStrati(QWidget** focus) const override;

private:
    QString verificaParete(QWidget** focus) const;
    QString verificaTelaio(QWidget** focus) const;
    QString verificaRisvolto(QWidget** focus) const;
    double spessoreParete() const; // m, as the boxes in view give it

    frmWris* frmRis;
};
