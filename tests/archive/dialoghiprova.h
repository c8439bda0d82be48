#pragma once
// The save and open dialogs of the whole program, driven as the user drives
// them (tests/programma.h).

#include "tests/programma.h"

#include "archive/archivio.h"
#include "archive/frmapri.h"
#include "archive/frmsalva.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace dialoghi {

// The dialog a menu entry opens, if it stays open.
template <class Dialogo> Dialogo* apri(const Programma& p, const char* voce) {
    return p.dialogo<Dialogo>(voce);
}

// Saves the bridge on the strip under descr; the dialog if it stays open.
inline frmSalva* salvaCome(const Programma& p, const QString& descr) {
    frmSalva* f = apri<frmSalva>(p, "mnuSalva");
    if (!f) return nullptr;
    f->txtDescr->setText(descr);
    f->cmdSalva->click();
    return f->isVisible() ? f : nullptr;
}

// Saves the bridge on the strip as the user does: keys typed into the
// description box as the dialog opens (an arrow key first, if given), then
// "Salva". The dialog if it stays open.
inline frmSalva* salvaDigitando(const Programma& p, const QString& testo,
                                Qt::Key freccia = Qt::Key_unknown) {
    frmSalva* f = apri<frmSalva>(p, "mnuSalva");
    if (!f) return nullptr;
    if (freccia != Qt::Key_unknown) QTest::keyClick(f->txtDescr, freccia);
    QTest::keyClicks(f->txtDescr, testo);
    f->cmdSalva->click();
    return f->isVisible() ? f : nullptr;
}

// The row of the open dialog's list that shows the ID as text, -1 if none.
inline int riga(const frmApri* f, const QString& id) {
    for (int r = 0; r < f->grdPonti->rowCount(); ++r)
        if (f->grdPonti->item(r, 0)->text() == id) return r;
    return -1;
}

// The open dialog with the bridge id chosen in its list of every bridge.
inline frmApri* scegli(const Programma& p, int id) {
    frmApri* f = apri<frmApri>(p, "mnuApri");
    if (const int r = f ? riga(f, QString::number(id)) : -1; r >= 0) f->grdPonti_Click(r);
    return f;
}

// Opens the saved bridge id through the open dialog; false if it stays open.
inline bool apriPonte(const Programma& p, int id) {
    frmApri* f = scegli(p, id);
    if (!f || !f->cmdApri->isEnabled()) return false;
    f->cmdApri->click();
    return !f->isVisible();
}

// Every question the program asks goes into domande as "title: text" and
// gets *risposta as its answer.
inline void rispondiDomande(QStringList* domande, const bool* risposta) {
    modVeltrane::impostaGestoreDomande(
        [domande, risposta](const QString& testo, const QString& titolo) {
            *domande << titolo + ": " + testo;
            return *risposta;
        });
}

// Closes every dialog a test left open.
inline void chiudiDialoghi(const Programma& p) {
    for (QDialog* d : p.finestra()->findChildren<QDialog*>())
        d->reject();
}

// The ID of the bridge saved under descr, -1 without one.
inline int idDi(const QString& descr) {
    return archivio::cerca(modVeltrane::cnUtente, descr, nullptr).value_or(-1);
}

} // namespace dialoghi
