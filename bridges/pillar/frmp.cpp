#include "bridges/pillar/frmp.h"

#include "app/avvisi.h"
#include "app/casellestrato.h"
#include "app/sfogliamateriali.h"
#include "app/tema.h"
#include "archive/archivio.h"
#include "bridges/elencocategorie.h"
#include "bridges/pillar/clsp.h"
#include "bridges/pillar/frmpris.h"
#include "core/clsclima.h"
#include "core/controlli.h"
#include "core/modveltrane.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <limits>

namespace {
using Casella = CasellaStrato<clsP>;

// Frames 1-4 by variant, from the room outwards; frame 0 is the pillar in every variant.
const std::vector<Casella>& caselle(int tipo) {
    static const Casella interna{"2 - Muratura interna", 0.8, 0.1, &clsP::muroInt};
    static const Casella intercapedine{"3 - Isolante in intercapedine", 0.04, 0.1, &clsP::isolante};
    static const Casella esterna{"4 - Muratura esterna", 0.8, 0.1, &clsP::muroEst};
    static const Casella isoPil{"5 - Isolante pilastro", 0.04, 0.05, &clsP::isoPil};
    static const std::array<std::vector<Casella>, 7> tabella{{
        {{"2 - Muratura", 0.8, 0.2, &clsP::muroInt}, {"3 - Isolante", 0.04, 0.1, &clsP::isolante}},
        {interna, {"3 - Isolante", 0.04, 0.1, &clsP::isolante}, esterna},
        {{"2 - Isolante", 0.04, 0.1, &clsP::isolante}, {"3 - Muratura", 0.8, 0.2, &clsP::muroEst}},
        {{"2 - Struttura leggera", 0.12, 0.3, &clsP::isolante}},
        {interna, intercapedine, esterna, {"5 - Isolante esterno", 0.04, 0.1, &clsP::isoPil}},
        {interna, intercapedine, esterna, isoPil},
        {interna, intercapedine, esterna, isoPil},
    }};
    return tabella[std::size_t(std::clamp(tipo, 1, 7) - 1)];
}

constexpr int boxMuroEst = 3, boxIsoPil = 4; // frames of the outer leaf and the pillar insulation
} // namespace

frmP::frmP(frmPris* risultati, QWidget* parent)
    : FrmInput(QStringLiteral("P"), 5,
               {QStringLiteral("U pilastro"), QStringLiteral("U sezione corrente"),
                QStringLiteral("U media")},
               parent),
      frmRis(risultati), Umedia_(std::numeric_limits<double>::quiet_NaN()) {
    for (const auto& [i, c] :
         {std::pair{0, Casella{"1 - Pilastro", 2, 0.3, &clsP::pilastro}},
          std::pair{boxIsoPil, Casella{"5 - Isolante esterno", 0.04, 0.05, &clsP::isoPil}}}) {
        const Strato& s = strati[std::size_t(i)];
        s.fraMat->setTitle(QString::fromUtf8(c.didascalia));
        scriviNumero(s.txtLambda, c.lambda);
        scriviNumero(s.txtSpess, c.spess);
    }
    strati[boxIsoPil].fraMat->hide();
    // The pillar's thickness is its width across the section: the user's,
    // never a catalogue material's thickness (its conductivity is).
    cambiaSimbolo(strati[0].txtSpess, QStringLiteral("ℓ"));
    const Strato& pil = strati[0];
    sfoglia->collegaStrato(0, nullptr, {pil.txtMat, pil.txtLambda, pil.txtSpess, false});

    fraTrasmittanza->setTitle(QStringLiteral("Trasmittanze"));
    txtL = aggiungiCasellaTrasmittanza(
        QStringLiteral("Lunghezza della parete\n(escluso il pilastro)"), QStringLiteral("m"));
    scriviNumero(txtL, 2);
    // The length's message under its box, as on the results forms.
    lblAvvisoL = new QLabel;
    lblAvvisoL->setWordWrap(true);
    modVeltrane::stileAvviso(lblAvvisoL);
    aggiungiRigaTrasmittanza(lblAvvisoL);
    lblAvvisoL->hide();
    lblPcorr = new QLabel(QStringLiteral("PONTE TERMICO CORRETTO"));
    QFont f = lblPcorr->font();
    f.setBold(true);
    lblPcorr->setFont(f);
    lblPcorr->setAlignment(Qt::AlignCenter);
    aggiungiRigaTrasmittanza(lblPcorr);
    lblPcorr->hide();
    // Three U values, the wall length and the hint: the side column is taller than the picture.
    colonnaDestraAccantoStrati();

    for (int i : {boxMuroEst, boxIsoPil})
        strati[std::size_t(i)].txtSpess->installEventFilter(this);
    frmRis->setFormDati(this);
}

FrmRisultati* frmP::risultati() {
    return frmRis;
}

std::shared_ptr<clsPonte> frmP::modello() const {
    return modVeltrane::ponteP;
}

double frmP::lunghezzaParete() const {
    return leggi(txtL);
}

void frmP::nuovo() {
    const std::shared_ptr<clsP> m = modVeltrane::ponteP;
    if (!m) return;
    // Frame 0, the pillar, keeps what it holds.
    preparaNuovo(categoria::P, m->tipo(), caselleStrato::predefiniti(caselle(m->tipo()), 1), 1);
    // Also when no box changed its text.
    leggiDati();
}

void frmP::leggiDati() {
    const std::shared_ptr<clsP> m = modVeltrane::ponteP;
    if (!m || lblPcorr == nullptr) // the boxes are still being made (lblPcorr is the last)
        return;
    caselleStrato::leggi(strati[0], m->pilastro);
    caselleStrato::leggi(strati, 1, caselle(m->tipo()), *m);
    // The length takes the results forms' rule: from the wall the model holds up to the limit.
    const QString rifiuto = controlli::lunghezzaMedia(txtL->text(), clsP::lunghezzaModellata);
    lblAvvisoL->setText(rifiuto);
    lblAvvisoL->setVisible(!rifiuto.isEmpty());
    m->lunghezzaParete =
        rifiuto.isEmpty() ? lunghezzaParete() : std::numeric_limits<double>::quiet_NaN();
    m->calcU();
    mostraU(0, m->Upil());
    mostraU(1, m->U());
    Umedia_ = stratiAccettati() ? m->Umedia() : std::numeric_limits<double>::quiet_NaN();
    mostraU(2, Umedia_);
    lblPcorr->setVisible(m->ponteCorretto());
}

void frmP::raccogliArchivio(archivio::PonteSalvato& p) {
    FrmInput::raccogliArchivio(p);
    // The pillar's wall length is the input form's (its results form has none).
    p.Lpar = archivio::numero(txtL->text());
}

void frmP::ripristinaArchivio(const archivio::PonteSalvato& p) {
    FrmInput::ripristinaArchivio(p);
    txtL->setText(archivio::testo(p.Lpar));
}

bool frmP::misureIncompatibili() const {
    const std::shared_ptr<clsP> m = modVeltrane::ponteP;
    return m && clsP::isoPilNelMuro(m->tipo()) &&
           leggi(strati[boxMuroEst].txtSpess) < leggi(strati[boxIsoPil].txtSpess);
}

QString frmP::messaggioIncompatibili() const {
    const Strato& isolante = strati[boxIsoPil];
    const Strato& muro = strati[boxMuroEst];
    return testoIncompatibili +
           QStringLiteral(
               ": lo spessore dello strato \"%1\" (%2 m) non può superare quello dello strato "
               "\"%3\" (%4 m), nel quale l'isolante del pilastro è inserito.")
               .arg(isolante.fraMat->title().trimmed(),
                    modVeltrane::numeroMessaggio(leggi(isolante.txtSpess)),
                    muro.fraMat->title().trimmed(),
                    modVeltrane::numeroMessaggio(leggi(muro.txtSpess)));
}

QString frmP::verificaStrati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaStrati(focus);
    const std::shared_ptr<clsP> m = modVeltrane::ponteP;
    if (!rifiuto.isEmpty() || !m) return rifiuto;
    const int tipo = m->tipo();
    // The wall without the pillar must have a thickness; in variants 6 and 7
    // the pillar insulation lies within the outer leaf.
    std::vector<int> parete;
    for (int i = 1; i <= int(caselle(tipo).size()); ++i)
        if (!(i == boxIsoPil && clsP::isoPilNelMuro(tipo))) parete.push_back(i);
    rifiuto = verificaTotale(parete, QStringLiteral("della parete"), focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    if (misureIncompatibili()) {
        *focus = strati[boxIsoPil].txtSpess;
        return messaggioIncompatibili();
    }
    if (clsP::isoPilAlFianco(tipo) && leggi(strati[boxIsoPil].txtSpess) >= clsP::isoPilFiancoMax) {
        *focus = strati[boxIsoPil].txtSpess;
        return QStringLiteral("Lo spessore dello strato \"%1\" deve essere minore di %2 m: accanto "
                              "al pilastro deve restare almeno una parte della parete.")
            .arg(strati[boxIsoPil].fraMat->title().trimmed(),
                 modVeltrane::numeroMessaggio(clsP::isoPilFiancoMax));
    }
    return {};
}

QString frmP::verificaDati(QWidget** focus) const {
    QString rifiuto = FrmInput::verificaDati(focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    rifiuto = controlli::nonNegativo(lunghezzaParete(), txtL->accessibleName());
    if (!rifiuto.isEmpty()) *focus = txtL;
    return rifiuto;
}

bool frmP::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Only a move of the user's (not a message box, another window or the check's own refocus).
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
            r == Qt::ShortcutFocusReason)
            verificaMisure(static_cast<QLineEdit*>(o));
    }
    return FrmInput::eventFilter(o, e);
}

void frmP::verificaMisure(QLineEdit* box) {
    if (inVerifica || calcoloAttivo() || !misureIncompatibili()) return;
    // "Calcola" repeats the check and puts the focus on the box itself.
    if (QApplication::focusWidget() == cmdCalc) return;
    inVerifica = true;
    // After the click or key that moved the focus has ended.
    QTimer::singleShot(0, this, [this, b = QPointer<QLineEdit>(box)] { avvisaMisure(b); });
}

void frmP::avvisaMisure(QLineEdit* box) {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(20, this, [this, b = QPointer<QLineEdit>(box)] { avvisaMisure(b); });
        return;
    }
    if (box && isVisible() && !calcoloAttivo() && misureIncompatibili()) {
        modVeltrane::avviso(this, messaggioIncompatibili(), modVeltrane::TipoAvviso::Attenzione);
        box->setFocus(Qt::OtherFocusReason);
    }
    inVerifica = false;
}
