#include "archive/pontecorrente.h"

#include "app/frminput.h"
#include "app/frmmainveltrane.h"
#include "app/frmponti.h"
#include "app/ingressi.h"
#include "app/sceltaponte.h"
#include "archive/archivio.h"
#include "archive/frmapri.h"
#include "archive/frmsalva.h"
#include "core/categorie.h"
#include "core/clsclima.h"
#include "core/clsponte.h"
#include "core/modveltrane.h"
#include "core/province.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace archivio {

namespace {

// The category's input form, when the category is built.
FrmInput* formInput(const categoria::Ingresso* in) {
    if (!in || !in->form || !in->creaModello || !in->nuovo) return nullptr;
    return qobject_cast<FrmInput*>(in->form());
}

QComboBox* elencoProvince() {
    frmMainVeltrane* main = frmMainVeltrane::istanza();
    return main && main->formPonti() ? main->formPonti()->cboProv() : nullptr;
}

// The list position of the saved province: by name, and by position only in
// rows saved without a name. -1 when it is not in the list.
int posizioneProvincia(const PonteSalvato& p, const QComboBox* cbo) {
    if (!p.prov.isEmpty()) return cbo->findText(p.prov, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return p.IDprov >= 1 && p.IDprov <= cbo->count() ? p.IDprov - 1 : -1;
}

// What apriPonte will use, all found before anything changes.
struct Apertura {
    const categoria::Ingresso* ingresso = nullptr;
    FrmInput* form = nullptr;
    int provincia = -1;
    bool sconosciuto = false; // the archive holds a category or type the program does not know
};

// Why the program cannot take p, "" if it can: a sentence, or the bare
// reason where the archive is at fault (a->sconosciuto), for its message.
QString verifica(const PonteSalvato& p, Apertura* a) {
    a->sconosciuto = !categoria::valida(p.indCat);
    if (a->sconosciuto)
        return QStringLiteral("è salvato con una categoria sconosciuta (%1)").arg(p.indCat);
    a->ingresso = categoria::ingresso(p.indCat);
    a->form = formInput(a->ingresso);
    if (!a->form)
        return QStringLiteral("Il calcolo dei ponti termici \"%1\" non è ancora disponibile.")
            .arg(categoria::navigazione(p.indCat));
    a->sconosciuto = !categoria::varianteValida(p.indCat, p.indPon);
    if (a->sconosciuto)
        return QStringLiteral("è salvato con un tipo sconosciuto (%1) nella categoria \"%2\"")
            .arg(p.indPon)
            .arg(categoria::navigazione(p.indCat));
    const QComboBox* cbo = elencoProvince();
    if (!cbo || !modVeltrane::clima)
        return QStringLiteral("L'elenco delle province non è disponibile.");
    a->provincia = posizioneProvincia(p, cbo);
    if (a->provincia < 0)
        return p.prov.isEmpty()
                   ? QStringLiteral("La provincia del ponte salvato (posizione %1) non è "
                                    "nell'elenco delle province.")
                         .arg(p.IDprov)
                   : QStringLiteral("La provincia \"%1\" del ponte salvato non è nell'elenco "
                                    "delle province.")
                         .arg(p.prov);
    // The climate must load before anything else changes.
    clsClima prova;
    QString messaggio;
    if (modVeltrane::caricaProvincia(modVeltrane::cnDati, cbo->itemText(a->provincia), prova,
                                     &messaggio) != modVeltrane::EsitoProvincia::Caricata)
        return messaggio;
    return a->form->verificaArchivio(p);
}

} // namespace

bool raccogliCorrente(PonteSalvato* p, QString* errore, QWidget** focus) {
    const std::shared_ptr<clsPonte> m = modVeltrane::ponteCorrente;
    FrmInput* form = m ? formInput(categoria::ingresso(m->categoria())) : nullptr;
    const QComboBox* cbo = elencoProvince();
    if (!form || !cbo) {
        *errore = QStringLiteral("Selezionare il tipo di ponte termico");
        return false;
    }
    QWidget* casella = nullptr;
    *errore = form->verificaSalvataggio(&casella);
    if (!errore->isEmpty()) {
        if (focus) *focus = casella;
        return false;
    }
    p->indCat = m->categoria();
    p->indPon = m->variante();
    p->IDprov = cbo->currentIndex() + 1;
    p->prov = cbo->currentText();
    form->raccogliArchivio(*p);
    return true;
}

void vaiACasella(QWidget* box) {
    const std::shared_ptr<clsPonte> m = modVeltrane::ponteCorrente;
    if (FrmInput* form = m ? formInput(categoria::ingresso(m->categoria())) : nullptr)
        form->vaiACasella(box);
}

bool apriPonte(const PonteSalvato& p, QString* errore) {
    frmMainVeltrane* main = frmMainVeltrane::istanza();
    Apertura a;
    *errore = !main || modVeltrane::calcoloInCorso
                  ? QStringLiteral("Calcolo in corso: attendere la fine del calcolo oppure "
                                   "premere \"Annulla\".")
                  : verifica(p, &a);
    if (!errore->isEmpty()) {
        // Every refusal names the file, which is unchanged, as every failure
        // of the archive does; what the archive holds and the program does
        // not know is said as one.
        const QString cosa = QStringLiteral("Il ponte \"%1\" non è stato aperto").arg(p.descr);
        *errore = a.sconosciuto ? messaggioGuasto(modVeltrane::cnUtente, cosa, *errore)
                                : *errore + u'\n' + cosa + QStringLiteral(".\n") +
                                      rimastoComEra(modVeltrane::cnUtente);
        return false;
    }
    modVeltrane::descrCorrente = p.descr;
    frmPonti* ponti = main->formPonti();
    {
        const QSignalBlocker blocco(ponti->cboProv());
        ponti->cboProv()->setCurrentIndex(a.provincia);
    }
    ponti->cboProv_Click();
    modVeltrane::ponteCorrente = a.ingresso->creaModello(std::int16_t(p.indPon));
    a.ingresso->nuovo();
    a.form->apriArchivio(p);
    sceltaPonte::mostraPonte(main, p.indCat, p.indPon);
    main->nascondiForms();
    main->mostraForm(a.form);
    return true;
}

void collega(frmMainVeltrane* main) {
    // Both are modal to the main window; each closes itself and is deleted.
    main->impostaAzioneApri([main] {
        auto* f = new frmApri(main);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->open();
    });
    main->impostaAzioneSalva([main] {
        auto* f = new frmSalva(main);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->open();
    });
}

} // namespace archivio
