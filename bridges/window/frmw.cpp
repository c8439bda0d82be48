/*
 * Input form of the window-frame junction. It sets the boxes for each wall build-up, adds three
 * reveal boxes (ℓ, si, se) shown only for the split masonry, reads the boxes into the shared clsW
 * model, archives the extra boxes and runs the checks before a calculation. nuovo sets the boxes
 * for the model's variant and then reads them; leggiDati copies the boxes into the model and
 * recomputes its U. verificaStrati chains the base checks with the wall, frame and reveal checks,
 * stopping at the first rejection.
 */
#include "bridges/window/frmw.h"

#include "app/casellestrato.h"
#include "archive/archivio.h"
#include "bridges/elencocategorie.h"
#include "bridges/window/clsw.h"
#include "bridges/window/frmwris.h"
#include "core/controlli.h"
#include "core/modveltrane.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using Parete = clsW::Parete;

using Casella = CasellaStrato<clsW>;

// Frames by wall build-up: the window frame, then the wall.
const std::vector<Casella>& caselle(Parete p) {
    // Each entry pairs a title, a default conductivity and a default thickness with the clsW layer
    // it fills; the vectors are built once and shared by every call. The frame always comes first,
    // so box 0 is the frame and box 1 is the wall's first layer.
    constexpr Casella telaio{"1 - Telaio", 0.1, 0.06, &clsW::telaio};
    static const std::vector<Casella> esterna{telaio,
                                              {"2 - Muratura", 0.8, 0.2, &clsW::muroInt},
                                              {"3 - Isolante", 0.04, 0.1, &clsW::isolante}};
    // The masonry's material fills both of its parts; their thicknesses are si and se.
    static const std::vector<Casella> divisa{telaio,
                                             {"2 - Muratura", 0.8, 0.2, &clsW::muroInt},
                                             {"3 - Isolante", 0.04, 0.1, &clsW::isolante}};
    static const std::vector<Casella> interna{telaio,
                                              {"2 - Muratura", 0.8, 0.2, &clsW::muroEst},
                                              {"3 - Isolante", 0.04, 0.1, &clsW::isolante}};
    static const std::vector<Casella> leggera{
        telaio, {"2 - Struttura leggera", 0.12, 0.3, &clsW::isolante}};
    static const std::vector<Casella> cassa{telaio,
                                            {"2 - Muratura interna", 0.8, 0.1, &clsW::muroInt},
                                            {"3 - Isolante", 0.04, 0.1, &clsW::isolante},
                                            {"4 - Muratura esterna", 0.8, 0.1, &clsW::muroEst}};
    switch (p) {
    case Parete::isolataFuori:
        return esterna;
    case Parete::divisa:
        return divisa;
    case Parete::isolataDentro:
        return interna;
    case Parete::leggera:
        return leggera;
    case Parete::cassaVuota:
        return cassa;
    }
    // Reached only by a value outside the enum.
    return esterna;
}
} // namespace

frmW::frmW(frmWris* risultati, QWidget* parent)
    : FrmInput(QStringLiteral("W"), 4, {QStringLiteral("U sezione corrente")}, parent),
      frmRis(risultati) {
    // The four boxes hold the cavity wall's titles and values until nuovo sets those of a
    // build-up.
    const char* iniziali[4][3] = {{"1 - Telaio", "0.1", "0.06"},
                                  {"2 - Muratura interna", "0.8", "0.1"},
                                  {"3 - Isolante", "0.04", "0.1"},
                                  {"4 - Muratura esterna", "0.8", "0.1"}};
    for (std::size_t i = 0; i < strati.size(); ++i) {
        strati[i].fraMat->setTitle(QString::fromUtf8(iniziali[i][0]));
        strati[i].txtLambda->setText(QString::fromUtf8(iniziali[i][1]));
        strati[i].txtSpess->setText(QString::fromUtf8(iniziali[i][2]));
    }
    // The reveal boxes keep their texts from one variant to the next.
    txtL[0] = aggiungiCasella(
        2, QStringLiteral("ℓ"), QStringLiteral("m"),
        QStringLiteral("3 - Isolante, lunghezza ℓ della muratura che chiude l'isolante"));
    txtL[1] = aggiungiCasella(1, QStringLiteral("si"), QStringLiteral("m"),
                              QStringLiteral("2 - Muratura, spessore interno si"));
    txtL[2] = aggiungiCasella(1, QStringLiteral("se"), QStringLiteral("m"),
                              QStringLiteral("2 - Muratura, spessore esterno se"));
    // ℓ 0.2 m, si 0.1 m and se 0.1 m, all hidden at first; nuovo shows them for the split masonry
    // only.
    const double risvolti[3] = {0.2, 0.1, 0.1}; // m: ℓ, si, se
    for (std::size_t k = 0; k < txtL.size(); ++k) {
        scriviNumero(txtL[k], risvolti[k]);
        mostraCasella(txtL[k], false);
    }
    frmRis->setFormDati(this);
}

FrmRisultati* frmW::risultati() {
    return frmRis;
}

std::shared_ptr<clsPonte> frmW::modello() const {
    return modVeltrane::ponteW;
}

// Does nothing without a model. For the split masonry, the masonry's thickness box gives way to si
// and se, and spessoreParete relies on this by skipping hidden boxes. The final leggiDati puts the
// new defaults into the model.
void frmW::nuovo() {
    const std::shared_ptr<clsW> m = modVeltrane::ponteW;
    if (!m) return;
    const Parete p = clsW::parete(m->tipo());
    preparaNuovo(categoria::W, m->tipo(), caselleStrato::predefiniti(caselle(p)));
    // The split masonry's reveal boxes, si and se in place of its thickness.
    const bool divisa = p == Parete::divisa;
    for (QLineEdit* box : txtL)
        mostraCasella(box, divisa);
    mostraCasella(strati[1].txtSpess, !divisa);
    leggiDati();
}

// For the split masonry, one material box fills both muroInt and muroEst. The thicknesses set
// after it are si and se, and l goes into isolante.alt, where calcDelta reads it for the strip.
// calcU runs last, so U is that of the layers just read.
void frmW::leggiDati() {
    const std::shared_ptr<clsW> m = modVeltrane::ponteW;
    if (!m || txtL[2] == nullptr) // the boxes are still being made
        return;
    const Parete p = clsW::parete(m->tipo());
    caselleStrato::leggi(strati, 0, caselle(p), *m);
    if (p == Parete::divisa) {
        // The masonry box fills the outer part too; si and se are the parts' thicknesses.
        caselleStrato::leggi(strati[1], m->muroEst);
        m->muroInt.setSpess(leggi(txtL[1]));
        m->muroEst.setSpess(leggi(txtL[2]));
        m->isolante.alt = leggi(txtL[0]);
    }
    m->calcU();
    mostraU(0, m->U());
}

namespace {
// The archive's column of each reveal box txtL(k).
const std::array<QString, 3>& colonneRisvolto() {
    static const std::array<QString, 3> colonne{archivio::colonna::mazzL, archivio::colonna::mazzSi,
                                                archivio::colonna::mazzSe};
    return colonne;
}
} // namespace

// The reveal boxes are stored whatever the variant, so their texts come back with the row.
void frmW::raccogliArchivio(archivio::PonteSalvato& p) {
    FrmInput::raccogliArchivio(p);
    for (std::size_t k = 0; k < txtL.size(); ++k)
        p.extra[colonneRisvolto()[k]] = archivio::numero(txtL[k]->text());
}

void frmW::ripristinaArchivio(const archivio::PonteSalvato& p) {
    FrmInput::ripristinaArchivio(p);
    for (std::size_t k = 0; k < txtL.size(); ++k) {
        // A row saved before the columns existed leaves the box as it is.
        const auto it = p.extra.find(colonneRisvolto()[k]);
        if (it != p.extra.end()) txtL[k]->setText(archivio::testo(it->second));
    }
}

// Sums the wall's visible thickness boxes, leaving out box 0 (the frame), and adds si and se for
// the split masonry. Example: insulation 0.1 m with si 0.1 m and se 0.1 m gives 0.3 m. The result
// is right only after nuovo has hidden the masonry's box.
double frmW::spessoreParete() const {
    const std::shared_ptr<clsW> m = modVeltrane::ponteW;
    const Parete p = clsW::parete(m->tipo());
    double t = 0; // m
    for (std::size_t i = 1; i < caselle(p).size(); ++i)
        if (!strati[i].txtSpess->isHidden()) t += leggi(strati[i].txtSpess);
    if (p == Parete::divisa) t += leggi(txtL[1]) + leggi(txtL[2]);
    return t;
}

// Each check runs only if every earlier one passed, so the first rejection is returned and sets
// the focus. Without a model, only the base check applies.
QString frmW::verificaStrati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaStrati(focus);
    if (!modVeltrane::ponteW) return rifiuto;
    if (rifiuto.isEmpty()) rifiuto = verificaParete(focus);
    if (rifiuto.isEmpty()) rifiuto = verificaTelaio(focus);
    if (rifiuto.isEmpty()) rifiuto = verificaRisvolto(focus);
    return rifiuto;
}

// si and se are each checked as a layer against the masonry box strati[1].
QString frmW::verificaParete(QWidget** focus) const {
    const Parete p = clsW::parete(modVeltrane::ponteW->tipo());
    // The two parts of the split masonry are layers of their own.
    if (p == Parete::divisa)
        for (QLineEdit* parte : {txtL[1], txtL[2]}) {
            const QString rifiuto = verificaStrato(strati[1], parte, focus);
            if (!rifiuto.isEmpty()) return rifiuto;
        }
    const QString rifiuto =
        controlli::spessoreTotale(spessoreParete(), QStringLiteral("della parete"));
    // The focus goes to a visible box: si for the split masonry, whose thickness box is hidden.
    if (!rifiuto.isEmpty()) *focus = p == Parete::divisa ? txtL[1] : strati[1].txtSpess;
    return rifiuto;
}

// The positive check comes first, so the thickness limit is only tested on a usable frame; either
// rejection focuses the frame's thickness box.
QString frmW::verificaTelaio(QWidget** focus) const {
    const int v = modVeltrane::ponteW->tipo();
    const double s = leggi(strati[0].txtSpess); // m
    QString rifiuto =
        controlli::positivo(s, strati[0].fraMat->title().trimmed() + QStringLiteral(", spessore"));
    // A frame thicker than the wall would model a wall that is not there.
    // Variant 15: the frame stands in the masonry, inside the insulation.
    if (rifiuto.isEmpty())
        rifiuto = v == 15
                      ? controlli::entroSpessore(s, leggi(strati[1].txtSpess),
                                                 QStringLiteral("del telaio"),
                                                 QStringLiteral("della muratura"))
                      : controlli::entroSpessore(s, spessoreParete(), QStringLiteral("del telaio"),
                                                 QStringLiteral("della parete"));
    if (!rifiuto.isEmpty()) *focus = strati[0].txtSpess;
    return rifiuto;
}

// The strip that posaRighe lays at the wall's end must fit within lunghezzaParete. For the split
// masonry this means l; for variants 6, 12 and 18 it means the insulation thickness, whose columns
// set that strip's length. Other variants have no strip and pass.
QString frmW::verificaRisvolto(QWidget** focus) const {
    const int v = modVeltrane::ponteW->tipo();
    const double tratto = clsW::lunghezzaParete; // m, the wall modelled from the opening
    QLineEdit* box = nullptr;
    QString rifiuto;
    if (clsW::parete(v) == Parete::divisa) {
        box = txtL[0];
        rifiuto = controlli::lunghezzaNelTratto(leggi(box), tratto, nomeCasella(box));
    } else if (clsW::risvoltoInterno(v) || clsW::risvoltoEsterno(v)) {
        // The insulation turned along the reveal lies within the modelled wall.
        box = strati[2].txtSpess;
        rifiuto = controlli::lunghezzaNelTratto(leggi(box), tratto, nomeCasella(box));
    }
    if (!rifiuto.isEmpty()) *focus = box;
    return rifiuto;
}
