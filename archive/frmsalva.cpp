/*
 * Asks for a description and saves the current bridge under it. cmdSalva_Click checks the
 * description, collects the input boxes through raccogliCorrente, then looks the description up
 * with cerca: ID 0 means a new bridge, a positive ID an overwrite that needs a question. Into an
 * archive known to be damaged it first tries the save with salvabile and asks again. salva runs
 * last; when it reports that another program has saved the description meanwhile, the overwrite
 * question is asked and salva runs once more.
 */
#include "archive/frmsalva.h"

#include "app/avvisi.h"
#include "app/tema.h"
#include "archive/archivio.h"
#include "archive/pontecorrente.h"
#include "core/modveltrane.h"
#include "core/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using modVeltrane::avviso;

frmSalva::frmSalva(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Salva"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(twipPx(240), twipPx(240), twipPx(240), twipPx(240));
    lay->addWidget(new QLabel(QStringLiteral("Descrizione"), this));
    // Proposes the description of the bridge last opened or saved.
    txtDescr = new QLineEdit(modVeltrane::descrCorrente, this);
    txtDescr->setMinimumWidth(twipPx(4335));
    // Typing replaces the proposed description; an arrow key keeps it.
    txtDescr->selectAll();
    lay->addWidget(txtDescr);
    lay->addSpacing(twipPx(180));
    cmdSalva = new QPushButton(QStringLiteral("Salva"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {cmdSalva, cmdAnnulla})
        b->setMinimumSize(twipPx(975), twipPx(495));
    pulsanti->addWidget(cmdSalva);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdAnnulla);
    lay->addLayout(pulsanti);
    // Enter in the description box presses Salva.
    cmdSalva->setDefault(true);
    connect(cmdSalva, &QPushButton::clicked, this, &frmSalva::cmdSalva_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    modVeltrane::applicaColoriDialogo(this);
    // The layout's natural size, which the user cannot change.
    setFixedSize(sizeHint());
}

void frmSalva::cmdSalva_Click() {
    // Checked after trimming: "  Muro " is saved as "Muro", and a text of only spaces counts as
    // empty.
    const QString d = txtDescr->text().trimmed();
    if (d.isEmpty()) {
        avviso(this, QStringLiteral("Inserire una descrizione"));
        txtDescr->setFocus();
        return;
    }
    if (d.size() > archivio::lunghezzaMaxDescr) {
        // Refused here rather than cut: the list would show another description.
        avviso(this,
               QStringLiteral(
                   "La descrizione è lunga %1 caratteri: l'archivio ne tiene al massimo %2. "
                   "Accorciarla.")
                   .arg(d.size())
                   .arg(archivio::lunghezzaMaxDescr),
               modVeltrane::TipoAvviso::Attenzione);
        txtDescr->setFocus();
        return;
    }
    // Kept before the boxes are checked, so a refused save still proposes this description next
    // time.
    modVeltrane::descrCorrente = d;
    archivio::PonteSalvato p;
    p.descr = d;
    QString errore;
    QWidget* casella = nullptr;
    // Without a bridge type on screen there is no box to go to (casella stays null): only a
    // notice, and the dialog stays open.
    if (!archivio::raccogliCorrente(&p, &errore, &casella)) {
        // A box the archive cannot keep as the user sees it: to the box, as "Calcola" goes.
        avviso(this, errore,
               casella ? modVeltrane::TipoAvviso::Attenzione
                       : modVeltrane::TipoAvviso::Informazione);
        if (casella) {
            // The dialog closes first, since it is modal to the main window that holds the box.
            reject();
            archivio::vaiACasella(casella);
        }
        return;
    }
    QString dettagli;
    const std::optional<int> esistente =
        archivio::cerca(modVeltrane::cnUtente, d, &errore, &dettagli);
    const auto sovrascrivere = [this] {
        return modVeltrane::domanda(this,
                                    QStringLiteral("Descrizione già presente. Sovrascrivere?"),
                                    QStringLiteral("Salva"));
    };
    bool salvato = false;
    bool possibile = esistente.has_value();
    if (possibile) {
        p.ID = *esistente;
        // Into a damaged archive only a save that can be done there, and after a question.
        const bool guasto = archivio::archivioDanneggiato(modVeltrane::cnUtente);
        // salvabile only where the archive is known damaged; it rolls its trial back, so the file
        // stays as it was.
        possibile = !guasto || archivio::salvabile(modVeltrane::cnUtente, p, &errore, &dettagli);
        // Answering no returns with no message, and the dialog stays open.
        if (possibile && guasto && !salvareNelGuasto()) return;
    }
    if (possibile) {
        // A positive ID means the description is already saved: overwriting needs a yes.
        if (p.ID > 0 && !sovrascrivere()) return;
        // A test hook, empty in normal use.
        if (primaDellaScrittura) primaDellaScrittura();
        // If cerca found nothing but another instance has since saved "Muro" as ID 7, salva writes
        // nothing, returns false with an empty errore and sets p.ID to 7; after a yes, the second
        // salva overwrites row 7.
        salvato = archivio::salva(modVeltrane::cnUtente, p, &errore, &dettagli);
        // Saved meanwhile by another instance: asked as if it had been there.
        if (!salvato && *esistente == 0 && p.ID > 0) {
            if (!sovrascrivere()) return;
            salvato = archivio::salva(modVeltrane::cnUtente, p, &errore, &dettagli);
        }
    }
    // Every path that did not save ends here, whether cerca, salvabile or salva failed.
    if (!salvato) {
        avviso(this,
               archivio::messaggioGuasto(
                   modVeltrane::cnUtente,
                   QStringLiteral("Il ponte \"%1\" non è stato salvato").arg(d), errore),
               modVeltrane::TipoAvviso::Errore, dettagli);
        return;
    }
    accept();
}

// The question names the archive's file.
bool frmSalva::salvareNelGuasto() {
    return modVeltrane::domanda(
        this,
        QStringLiteral("L'archivio \"%1\" è danneggiato: una parte dei ponti salvati potrebbe "
                       "non essere leggibile, e un salvataggio potrebbe rovinare anche quelli che "
                       "si leggono ancora. Salvare comunque il ponte?")
            .arg(archivio::nomeFile(modVeltrane::cnUtente)),
        QStringLiteral("Salva"));
}
