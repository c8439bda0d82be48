#pragma once
// The save dialog: the bridge on the navigation strip stored in the user
// database under a description, new or, after a question, over the bridge
// already saved under it.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmSalva : public QDialog {
    Q_OBJECT
public:
    explicit frmSalva(QWidget* parent = nullptr);

    void cmdSalva_Click();

    QLineEdit* txtDescr;
    QPushButton* cmdSalva;
    QPushButton* cmdAnnulla;
};
