#pragma once
// Site form: the province list with its climate read-outs and limit U
// values, and the slot of the house picture from which the category of the
// thermal bridge is chosen.

#include <QWidget>

class QComboBox;
class QLabel;
class QVBoxLayout;
class GrigliaFlex;

class frmPonti : public QWidget {
    Q_OBJECT
public:
    explicit frmPonti(QWidget* parent = nullptr);

    // Loads the chosen province into clima and shows it. Also called by the
    // open dialog after it has set the list position.
    void cboProv_Click();

    // The province list; its currentIndex() is the list position (-1: none).
    QComboBox* cboProv() const { return province; }

    // Puts the house picture with its hotspots into its place on the form
    // (the form takes ownership). Until then the place stays empty.
    void impostaCasa(QWidget* casa);
    QWidget* casa() const { return immagineCasa; }

    QLabel* lblTmin() const { return letture[0]; }
    QLabel* lblTprog() const { return letture[1]; }
    QLabel* lblGG() const { return letture[2]; }
    QLabel* lblZona() const { return letture[3]; }
    GrigliaFlex* grdUlim() const { return limiti; }

private:
    QWidget* creaSito();
    QWidget* creaPostoCasa();
    void mostraClima();

    QComboBox* province = nullptr;
    QLabel* letture[4] = {};
    GrigliaFlex* limiti = nullptr;
    QVBoxLayout* postoCasa = nullptr;
    QWidget* immagineCasa = nullptr;
    int indiceCaricato = -1; // list position of the province now in clima
};
