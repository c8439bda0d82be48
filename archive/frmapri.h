#pragma once
// The open dialog: the saved bridges, all or of one category, sorted by
// description; "Apri" sets the chosen one up in its input form, "Elimina"
// deletes it after a question.

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

class frmApri : public QDialog {
    Q_OBJECT
public:
    explicit frmApri(QWidget* parent = nullptr);

    // Fills the list with the bridges of the chosen entry (0 = every category).
    void cboCat_Click();
    // A click on a row of the list chooses its bridge.
    void grdPonti_Click(int riga);
    void cmdApri_Click();
    void cmdElimina_Click();

    // The ID of the chosen bridge; 0 while none is chosen. It never names a
    // bridge the list does not show.
    int idSelezionato() const { return scelto; }

    QComboBox* cboCat;
    QTableWidget* grdPonti;
    QPushButton* cmdApri;
    QPushButton* cmdElimina;
    QPushButton* cmdAnnulla;

private:
    // Makes id the chosen bridge if the list shows it, else chooses none.
    void scegli(int id);
    int riga(int id) const; // -1 when the list does not show it

    int scelto = 0;
};
