/*
 * Input form of the floor category. It shows the layer frames of the variant's build-up plus
 * either a soil frame or an unheated-space frame, chosen by the model's kind. Edits go through
 * leggiDati into the shared model modVeltrane::ponteGF, which recomputes calcU and shows the wall
 * U. verificaDati and verificaStrati add the checks the template cannot make for boxes without a
 * thickness. The archive keeps the soil conductivity or the space temperature in the one Ta
 * column. Methods that need the model read it anew and return early, or fall back, when it is
 * empty.
 */
#include "bridges/floor/frmgf.h"

#include "app/casellestrato.h"
#include "app/sfogliamateriali.h"
#include "app/tema.h"
#include "archive/archivio.h"
#include "bridges/floor/clsgf.h"
#include "bridges/floor/frmgfris.h"
#include "bridges/floor/frmsfris.h"
#include "core/controlli.h"
#include "core/modveltrane.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {
// Default soil conductivity set by nuovo; the same value as the box's initial text.
constexpr double lambdaTerraIniziale = 2; // W/mK
// Example: clay's 15 becomes 1.5 W/mK.
constexpr double decimiPerUnita = 10;     // the soil list's data are tenths of W/mK
constexpr int larghezzaMateriale = 150;   // px, the material boxes

// The soil list: name and conductivity in tenths of W/mK.
const std::array<std::pair<const char*, int>, 3> terreni{{
    {"Argilla", 15},
    {"Sabbia o ghiaia", 20},
    {"Roccia omogenea", 35},
}};

// Same formula as clsPavimento::gruppo, taken from a variant number so caselle can stay static; 1
// and 9 both give 1.
int gruppo(int variante) {
    return (variante - 1) % 4 + 1;
}
} // namespace

frmGF::frmGF(frmGFris* suTerreno, frmSFris* suNonRiscaldato, QWidget* parent)
    : FrmInput(QStringLiteral("GF"), nStrati, {QStringLiteral("U sezione corrente")}, parent),
      frmRisTerreno(suTerreno), frmRisNonRiscaldato(suNonRiscaldato) {
    // Six frames side by side in a window 1280 px wide.
    for (const Strato& s : strati)
        s.txtMat->setMinimumWidth(larghezzaMateriale);
    // Its thickness box is hidden because calcU derives that thickness.
    const Strato& muroTerra = strati[casellaMuroTerra];
    mostraCasella(muroTerra.txtSpess, false);
    // A material picked for it brings no thickness: it has the wall's.
    sfoglia->collegaStrato(casellaMuroTerra, nullptr,
                           {muroTerra.txtMat, muroTerra.txtLambda, nullptr});
    // Both frames are built once; nuovo shows the one for the model's kind.
    aggiungiRiquadro(fraTerra = creaTerra());
    aggiungiRiquadro(fraCantina = creaCantina());
    fraCantina->hide();
    modVeltrane::applicaColori(this);
    // Both results forms read their input from this one form.
    frmRisTerreno->setFormDati(this);
    frmRisNonRiscaldato->setFormDati(this);
}

QGroupBox* frmGF::creaTerra() {
    auto* fra = new QGroupBox(QStringLiteral("Terreno"), this);
    auto* g = new QGridLayout(fra);
    cboTerr = new QComboBox(fra);
    for (const auto& [nome, decimi] : terreni)
        cboTerr->addItem(QString::fromUtf8(nome), decimi);
    // No soil is preselected, so the typed value stands until the user picks one.
    cboTerr->setCurrentIndex(-1);
    connect(cboTerr, &QComboBox::activated, this, &frmGF::cboTerr_Click);
    txtLambdaTerra = new QLineEdit(QStringLiteral("2"), fra);
    txtLambdaTerra->setFixedWidth(80);
    txtLambdaTerra->setAccessibleName(QStringLiteral("Conduttività del terreno"));
    modVeltrane::FiltroTasti::installa(txtLambdaTerra);
    // Each edit pushes the value into the model and recomputes U.
    connect(txtLambdaTerra, &QLineEdit::textChanged, this, [this] { leggiDati(); });
    g->addWidget(cboTerr, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("λ"), fra), 0, 1, Qt::AlignRight);
    g->addWidget(txtLambdaTerra, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("W/m K"), fra), 0, 3);
    return fra;
}

QGroupBox* frmGF::creaCantina() {
    auto* fra = new QGroupBox(QStringLiteral("Ambiente non riscaldato"), this);
    auto* g = new QGridLayout(fra);
    txtTa = new QLineEdit(QStringLiteral("10"), fra);
    txtTa->setFixedWidth(60);
    txtTa->setAccessibleName(QStringLiteral("Temperatura dell'ambiente non riscaldato"));
    modVeltrane::FiltroTasti::installa(txtTa);
    // The temperature is the model's as soon as it is typed.
    connect(txtTa, &QLineEdit::textChanged, this, [this] { leggiDati(); });
    g->addWidget(new QLabel(QStringLiteral("Temperatura "), fra), 0, 0);
    g->addWidget(txtTa, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("°C"), fra), 0, 2);
    // The stretch column keeps the boxes packed to the left.
    g->setColumnStretch(3, 1);
    return fra;
}

const std::vector<frmGF::Casella>& frmGF::caselle(int variante) {
    using P = clsPavimento;
    constexpr Casella solaio{"1 - Solaio", 1.4, 0.2, &P::solaio};
    constexpr Casella isoSol{"2 - Isolante solaio", 0.04, 0.1, &P::isoSol};
    constexpr Casella isolante{"4 - Isolante", 0.04, 0.1, &P::isoPar};
    // The wall below the floor: its thickness is the part of the wall it continues (calcU).
    const auto muroTerra = [](const char* didascalia) {
        // casellaMuroTerra is passed explicitly, so the wall below the floor stays tied to box 5
        // even in group 4, where it is the fourth entry.
        return Casella{didascalia, 0.8, 0, &P::muroTerra, casellaMuroTerra, 0};
    };
    // Built once and shared by every call; the wall rows follow the box order of clsPavimento's
    // caselleParete.
    static const std::array<std::vector<Casella>, 4> tabella{{
        {solaio,
         isoSol,
         {"3 - Muratura", 0.8, 0.2, &P::muroInt},
         isolante,
         muroTerra("5 - Parete interrata")},
        {solaio,
         isoSol,
         {"3 - Muratura interna", 0.8, 0.1, &P::muroInt},
         isolante,
         {"5 - Muratura esterna", 0.8, 0.1, &P::muroEst},
         muroTerra("6 - Parete interrata")},
        {solaio,
         isoSol,
         {"3 - Muratura", 0.8, 0.2, &P::muroEst},
         isolante,
         muroTerra("5 - Parete interrata")},
        {solaio,
         isoSol,
         {"3 - Struttura leggera", 0.12, 0.3, &P::isoPar},
         muroTerra("4 - Parete interrata")},
    }};
    return tabella[std::size_t(gruppo(variante) - 1)];
}

// Without a model the ground results form is returned.
FrmRisultati* frmGF::risultati() {
    const std::shared_ptr<clsPavimento> m = modVeltrane::ponteGF;
    if (m && !m->suTerreno()) return frmRisNonRiscaldato;
    return frmRisTerreno;
}

std::shared_ptr<clsPonte> frmGF::modello() const {
    return modVeltrane::ponteGF;
}

void frmGF::nuovo() {
    const std::shared_ptr<clsPavimento> m = modVeltrane::ponteGF;
    if (!m) return;
    fraTerra->setVisible(m->suTerreno());
    fraCantina->setVisible(!m->suTerreno());
    // The per-frame values in caselle seed the boxes of the new bridge.
    preparaNuovo(categoria::GF, m->tipo(), caselleStrato::predefiniti(caselle(m->tipo())));
    strati[casellaMuroTerra]
        .txtSpess->clear(); // hidden: the wall below the floor has no thickness of its own
    // Reset for either kind; the soil frame is simply hidden over an unheated space.
    scriviNumero(txtLambdaTerra, lambdaTerraIniziale);
    leggiDati();
}

void frmGF::leggiDati() {
    const std::shared_ptr<clsPavimento> m = modVeltrane::ponteGF;
    if (!m) return;
    caselleStrato::leggi(strati, 0, caselle(m->tipo()), *m);
    // The kind is chosen by type: a clsGF takes the soil conductivity, any other floor model takes
    // the unheated space's temperature.
    if (auto* suolo = dynamic_cast<clsGF*>(m.get()))
        suolo->terra.setLambda(leggi(txtLambdaTerra));
    else
        m->elFin.setTa(leggi(txtTa));
    // Recomputed after every read so the shown U matches the boxes.
    m->calcU();
    mostraU(0, m->U());
}

void frmGF::cboTerr_Click(int indice) {
    // An index of −1 means no choice and leaves the box as it is; sand's 20 writes 2.
    if (indice >= 0)
        scriviNumero(txtLambdaTerra, cboTerr->itemData(indice).toInt() / decimiPerUnita);
}

QString frmGF::verificaDati(QWidget** focus) const {
    // The template's checks come first; only when they pass are the kind's own boxes checked.
    QString rifiuto = FrmInput::verificaDati(focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    const std::shared_ptr<clsPavimento> m = modVeltrane::ponteGF;
    if (!m) return {};
    // The soil has no thickness box, so the template does not check its conductivity.
    if (m->suTerreno()) {
        rifiuto = controlli::conduttivita(leggi(txtLambdaTerra), fraTerra->title());
        if (!rifiuto.isEmpty()) {
            *focus = txtLambdaTerra;
            return rifiuto;
        }
    } else {
        const QString nome = QStringLiteral("temperatura dell'ambiente non riscaldato");
        // An empty box gets its own message before the range check.
        rifiuto = txtTa->text().trimmed().isEmpty() ? QStringLiteral("Inserire la %1.").arg(nome)
                                                    : controlli::temperatura(leggi(txtTa), nome);
        if (!rifiuto.isEmpty()) {
            *focus = txtTa;
            return rifiuto;
        }
    }
    return {};
}

QString frmGF::verificaStrati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaStrati(focus);
    const std::shared_ptr<clsPavimento> m = modVeltrane::ponteGF;
    if (!rifiuto.isEmpty() || !m) return rifiuto;
    // The wall below the floor has no thickness box, so the template does not
    // check its conductivity.
    const Strato& muroTerra = strati[casellaMuroTerra];
    rifiuto =
        controlli::conduttivita(leggi(muroTerra.txtLambda), muroTerra.fraMat->title().trimmed());
    if (!rifiuto.isEmpty()) {
        *focus = muroTerra.txtLambda;
        return rifiuto;
    }
    std::vector<int> parete, continuata;
    const std::vector<clsMat*> muro = m->stratiParete();
    const std::vector<const clsMat*> sotto = m->stratiContinuati();
    // Wall layer k sits in box 2 + k. Example, group 3: muroEst and isoPar are boxes 2 and 3, and
    // only box 2 is continued below the floor.
    for (std::size_t k = 0; k < muro.size(); ++k) {
        parete.push_back(int(2 + k));
        // Matched by identity, since both lists point to the same model members.
        if (std::find(sotto.begin(), sotto.end(), muro[k]) != sotto.end())
            continuata.push_back(int(2 + k));
    }
    rifiuto = verificaTotale(parete, QStringLiteral("della parete"), focus);
    // On the ground only the wall's total is checked.
    if (!rifiuto.isEmpty() || m->suTerreno()) return rifiuto;
    // Over an unheated space the wall below the floor is part of the grid: without
    // a thickness its outer face would also be the unheated space's.
    rifiuto = verificaTotale(
        continuata, QStringLiteral("della parte di parete che prosegue sotto il solaio"), focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    // Boxes 0 and 1: the slab and the floor insulation.
    return verificaTotale({0, 1}, QStringLiteral("del solaio"), focus);
}

void frmGF::raccogliArchivio(archivio::PonteSalvato& p) {
    FrmInput::raccogliArchivio(p);
    // The wall below the floor has no thickness of its own.
    p.strati.at(casellaMuroTerra).spess = std::nullopt;
    const std::shared_ptr<clsPavimento> m = modVeltrane::ponteGF;
    // The soil conductivity is stored when the kind is on the ground or no model exists; otherwise
    // the temperature is stored.
    p.extra[archivio::colonna::Ta] =
        archivio::numero((!m || m->suTerreno() ? txtLambdaTerra : txtTa)->text());
}

void frmGF::ripristinaArchivio(const archivio::PonteSalvato& p) {
    FrmInput::ripristinaArchivio(p);
    // The hidden thickness box is cleared again after the template fills it.
    strati[casellaMuroTerra].txtSpess->clear();
    const auto Ta = p.extra.find(archivio::colonna::Ta);
    const std::shared_ptr<clsPavimento> m = modVeltrane::ponteGF;
    if (Ta != p.extra.end() && m)
        (m->suTerreno() ? txtLambdaTerra : txtTa)->setText(archivio::testo(Ta->second));
}
