#include "archive/frmapri.h"

#include "app/avvisi.h"
#include "app/tema.h"
#include "archive/archivio.h"
#include "archive/pontecorrente.h"
#include "core/modveltrane.h"
#include "core/twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using modVeltrane::avviso;
using modVeltrane::TipoAvviso;

namespace {
const char* const voci[] = {"Tutti i ponti",    "Giunti parete-copertura", "Balconi",
                            "Angoli",           "Solai interpiano",        "Pareti interne",
                            "Pilastri",         "Serramenti",
                            "Solai su terreno o ambienti non riscaldati"};
constexpr int larghezzaId = 500;     // twips
constexpr int larghezzaDescr = 6000; // twips
} // namespace

frmApri::frmApri(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Apri"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cboCat = new QComboBox(this);
    for (const char* v : voci)
        cboCat->addItem(QString::fromUtf8(v));
    cboCat->setMinimumWidth(twipPx(3735));

    grdPonti = new QTableWidget(0, 2, this);
    grdPonti->setHorizontalHeaderLabels({QString(), QStringLiteral("Descrizione")});
    grdPonti->verticalHeader()->hide();
    grdPonti->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);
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
        if (righe.isEmpty())
            scegli(0);
        else
            grdPonti_Click(righe.first().row());
    });
    connect(grdPonti, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        grdPonti_Click(r);
        cmdApri_Click();
    });
    connect(cmdApri, &QPushButton::clicked, this, &frmApri::cmdApri_Click);
    connect(cmdElimina, &QPushButton::clicked, this, &frmApri::cmdElimina_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    modVeltrane::applicaColoriDialogo(this);
    resize(twipPx(7200), twipPx(5340));
    cboCat_Click();
}

void frmApri::cboCat_Click() {
    const int voce = cboCat->currentIndex();
    if (voce < 0)
        return;
    QString errore;
    const auto elenco = archivio::elenco(modVeltrane::cnUtente, voce - 1, &errore);
    if (!elenco)
        avviso(this, QStringLiteral("Impossibile leggere l'archivio dei ponti salvati: %1").arg(errore),
               TipoAvviso::Errore);
    const std::vector<archivio::Voce> righe = elenco.value_or(std::vector<archivio::Voce>{});
    const QSignalBlocker blocco(grdPonti);
    grdPonti->clearContents();
    grdPonti->setRowCount(int(righe.size()));
    for (int r = 0; r < int(righe.size()); ++r) {
        auto* id = new QTableWidgetItem(QString::number(righe[std::size_t(r)].ID));
        id->setData(Qt::UserRole, righe[std::size_t(r)].ID);
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPonti->setItem(r, 0, id);
        grdPonti->setItem(r, 1, new QTableWidgetItem(righe[std::size_t(r)].descr));
    }
    // The choice survives a new list only while the list shows it.
    scegli(scelto);
}

void frmApri::grdPonti_Click(int riga) {
    const QTableWidgetItem* id = grdPonti->item(riga, 0);
    if (id)
        scegli(id->data(Qt::UserRole).toInt());
}

int frmApri::riga(int id) const {
    for (int r = 0; id > 0 && r < grdPonti->rowCount(); ++r)
        if (grdPonti->item(r, 0)->data(Qt::UserRole).toInt() == id)
            return r;
    return -1;
}

void frmApri::scegli(int id) {
    const int riga = this->riga(id);
    scelto = riga < 0 ? 0 : id;
    const QSignalBlocker blocco(grdPonti);
    if (riga < 0)
        grdPonti->clearSelection();
    else
        grdPonti->selectRow(riga);
    cmdApri->setEnabled(scelto > 0);
    cmdElimina->setEnabled(scelto > 0);
}

void frmApri::cmdApri_Click() {
    if (scelto == 0) {
        avviso(this, QStringLiteral("Selezionare l'elemento da aprire"));
        return;
    }
    archivio::PonteSalvato p;
    QString errore;
    switch (archivio::leggi(modVeltrane::cnUtente, scelto, &p, &errore)) {
    case archivio::Lettura::NonTrovato:
        avviso(this, QStringLiteral("Il ponte scelto non è più nell'archivio."));
        cboCat_Click();
        return;
    case archivio::Lettura::Errore:
        avviso(this, QStringLiteral("Impossibile aprire il ponte scelto: %1.").arg(errore),
               TipoAvviso::Errore);
        return;
    case archivio::Lettura::Letto:
        break;
    }
    if (!archivio::apriPonte(p, &errore)) {
        avviso(this, errore, TipoAvviso::Attenzione);
        return;
    }
    accept();
}

void frmApri::cmdElimina_Click() {
    if (scelto == 0) {
        avviso(this, QStringLiteral("Selezionare l'elemento da eliminare"));
        return;
    }
    const QString descr = grdPonti->item(riga(scelto), 1)->text();
    if (!modVeltrane::domanda(this, QStringLiteral("Eliminare ") + descr + QStringLiteral("?"),
                              QStringLiteral("Elimina")))
        return;
    QString errore;
    if (!archivio::elimina(modVeltrane::cnUtente, scelto, &errore) && !errore.isEmpty())
        avviso(this,
               QStringLiteral("Il ponte \"%1\" non è stato eliminato: %2\nL'archivio è rimasto com'era.")
                   .arg(descr, errore),
               TipoAvviso::Errore);
    cboCat_Click();
}
