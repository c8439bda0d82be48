#pragma once
// The catalogue of variants: eighteen picture slots, the highlight of the
// chosen one and "Avanti", which creates the model of the chosen variant and
// opens the category's input form. A slot with a picture takes the keyboard
// focus: Return or Space chooses it, the arrow keys move between slots.

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QFrame;

class frmCatPonti : public QWidget {
    Q_OBJECT
public:
    inline static constexpr int nSlot = 18;

    explicit frmCatPonti(QWidget* parent = nullptr);

    // Activation: the slots of categoriaPonte, no highlight, no variant.
    void attiva();
    // Click of slot k (0..17); empty slots do not react.
    void imgPonti_Click(int k);
    // "Avanti".
    void cmdCalc_Click();

    bool slotAttivo(int k) const;
    bool evidenziato() const;
    QRect rettangoloEvidenziato() const; // in the form's coordinates
    QRect rettangoloSlot(int k) const;
    QPushButton* cmdCalc() const { return cmdCalc_; }

signals:
    // The frame shows the category's input form (as a maximised child).
    void mostraForm(QWidget* form);
    // "Avanti" has created the model: the frame enables "Salva", shows the
    // letter and variant on the navigation strip and hides the catalogue.
    void avanzato(int categoria, int variante);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Slots as large as the form allows, six to a row, "Avanti" below them.
    void disponi();
    // The pictures of categoriaPonte at the slots' size.
    void caricaImmagini();
    void evidenzia();

    std::array<QLabel*, nSlot> imgPonti{};
    int lato;            // px, side of a slot
    QPoint origine;      // px, top left of the first slot
    int slotScelto = -1; // the highlighted slot
    QFrame* shpSfondo;
    QPushButton* cmdCalc_;
};
