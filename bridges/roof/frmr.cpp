#include "bridges/roof/frmr.h"

#include "archive/archivio.h"
#include "bridges/roof/clsr.h"
#include "bridges/roof/frmrris.h"
#include "core/clsclima.h"
#include "core/controlli.h"
#include "core/disegnoponti.h"
#include "core/modveltrane.h"
#include "bridges/elencocategorie.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace {
// Boxes 0 and 1 are the slab and the roof insulation in every variant.
enum Casella { solaio, isoSol, parete, isoPar, quinta };

// What a variant puts in boxes 2-4 and which extra box it shows.
struct Variante {
    const char* didascalia2;
    double lambda2, spess2; // W/mK, m: defaults of box 2
    clsMat clsR::*strato2;
    bool isolantePar;        // box 3: "4 - Isolante parete" into isoPar
    const char* didascalia4; // nullptr: box 4 hidden
    double lambda4;          // W/mK
    clsMat clsR::*strato4;
    bool spessore4;   // box 4 has its thickness (not the light parapet of 11)
    int altezza;      // txtL box of the parapet height, -1 without a parapet
    bool striscia;    // txtL(2): the strip of variant 10
};

constexpr double lambdaIsolante = 0.04; // W/mK, box 3 default
constexpr double spessPredefinito = 0.1; // m, boxes 3 and 4

const Variante& variante(int tipo) {
    using R = clsR;
    // Box 2, box 3, box 4, extra box: one variant a row.
    static const Variante muratura{"3 - Muratura",  0.8, 0.2, &R::muroInt, true,
                                   nullptr,         0,   nullptr, true,    -1, false};
    static const Variante doppia{"3 - Muratura interna", 0.8, 0.1, &R::muroInt, true,
                                 "5 - Muratura esterna", 0.8, &R::muroEst, true, -1, false};
    static const Variante esterna{"3 - Muratura", 0.8, 0.2,  &R::muroEst, true,
                                  nullptr,        0,   nullptr, true,     -1, false};
    static const Variante leggera{"3 - Struttura leggera", 0.12, 0.3,  &R::matLegg, false,
                                  nullptr,                 0,    nullptr, true,     -1, false};
    static const Variante parapettoLeggero{"3 - Muratura",          0.8,  0.2, &R::muroInt, true,
                                           "5 - Struttura leggera", 0.12, &R::matLegg, false, 1, false};
    // R12: the strip is box 3, the parapet's height txtL(0).
    static const Variante leggeraConStriscia{"3 - Struttura leggera", 0.12, 0.3,  &R::matLegg, true,
                                             nullptr,                 0,    nullptr, true,     0, false};
    const auto con = [](Variante v, int altezza, bool striscia = false) {
        v.altezza = altezza;
        v.striscia = striscia;
        return v;
    };
    static const std::array<Variante, 12> tabella{
        muratura,          doppia,           esterna,          leggera,
        con(muratura, 0),  con(doppia, 0),   con(esterna, 0),  con(leggera, 0),
        muratura,          con(leggera, -1, true), parapettoLeggero, leggeraConStriscia,
    };
    return tabella[std::size_t(std::clamp(tipo, 1, 12) - 1)];
}
} // namespace

frmR::frmR(frmRris* risultati, QWidget* parent)
    : FrmInput(QStringLiteral("R"), 5, {QStringLiteral("U parete"), QStringLiteral("U solaio")}, parent),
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
    if (v.striscia)
        return txtL[2];
    return v.altezza >= 0 ? txtL[std::size_t(v.altezza)] : nullptr;
}

void frmR::nuovo() {
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    if (!m)
        return;
    const Variante& v = variante(m->tipo());
    cmdAvanti->hide();
    QStringList didascalie{strati[solaio].fraMat->title(), strati[isoSol].fraMat->title(),
                           QString::fromUtf8(v.didascalia2)};
    if (v.isolantePar)
        didascalie << QStringLiteral("4 - Isolante parete");
    if (v.didascalia4)
        didascalie << QString::fromUtf8(v.didascalia4);
    mostraStrati(didascalie);
    for (std::size_t k = 0; k < txtL.size(); ++k)
        mostraCasella(txtL[k], casellaDimensione(m->tipo()) == txtL[k]);
    mostraCasella(strati[quinta].txtSpess, v.spessore4);
    // Box 4's name goes with the values it is given again.
    for (int i : {isoSol, parete, isoPar, quinta})
        if (i != quinta || v.didascalia4)
            strati[std::size_t(i)].txtMat->clear();
    picPonte->setPixmap(QPixmap::fromImage(disegnoPonti::imlPonti(categoria::R).immagine(m->tipo())));
    scriviNumero(strati[parete].txtLambda, v.lambda2);
    scriviNumero(strati[parete].txtSpess, v.spess2);
    if (v.isolantePar) {
        scriviNumero(strati[isoPar].txtLambda, lambdaIsolante);
        scriviNumero(strati[isoPar].txtSpess, spessPredefinito);
    }
    if (v.didascalia4) {
        scriviNumero(strati[quinta].txtLambda, v.lambda4);
        scriviNumero(strati[quinta].txtSpess, spessPredefinito);
    }
    leggiDati();
    if (modVeltrane::clima)
        scriviNumero(txtTe, modVeltrane::clima->Tmin);
}

void frmR::leggiStrato(int i, clsMat& m, bool spessore) {
    const Strato& s = strati[std::size_t(i)];
    m.nome = s.txtMat->text();
    m.setLambda(leggi(s.txtLambda));
    if (spessore)
        m.setSpess(leggi(s.txtSpess));
}

void frmR::leggiDati() {
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    if (!m)
        return;
    const Variante& v = variante(m->tipo());
    leggiStrato(solaio, m->solaio);
    leggiStrato(isoSol, m->isoSol);
    leggiStrato(parete, (*m).*(v.strato2));
    if (v.isolantePar)
        leggiStrato(isoPar, m->isoPar);
    if (v.didascalia4)
        leggiStrato(quinta, (*m).*(v.strato4), v.spessore4);
    if (v.altezza >= 0)
        m->stratoParapetto()->alt = leggi(txtL[std::size_t(v.altezza)]);
    if (v.striscia) { // the strip is of the roof insulation's material
        m->isoPar.setLambda(m->isoSol.lambda());
        m->isoPar.setSpess(leggi(txtL[2]));
    }
    m->calcU();
    mostraU(0, m->Upar(), 0);
    mostraU(1, m->Usol(), 1);
}

QString frmR::verificaDati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaDati(focus);
    const std::shared_ptr<clsR> m = modVeltrane::ponteR;
    if (!rifiuto.isEmpty() || !m)
        return rifiuto;
    const Variante& v = variante(m->tipo());
    // The wall: box 2, with the wall insulation and the outer leaf of the masonry variants.
    std::vector<int> muro{parete};
    if (v.isolantePar && !m->pareteLeggera())
        muro.push_back(isoPar);
    if (v.didascalia4 && v.spessore4)
        muro.push_back(quinta);
    const std::vector<int> copertura{solaio, isoSol};
    for (const auto& [caselle, elemento] :
         {std::pair{muro, "della parete"}, std::pair{copertura, "della copertura"}}) {
        rifiuto = verificaTotale(caselle, QString::fromUtf8(elemento), focus);
        if (!rifiuto.isEmpty())
            return rifiuto;
    }
    if (v.didascalia4 && !v.spessore4) { // the light parapet of 11 takes box 2's thickness
        rifiuto = verificaStrato(strati[quinta], strati[parete].txtSpess, focus);
        if (!rifiuto.isEmpty())
            return rifiuto;
    }
    if (m->tipo() == 7) { // the parapet is the outer leaf alone
        rifiuto = verificaTotale({parete}, QStringLiteral("del parapetto"), focus);
        if (!rifiuto.isEmpty())
            return rifiuto;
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
    if (!m.conStriscia())
        return {};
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
        if (!rifiuto.isEmpty())
            *focus = strati[isoSol].txtLambda;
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
    if (alt != p.extra.end() && box)
        box->setText(archivio::testo(alt->second));
}
