#include "bridges/roof/frmr.h"

#include "app/casellestrato.h"
#include "archive/archivio.h"
#include "bridges/elencocategorie.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/frmrris.h"
#include "core/controlli.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLineEdit>
#include <algorithm>
#include <vector>

namespace {
// Boxes 0 and 1 are the slab and the roof insulation in every variant.
enum Indice { solaio, isoSol, parete, isoPar, quinta };

using Casella = CasellaStrato<clsR>;

// A variant's frames from box 2 on and its extra box.
struct Variante {
    std::vector<Casella> caselle;
    int altezza = -1;      // txtL box of the parapet height, -1 without a parapet
    bool striscia = false; // txtL(2): the strip of variant 10
};

const Variante& variante(int tipo) {
    using R = clsR;
    constexpr Casella muratura{"3 - Muratura", 0.8, 0.2, &R::muroInt};
    constexpr Casella interna{"3 - Muratura interna", 0.8, 0.1, &R::muroInt};
    constexpr Casella esterna{"3 - Muratura", 0.8, 0.2, &R::muroEst};
    constexpr Casella leggera{"3 - Struttura leggera", 0.12, 0.3, &R::matLegg};
    constexpr Casella isolante{"4 - Isolante parete", 0.04, 0.1, &R::isoPar};
    constexpr Casella quintaEsterna{"5 - Muratura esterna", 0.8, 0.1, &R::muroEst};
    // The light parapet of 11 has box 2's thickness: its own box is hidden and unread.
    constexpr Casella parapettoLeggero{"5 - Struttura leggera", 0.12, 0.1, &R::matLegg, -1, 0};
    static const std::array<Variante, 12> tabella{{
        {{muratura, isolante}},
        {{interna, isolante, quintaEsterna}},
        {{esterna, isolante}},
        {{leggera}},
        {{muratura, isolante}, 0},
        {{interna, isolante, quintaEsterna}, 0},
        {{esterna, isolante}, 0},
        {{leggera}, 0},
        {{muratura, isolante}},
        {{leggera}, -1, true},
        {{muratura, isolante, parapettoLeggero}, 1},
        {{leggera, isolante}, 0}, // the strip is box 3, the parapet's height txtL(0)
    }};
    return tabella[std::size_t(std::clamp(tipo, 1, 12) - 1)];
}

// Whether the variant shows box 3 (the wall insulation, or the strip of 12) and box 4.
bool conIsolantePar(const Variante& v) {
    return v.caselle.size() > 1;
}
const Casella* casellaQuinta(const Variante& v) {
    return v.caselle.size() > 2 ? &v.caselle[2] : nullptr;
}
} // namespace

frmR::frmR(frmRris* risultati, QWidget* parent)
    : FrmInput(QStringLiteral("R"), 5, {QStringLiteral("U parete"), QStringLiteral("U solaio")},
               parent),
      frmRis(risultati) {
    const char* iniziali[5][3] = {{"1 - Solaio", "1.4", "0.1"},
                                  {"2 - Isolante solaio", "0.04", "0.1"},
                                  {"3 - Muratura interna", "0.8", "0.1"},
                                  {"4 - Isolante parete", "0.04", "0.1"},
                                  {"5 - Muratura esterna", "0.8", "0.1"}};
    for (std::size_t i = 0; i < strati.size(); ++i) {
        strati[i].fraMat->setTitle(QString::fromUtf8(iniziali[i][0]));
        strati[i].txtLambda->setText(QString::fromUtf8(iniziali[i][1]));
        strati[i].txtSpess->setText(QString::fromUtf8(iniziali[i][2]));
    }
    const QString altezza = QStringLiteral("altezza ℓ");
    const QString parapetto = QStringLiteral("altezza del parapetto");
    txtL[0] = aggiungiCasella(parete, altezza, QStringLiteral("m"), parapetto);
    txtL[1] = aggiungiCasella(quinta, altezza, QStringLiteral("m"), parapetto);
    txtL[2] = aggiungiCasella(isoSol, QStringLiteral("spessore s₄"), QStringLiteral("m"),
                              QStringLiteral("striscia isolante"));
    // First values in the user's number format, as every box the form writes.
    for (QLineEdit* l : {txtL[0], txtL[1]})
        scriviNumero(l, 0.17);
    scriviNumero(txtL[2], 0.1);
    for (QLineEdit* l : txtL)
        mostraCasella(l, false);
    limitiPerElementi({QStringLiteral("Pareti"), QStringLiteral("Coperture")});
    frmRis->setFormDati(this);
}

FrmRisultati* frmR::risultati() {
    return frmRis;
}

std::shared_ptr<clsPonte> frmR::modello() const {
    return modVeltrane::ponteR;
}

QLineEdit* frmR::casellaDimensione(int tipo) const {
    const Variante& v = variante(tipo);
    if (v.striscia) return txtL[2];
    return v.altezza >= 0 ? txtL[std::size_t(v.altezza)] : nullptr;
}

void frmR::nuovo() {
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    if (!m) return;
    const Variante& v = variante(m->tipo());
    // Box 4's name goes only with the values it is given again; box 1's goes with the new bridge.
    const QString nomeQuinta = strati[quinta].txtMat->text();
    preparaNuovo(categoria::R, m->tipo(), caselleStrato::predefiniti(v.caselle, parete), parete);
    strati[isoSol].txtMat->clear();
    if (!casellaQuinta(v)) strati[quinta].txtMat->setText(nomeQuinta);
    for (std::size_t k = 0; k < txtL.size(); ++k)
        mostraCasella(txtL[k], casellaDimensione(m->tipo()) == txtL[k]);
    mostraCasella(strati[quinta].txtSpess, !casellaQuinta(v) || casellaQuinta(v)->quota > 0);
    leggiDati();
}

void frmR::leggiDati() {
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    if (!m || txtL.back() == nullptr) // the boxes are still being made
        return;
    const Variante& v = variante(m->tipo());
    caselleStrato::leggi(strati[solaio], m->solaio);
    caselleStrato::leggi(strati[isoSol], m->isoSol);
    caselleStrato::leggi(strati, parete, v.caselle, *m);
    if (v.altezza >= 0) m->stratoParapetto()->alt = leggi(txtL[std::size_t(v.altezza)]);
    if (v.striscia) { // the strip is of the roof insulation's material
        m->isoPar.setLambda(m->isoSol.lambda());
        m->isoPar.setSpess(leggi(txtL[2]));
    }
    m->calcU();
    mostraU(0, m->Upar(), 0);
    mostraU(1, m->Usol(), 1);
}

QString frmR::verificaStrati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaStrati(focus);
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    if (!rifiuto.isEmpty() || !m) return rifiuto;
    const Variante& v = variante(m->tipo());
    // The wall: box 2, with the wall insulation and the outer leaf of the masonry variants.
    std::vector<int> muro{parete};
    const Casella* q = casellaQuinta(v);
    if (conIsolantePar(v) && !m->pareteLeggera()) muro.push_back(isoPar);
    if (q && q->quota > 0) muro.push_back(quinta);
    const std::vector<int> copertura{solaio, isoSol};
    for (const auto& [caselle, elemento] :
         {std::pair{muro, "della parete"}, std::pair{copertura, "della copertura"}}) {
        rifiuto = verificaTotale(caselle, QString::fromUtf8(elemento), focus);
        if (!rifiuto.isEmpty()) return rifiuto;
    }
    if (q && !(q->quota > 0)) { // the light parapet of 11 takes box 2's thickness
        rifiuto = verificaStrato(strati[quinta], strati[parete].txtSpess, focus);
        if (!rifiuto.isEmpty()) return rifiuto;
    }
    if (m->tipo() == 7) { // the parapet is the outer leaf alone
        rifiuto = verificaTotale({parete}, QStringLiteral("del parapetto"), focus);
        if (!rifiuto.isEmpty()) return rifiuto;
    }
    if (v.altezza >= 0) {
        QLineEdit* h = txtL[std::size_t(v.altezza)];
        rifiuto = controlli::positivo(leggi(h), nomeCasella(h));
        if (!rifiuto.isEmpty()) {
            *focus = h;
            return rifiuto;
        }
    }
    return verificaStriscia(*m, focus);
}

QString frmR::verificaStriscia(const clsR& m, QWidget** focus) const {
    if (!m.conStriscia()) return {};
    // Variant 10: its own box, of the roof insulation; variant 12: box 3.
    const bool propria = variante(m.tipo()).striscia;
    QLineEdit* box = propria ? txtL[2] : strati[isoPar].txtSpess;
    const QString nome = propria ? nomeCasella(box) : strati[isoPar].fraMat->title();
    const double s = leggi(box); // m
    QString rifiuto = controlli::spessore(s, nome);
    if (rifiuto.isEmpty() && s > 0) // the light structure must keep some of its thickness
        rifiuto = controlli::piuSpesso(leggi(strati[parete].txtSpess), s,
                                       strati[parete].fraMat->title(), nome);
    if (!rifiuto.isEmpty()) {
        *focus = box;
        return rifiuto;
    }
    if (propria && s > 0) {
        rifiuto = controlli::conduttivita(leggi(strati[isoSol].txtLambda), nome);
        if (!rifiuto.isEmpty()) *focus = strati[isoSol].txtLambda;
    }
    return rifiuto;
}

void frmR::raccogliArchivio(archivio::PonteSalvato& p) {
    FrmInput::raccogliArchivio(p);
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    QLineEdit* box = m ? casellaDimensione(m->tipo()) : nullptr;
    p.extra[archivio::colonna::alt] = box ? archivio::numero(box->text()) : archivio::Numero(0.0);
}

void frmR::ripristinaArchivio(const archivio::PonteSalvato& p) {
    FrmInput::ripristinaArchivio(p);
    // Only the variant's own box: a bridge without a parapet keeps 0 there,
    // which would leave every later parapet without a height.
    const auto alt = p.extra.find(archivio::colonna::alt);
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    QLineEdit* box = m ? casellaDimensione(m->tipo()) : nullptr;
    if (alt != p.extra.end() && box) box->setText(archivio::testo(alt->second));
}
