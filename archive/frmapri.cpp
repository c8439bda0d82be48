/*
 * Lists the saved bridges of the archive, all of them or those of one category, and opens or
 * deletes the one chosen. The constructor builds the widgets and fills the list through
 * cboCat_Click, which asks archivio::elenco for the rows and keeps them in voci in the list's
 * order. The choice is kept in scelta as a whole Voce, and scegli looks it up in voci again after
 * every refill. cmdApri_Click reads the chosen row and hands it to apriPonte; cmdElimina_Click
 * deletes it after a question and then refills the list. Messages raised before the dialog is on
 * screen wait in rinviati until setVisible shows it.
 */
#include "archive/frmapri.h"

#include "app/avvisi.h"
#include "app/tema.h"
#include "archive/archivio.h"
#include "archive/pontecorrente.h"
#include "core/categorie.h"
#include "core/modveltrane.h"
#include "core/twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using modVeltrane::avviso;
using modVeltrane::TipoAvviso;

namespace {
// Column widths in twips, turned into pixels by twipPx; the description column also stretches over
// whatever width is left.
constexpr int larghezzaId = 500;     // twips
constexpr int larghezzaDescr = 6000; // twips
} // namespace

frmApri::frmApri(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Apri"));
    // CustomizeWindowHint drops the default title-bar buttons, so only the title and the close
    // button remain; closing the window rejects the dialog, like Annulla.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    cboCat = new QComboBox(this);
    // Every category, or one: the item's data is its number (-1: all).
    cboCat->addItem(QStringLiteral("Tutti i ponti"), -1);
    for (int k = 0; k < categoria::numero; ++k)
        cboCat->addItem(categoria::filtro(k), k);
    cboCat->setMinimumWidth(twipPx(3735));

    // Column 0 shows the ID as stored, column 1 the name; each item also keeps data under
    // Qt::UserRole (the rowid, the name used in messages).
    grdPonti = new QTableWidget(0, 2, this);
    grdPonti->setHorizontalHeaderLabels({QString(), QStringLiteral("Descrizione")});
    grdPonti->verticalHeader()->hide();
    grdPonti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time, so selectedRows below holds at most one row.
    grdPonti->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPonti->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPonti->setWordWrap(false);
    grdPonti->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdPonti->horizontalHeader()->setHighlightSections(false);
    grdPonti->setColumnWidth(0, twipPx(larghezzaId));
    grdPonti->setColumnWidth(1, twipPx(larghezzaDescr));
    grdPonti->horizontalHeader()->setStretchLastSection(true);
    grdPonti->setMinimumSize(twipPx(6735), twipPx(3735));

    cmdApri = new QPushButton(QStringLiteral("Apri"), this);
    cmdElimina = new QPushButton(QStringLiteral("Elimina"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {cmdApri, cmdElimina, cmdAnnulla}) {
        b->setMinimumSize(twipPx(1095), twipPx(495));
        // With autoDefault off, Enter does not press whichever button has the focus.
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);
    // Both stay disabled until scegli finds the chosen row in the list.
    cmdApri->setEnabled(false);
    cmdElimina->setEnabled(false);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(twipPx(240), twipPx(120), twipPx(240), twipPx(240));
    lay->setSpacing(twipPx(180));
    lay->addWidget(cboCat, 0, Qt::AlignLeft);
    lay->addWidget(grdPonti, 1);
    lay->addLayout(pulsanti);

    connect(cboCat, &QComboBox::currentIndexChanged, this, &frmApri::cboCat_Click);
    // Mouse or keys: the bridge chosen is always the row shown selected.
    connect(grdPonti, &QTableWidget::itemSelectionChanged, this, [this] {
        const QModelIndexList righe = grdPonti->selectionModel()->selectedRows();
        // An empty selection clears the choice, which also disables both buttons.
        if (righe.isEmpty())
            scegli(std::nullopt);
        else
            grdPonti_Click(righe.first().row());
    });
    // The row double-clicked is chosen first, so Apri opens that row even if the selection signal
    // has not chosen it yet.
    connect(grdPonti, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        grdPonti_Click(r);
        cmdApri_Click();
    });
    connect(cmdApri, &QPushButton::clicked, this, &frmApri::cmdApri_Click);
    connect(cmdElimina, &QPushButton::clicked, this, &frmApri::cmdElimina_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    modVeltrane::applicaColoriDialogo(this);
    resize(twipPx(7200), twipPx(5340));
    // First fill with item 0 ("Tutti i ponti", data -1); the dialog is not on screen yet, so any
    // warning waits in rinviati.
    cboCat_Click();
}

// Goes through avvisa, so a failure met while the dialog is hidden is shown once it appears.
void frmApri::guasto(const QString& cosa, const QString& motivo, const QString& dettagli) {
    avvisa(archivio::messaggioGuasto(modVeltrane::cnUtente, cosa, motivo), TipoAvviso::Errore,
           dettagli);
}

void frmApri::avvisa(const QString& testo, TipoAvviso tipo, const QString& dettagli) {
    // False during the constructor, so warnings from the first listing are queued.
    if (isVisible())
        avviso(this, testo, tipo, dettagli);
    else
        rinviati.push_back({testo, tipo, dettagli});
}

void frmApri::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (!visible) return;
    // Runs after the dialog is shown, so the messages stand over it; std::exchange empties the
    // queue, so showing the dialog again repeats none.
    for (const Avviso& a : std::exchange(rinviati, {}))
        avviso(this, a.testo, a.tipo, a.dettagli);
}

void frmApri::cboCat_Click() {
    // With no item chosen, the list is left as it is.
    if (cboCat->currentIndex() < 0) return;
    const int k = cboCat->currentData().toInt(); // -1: every category
    QString errore, dettagli;
    int nonLetti = 0;
    const auto elenco = archivio::elenco(modVeltrane::cnUtente, k, &errore, &dettagli, &nonLetti);
    if (!elenco) {
        guasto(QStringLiteral("Impossibile leggere l'archivio dei ponti salvati"), errore,
               dettagli);
    } else if ((nonLetti != 0 || !errore.isEmpty()) && !dannoDetto) {
        // The condition holds both where rows are missing (nonLetti 1, 5 or -1) and where every
        // row was read from a damaged file (nonLetti 0 with an errore); the flag keeps later
        // refills, after another category or a deletion, from repeating the warning.
        dannoDetto = true;
        // A number only where the archive can tell it (-1: it cannot).
        const QString mancano =
            nonLetti == 1 ? QStringLiteral("1 ponte salvato non si può leggere e manca dall'elenco")
            : nonLetti > 0
                ? QStringLiteral("%1 ponti salvati non si possono leggere e mancano dall'elenco")
                      .arg(nonLetti)
                : QStringLiteral(
                      "una parte dei ponti salvati non si può leggere e manca dall'elenco");
        // None missing where every row was read, though the file is damaged.
        const QString cosa =
            nonLetti == 0
                ? QStringLiteral(
                      "L'elenco mostra tutti i ponti salvati, ma alcuni potrebbero non aprirsi")
                : QStringLiteral("L'elenco mostra i ponti che si possono leggere; ") + mancano;
        // Only a warning: the list that follows still shows what could be read.
        avvisa(archivio::messaggioGuasto(modVeltrane::cnUtente, cosa, errore),
               TipoAvviso::Attenzione, dettagli);
    }
    // On a failure the list becomes empty.
    voci = elenco.value_or(std::vector<archivio::Voce>{});
    // Refilling would fire itemSelectionChanged and clear scelta before scegli(scelta) below could
    // restore it.
    const QSignalBlocker blocco(grdPonti);
    grdPonti->clearContents();
    grdPonti->setRowCount(int(voci.size()));
    for (int r = 0; r < int(voci.size()); ++r) {
        const archivio::Voce& v = voci[std::size_t(r)];
        auto* id = new QTableWidgetItem(v.testoID);
        id->setData(Qt::UserRole, v.riga);
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPonti->setItem(r, 0, id);
        auto* descr = new QTableWidgetItem(v.nome());
        // Messages quote the user's description, not what stands for a missing one.
        descr->setData(Qt::UserRole, v.senzaNome() ? v.nome() : u'"' + v.descr + u'"');
        grdPonti->setItem(r, 1, descr);
    }
    // The choice survives a new list only while the list shows it.
    scegli(scelta);
}

// A row outside the list leaves the choice as it is.
void frmApri::grdPonti_Click(int riga) {
    if (riga >= 0 && riga < int(voci.size())) scegli(voci[std::size_t(riga)]);
}

QString frmApri::nomePonte(int riga) const {
    // The name kept under Qt::UserRole: the description in quotes, or nome() where senzaNome
    // holds.
    return grdPonti->item(riga, 1)->data(Qt::UserRole).toString();
}

int frmApri::riga(const std::optional<archivio::Voce>& voce) const {
    // Voce's == compares every field, so a refilled row counts as the same choice only if its
    // rowid, ID, text and flags all match; a row that has, for example, lost its idCondiviso mark
    // is no longer chosen.
    const auto r = voce ? std::find(voci.begin(), voci.end(), *voce) : voci.end();
    return r == voci.end() ? -1 : int(r - voci.begin());
}

void frmApri::scegli(const std::optional<archivio::Voce>& voce) {
    const int riga = this->riga(voce);
    scelta = riga < 0 ? std::nullopt : std::optional(voci[std::size_t(riga)]);
    // Selecting the row in code must not re-enter scegli through itemSelectionChanged.
    const QSignalBlocker blocco(grdPonti);
    if (riga < 0)
        grdPonti->clearSelection();
    else
        grdPonti->selectRow(riga);
    // A row without a usable ID can be chosen too: "Apri" says why it cannot open it.
    cmdApri->setEnabled(riga >= 0);
    cmdElimina->setEnabled(riga >= 0);
}

void frmApri::cmdApri_Click() {
    // The choice is looked up again, so a bridge the list no longer shows is never opened.
    const int r = riga(scelta);
    if (r < 0) {
        avviso(this, QStringLiteral("Selezionare l'elemento da aprire"));
        return;
    }
    const QString nome = nomePonte(r);
    // Every refusal names the archive's file, which stays as it was.
    const QString comeEra = u'\n' + archivio::rimastoComEra(modVeltrane::cnUtente);
    // No read is tried for an ID of 0 or less; senzaId says why the row cannot open.
    if (scelta->ID <= 0) {
        avviso(this, senzaId(r) + comeEra, TipoAvviso::Attenzione);
        return;
    }
    archivio::PonteSalvato p;
    QString errore, dettagli;
    switch (archivio::leggi(modVeltrane::cnUtente, *scelta, &p, &errore, &dettagli)) {
    case archivio::Lettura::NonTrovato:
        avviso(this, QStringLiteral("Il ponte scelto non è più nell'archivio.") + comeEra);
        // Refills the list, which drops the choice unless the new list still shows an equal row.
        cboCat_Click();
        return;
    case archivio::Lettura::Errore:
        guasto(QStringLiteral("Impossibile aprire il ponte %1").arg(nome), errore, dettagli);
        return;
    case archivio::Lettura::Letto:
        break;
    }
    // apriPonte's errore already names the file and the bridge, so it is shown as it is.
    if (!archivio::apriPonte(p, &errore)) {
        avviso(this, errore, TipoAvviso::Attenzione);
        return;
    }
    accept();
}

QString frmApri::senzaId(int r) const {
    const QString nome = nomePonte(r);
    QString id = grdPonti->item(r, 0)->text();
    // An empty ID is shown as "vuoto" rather than as empty parentheses.
    if (id.isEmpty()) id = QStringLiteral("vuoto");
    // In an archive not found damaged, such an ID can only have been written by another program.
    if (!archivio::archivioDanneggiato(modVeltrane::cnUtente))
        return QStringLiteral(
                   "Il ponte %1 non si può aprire: il suo ID nell'archivio (%2) non è un numero "
                   "intero positivo, come quello di ogni ponte salvato dal programma (il file è "
                   "stato modificato con un altro programma). Si può solo eliminarlo.")
            .arg(nome, id);
    // The damage may have given the row that ID, and may keep "Elimina" from it.
    return QStringLiteral("Il ponte %1 non si può aprire: l'archivio è danneggiato e il suo ID "
                          "(%2) non è un numero intero positivo, come quello di ogni ponte "
                          "salvato dal programma.")
               .arg(nome, id) +
           (archivio::eliminabile(modVeltrane::cnUtente, *scelta)
                ? QStringLiteral(" Si può solo eliminarlo.")
                : QString());
}

void frmApri::cmdElimina_Click() {
    const int r = riga(scelta);
    if (r < 0) {
        avviso(this, QStringLiteral("Selezionare l'elemento da eliminare"));
        return;
    }
    const QString nome = nomePonte(r);
    // Answering no leaves the archive and the list as they are.
    if (!modVeltrane::domanda(this, QStringLiteral("Eliminare il ponte %1?").arg(nome),
                              QStringLiteral("Elimina")))
        return;
    // False with an empty errore means there was no such bridge: no message, only the refill
    // below.
    QString errore, dettagli;
    // Exactly the row chosen, also where another row shares its ID.
    if (!archivio::elimina(modVeltrane::cnUtente, *scelta, &errore, &dettagli) && !errore.isEmpty())
        guasto(QStringLiteral("Il ponte %1 non è stato eliminato").arg(nome), errore, dettagli);
    // Refills in every case, so a deleted or vanished row leaves the list, and the choice with it.
    cboCat_Click();
}
