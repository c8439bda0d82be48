// The input-form template's part in "Salva" and "Apri": the boxes every
// category shares, collected into a saved bridge and written back from it.

#include "app/frminput.h"

#include "app/frmmainveltrane.h"
#include "app/frmrisultati.h"
#include "app/tema.h"
#include "archive/archivio.h"
#include "core/controlli.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <set>

using archivio::numero;
using archivio::testo;

void FrmInput::raccogliArchivio(archivio::PonteSalvato& p) {
    p.strati.clear();
    for (std::size_t i = 0; i < strati.size(); ++i) {
        const Strato& s = strati[i];
        p.strati.push_back({int(i) + 1, s.txtMat->text(), numero(s.txtLambda->text()),
                            numero(s.txtSpess->text())});
    }
    const FrmRisultati* r = risultati();
    p.UR = numero(r->txtUR->text());
    p.Lpar = numero(r->txtLpar->text());
    if (r->txtLsol) p.extra[archivio::colonna::Lsol] = numero(r->txtLsol->text());
}

QString FrmInput::verificaArchivio(const archivio::PonteSalvato& p) const {
    std::set<int> visti;
    for (const archivio::Strato& s : p.strati)
        if (s.nr < 1 || s.nr > int(strati.size()) || !visti.insert(s.nr).second)
            return QStringLiteral("Il ponte salvato ha uno strato numero %1, che questo tipo di "
                                  "ponte non prevede.")
                .arg(s.nr);
    return {};
}

void FrmInput::ripristinaArchivio(const archivio::PonteSalvato& p) {
    for (const archivio::Strato& s : p.strati) {
        const Strato& caselle = strati.at(std::size_t(s.nr - 1));
        caselle.txtMat->setText(s.mat);
        caselle.txtLambda->setText(testo(s.lambda));
        caselle.txtSpess->setText(testo(s.spess));
    }
    FrmRisultati* r = risultati();
    r->txtUR->setText(testo(p.UR));
    r->impostaLunghezza(r->txtLpar, testo(p.Lpar));
    const auto Lsol = p.extra.find(archivio::colonna::Lsol);
    if (r->txtLsol && Lsol != p.extra.end()) r->impostaLunghezza(r->txtLsol, testo(Lsol->second));
}

QString FrmInput::verificaSalvataggio(QWidget** focus) {
    std::vector<QLineEdit*> caselle;
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != txtTe && box != txtTi && box->isVisibleTo(this) &&
            box->property(modVeltrane::FiltroTasti::proprietaNumero).toBool())
            caselle.push_back(box);
    FrmRisultati* r = risultati();
    for (QLineEdit* box : {r->txtUR, r->txtLpar, r->txtLsol})
        if (box && box->isVisibleTo(r)) caselle.push_back(box);
    for (QLineEdit* box : caselle) {
        const QString rifiuto = controlli::numero(box->text(), nomeCasella(box));
        if (!rifiuto.isEmpty()) {
            *focus = box;
            return rifiuto;
        }
    }
    return {};
}

void FrmInput::vaiACasella(QWidget* box) {
    if (calcoloAttivo() || modVeltrane::calcoloInCorso)
        return; // the forms of the running calculation stay as they are
    FrmRisultati* r = risultati();
    const bool suRisultati = r->isAncestorOf(box);
    QWidget* form = suRisultati ? static_cast<QWidget*>(r) : this;
    if (form->isVisible()) {
        emit mostraForm(form); // in view, perhaps behind a report window
    } else {
        // Back to this bridge as the strip goes there (from the catalogue as
        // well): its input form in front, the strip telling it.
        if (frmMainVeltrane* main = frmMainVeltrane::istanza()) main->lblCalcolo_Click();
        if (suRisultati) {
            // Results of other inputs never stand beside these boxes: the
            // results form shows none until the next "Calcola".
            if (cmdAvanti->isHidden()) {
                improntaCalcolo.reset();
                r->dimenticaCalcolo();
            }
            cmdAvanti_Click();
        }
    }
    if (box->isVisible()) {
        box->window()->activateWindow(); // the dialog that refused has gone
        box->setFocus(Qt::OtherFocusReason);
    }
}

void FrmInput::apriArchivio(const archivio::PonteSalvato& p) {
    ripristinaArchivio(p);
    leggiDati();
    risultati()->aggiornaMedie();
}
