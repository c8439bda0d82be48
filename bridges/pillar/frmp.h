#pragma once
// Input form of the pillar: the variant's picture, the pillar's frame and up
// to four wall layer frames by variant, the pillar's and the wall's U, the
// mean U over a wall length with the "PONTE TERMICO CORRETTO" hint, and the
// check that the pillar insulation fits in the outer leaf (variants 6, 7).

#include "app/frminput.h"

class frmPris;
class clsP;

class frmP : public FrmInput {
    Q_OBJECT
public:
    explicit frmP(frmPris* risultati, QWidget* parent = nullptr);

    void nuovo() override;
    FrmRisultati* risultati() override;

    // W/m²K, mean U of the wall with the pillar over the wall length as
    // shown; NaN ("n.d.") while "Calcola" refuses a layer box (verificaStrati)
    // or the length.
    double Umedia() const { return Umedia_; }
    double lunghezzaParete() const; // m, the wall length of txtL

    QLineEdit* txtL = nullptr;    // m, wall length without the pillar
    QLabel* lblAvvisoL = nullptr; // shown while txtL holds no length the mean U takes
    QLabel* lblPcorr = nullptr;   // "PONTE TERMICO CORRETTO"

    static inline const QString testoIncompatibili = QStringLiteral("Misure non compatibili");

protected:
    void leggiDati() override;
    std::shared_ptr<clsPonte> modello() const override;
    QString verificaDati(QWidget** focus) const override;
    QString verificaStrati(QWidget** focus) const override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void raccogliArchivio(archivio::PonteSalvato& p) override;
    void ripristinaArchivio(const archivio::PonteSalvato& p) override;

private:
    // Variants 6, 7: the pillar insulation (box 4) is thicker than the outer leaf (box 3).
    bool misureIncompatibili() const;
    // The refusal: the two thicknesses, and that the first may not exceed the second.
    QString messaggioIncompatibili() const;
    // The check when box 3 or 4 loses the focus to the user's move.
    void verificaMisure(QLineEdit* box);
    void avvisaMisure(QLineEdit* box);

    frmPris* frmRis;
    double Umedia_;
    bool inVerifica = false; // the check's message and refocus do not run it again
};
