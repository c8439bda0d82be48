#include "bridges/balcony/frmb.h"

#include "app/casellestrato.h"
#include "archive/archivio.h"
#include "bridges/balcony/clsb.h"
#include "bridges/balcony/frmbris.h"
#include "bridges/elencocategorie.h"
#include "core/controlli.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <numeric>

namespace {
using Casella = CasellaStrato<clsB>;

// Frames by variant: the slab, which the half model holds half of, then the wall.
const std::vector<Casella>& caselle(int tipo) {
    // Variants 1 and 3 look alike: the masonry box feeds the inner leaf (insulation
    // outside it) or the outer leaf (insulation inside it).
    static const std::array<std::vector<Casella>, 4> tabella{{
        {{"2 - Muratura", 0.8, 0.2, &clsB::muroInt}, {"3 - Isolante", 0.04, 0.1, &clsB::isolante}},
        {{"2 - Muratura interna", 0.8, 0.1, &clsB::muroInt},
         {"3 - Isolante", 0.04, 0.1, &clsB::isolante},
         {"4 - Muratura esterna", 0.8, 0.1, &clsB::muroEst}},
        {{"2 - Muratura", 0.8, 0.2, &clsB::muroEst}, {"3 - Isolante", 0.04, 0.1, &clsB::isolante}},
        {{"2 - Struttura leggera", 0.12, 0.3, &clsB::isolante}},
    }};
    return tabella[std::size_t(std::clamp(tipo, 1, 4) - 1)];
}

const QString nomeProfondita = QStringLiteral("profondità del balcone");
} // namespace

frmB::frmB(frmBris* risultati, QWidget* parent)
    : FrmInput(QStringLiteral("B"), 4, {QStringLiteral("U sezione corrente")}, parent),
      frmRis(risultati) {
    txtL[0] =
        aggiungiCasella(0, QStringLiteral("lunghezza l"), QStringLiteral("m"), nomeProfondita);
    txtL[0]->setToolTip(
        QStringLiteral("Profondità del balcone oltre la faccia esterna della parete"));
    const char* titoli[4] = {"1 - Solaio", "2 - Muratura interna", "3 - Isolante",
                             "4 - Muratura esterna"};
    const double lambda[4] = {1.4, 0.8, 0.04, 0.8}; // W/mK
    const double spess[4] = {0.15, 0.1, 0.1, 0.1};  // m
    for (std::size_t i = 0; i < strati.size(); ++i) {
        strati[i].fraMat->setTitle(QString::fromUtf8(titoli[i]));
        scriviNumero(strati[i].txtLambda, lambda[i]);
        scriviNumero(strati[i].txtSpess, spess[i]);
    }
    scriviNumero(txtL[0], 0.6);
    frmRis->setFormDati(this);
}

FrmRisultati* frmB::risultati() {
    return frmRis;
}

std::shared_ptr<clsPonte> frmB::modello() const {
    return modVeltrane::ponteB;
}

void frmB::nuovo() {
    const std::shared_ptr<clsB> m = modVeltrane::ponteB;
    if (!m) return;
    // The slab, its depth and the indoor temperature keep what they hold.
    preparaNuovo(categoria::B, m->tipo(), caselleStrato::predefiniti(caselle(m->tipo()), 1), 1);
    leggiDati();
}

void frmB::leggiDati() {
    const std::shared_ptr<clsB> m = modVeltrane::ponteB;
    if (!m) return;
    // The box holds the whole slab; the half model keeps half of it.
    caselleStrato::leggi(strati[0], m->solaio, 0.5);
    m->solaio.alt = leggi(txtL[0]);
    caselleStrato::leggi(strati, 1, caselle(m->tipo()), *m);
    m->calcU();
    mostraU(0, m->U());
}

QString frmB::verificaDati(QWidget** focus) const {
    // A missing depth is asked for first, whatever else the form holds.
    if (leggi(txtL[0]) == 0) return verificaProfondita(focus);
    return FrmInput::verificaDati(focus);
}

QString frmB::verificaProfondita(QWidget** focus) const {
    const double profondita = leggi(txtL[0]); // m
    QString rifiuto;
    if (profondita == 0)
        rifiuto = QStringLiteral("Inserire la profondità del balcone");
    else
        rifiuto = controlli::positivo(profondita, nomeProfondita);
    if (!rifiuto.isEmpty()) *focus = txtL[0];
    return rifiuto;
}

QString frmB::verificaStrati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaStrati(focus);
    if (rifiuto.isEmpty()) rifiuto = verificaProfondita(focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    rifiuto = verificaTotale({0}, QStringLiteral("del solaio"), focus);
    if (!rifiuto.isEmpty() || !modVeltrane::ponteB) return rifiuto;
    std::vector<int> parete(caselle(modVeltrane::ponteB->tipo()).size());
    std::iota(parete.begin(), parete.end(), 1);
    return verificaTotale(parete, QStringLiteral("della parete"), focus);
}

void frmB::raccogliArchivio(archivio::PonteSalvato& p) {
    FrmInput::raccogliArchivio(p);
    p.extra[archivio::colonna::alt] = archivio::numero(txtL[0]->text());
}

void frmB::ripristinaArchivio(const archivio::PonteSalvato& p) {
    FrmInput::ripristinaArchivio(p);
    // A row saved without a depth opens with the box blank, which "Calcola" asks to fill.
    const auto it = p.extra.find(archivio::colonna::alt);
    txtL[0]->setText(it != p.extra.end() ? archivio::testo(it->second) : QString());
}
