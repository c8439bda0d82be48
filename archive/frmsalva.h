#pragma once
// The save dialog: the bridge on the navigation strip stored in the user
// database under a description, new or, after a question, over the bridge
// already saved under it.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

class frmSalva : public QDialog {
    Q_OBJECT
public:
    explicit frmSalva(QWidget* parent = nullptr);

    void cmdSalva_Click();

    // Runs between the look-up of the description and the write, so that a
    // test can write into the archive there as another instance would.
    static inline std::function<void()> primaDellaScrittura;

    QLineEdit* txtDescr;
    QPushButton* cmdSalva;
    QPushButton* cmdAnnulla;

private:
    // Into an archive the program knows to be damaged, a save that can be
    // done there only after a question (No proposed): a write there may cost
    // what can still be read.
    bool salvareNelGuasto();
};
