/*
 * The program's single main window: a multi-document area holding the child forms (the starting
 * form, the catalogue, each category's input and results forms, and report windows marked as
 * "relazione"), with a clickable navigation strip above it, a progress strip and a logo strip
 * below. `carica` opens the database, builds the window once and connects the other modules;
 * `istanza` hands that window to them. Forms are added hidden by `aggiungiForm` and brought
 * forward by `mostraForm`, which keeps hidden windows hidden and returns the keyboard to the
 * control each form last had. While `calcoloInCorso` is set between `iniziaCalcolo` and
 * `fineCalcolo`, navigation, "Apri" and closing are refused.
 */
#include "app/frmmainveltrane.h"
#include "app/avvisi.h"
#include "app/frminput.h"
#include "app/frmponti.h"
#include "app/frmrisultati.h"
#include "app/guida.h"
#include "app/immagini.h"
#include "app/sceltaponte.h"
#include "app/tastiera.h"
#include "archive/pontecorrente.h"
#include "core/clsclima.h"
#include "core/clsponte.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "core/twips.h"
#include "report/esporta.h"
#include "report/frmhtmreport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

using namespace modVeltrane;

namespace {

// Set by the constructor and cleared by the destructor only while it still points to that window.
// `carica` checks it so that at most one main window is built.
frmMainVeltrane* unica = nullptr;

const QColor bluNav(0, 67, 134);
const QColor giallo(247, 179, 34);
constexpr int intervalloTimerMs = 200;
// Name of the subwindow property that `aggiungiForm` sets. A true value marks a report window,
// which is handled apart from the input forms when hiding, cycling, restoring and choosing help.
const char* const proprietaRelazione = "veltraneRelazione";

// Builds a strip of fixed height, converted from twips to pixels. Auto-fill is needed for the
// palette's window colour to be painted as its background.
QWidget* striscia(QWidget* parent, int altezzaTwips, const QColor& colore) {
    auto* w = new QWidget(parent);
    w->setFixedHeight(twipPx(altezzaTwips));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    w->setPalette(p);
    return w;
}

// Gives the subwindow only when it is the form's direct parent. A null form, or one not yet added
// to the area, gives null, and `mostraForm` uses that to add the form first.
QMdiSubWindow* finestraDi(QWidget* form) {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Maximising, restoring or activating one child shows every other maximised
// one: the windows out of view (another bridge's forms) but `mostrata` are put
// out of view again once `passo` has run.
template <class Passo>
void tenendoNascoste(QMdiArea* mdi, const QMdiSubWindow* mostrata, Passo passo) {
    QList<QMdiSubWindow*> nascoste;
    for (QMdiSubWindow* sw : mdi->subWindowList())
        if (sw != mostrata && sw->isHidden()) nascoste << sw;
    // The step may show every maximised child, so windows hidden before it are gathered first and
    // hidden again afterwards.
    passo();
    for (QMdiSubWindow* sw : nascoste)
        sw->hide();
}

} // namespace

// Clickable labels are underlined, show a pointing hand and take strong focus, so that Tab reaches
// them. Non-clickable ones, such as the arrows, only show text.
EtichettaNav::EtichettaNav(const QString& testo, bool cliccabile, QWidget* parent)
    : QLabel(testo, parent), cliccabile(cliccabile) {
    QFont f = font();
    f.setPointSizeF(9.75);
    f.setUnderline(cliccabile);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, bluNav);
    setPalette(p);
    if (cliccabile) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
}

void EtichettaNav::mouseReleaseEvent(QMouseEvent* e) {
    // `clic` is emitted only if the button is released inside the label, so dragging off the label
    // cancels the click. The base handler still runs.
    if (cliccabile && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clic();
    QLabel::mouseReleaseEvent(e);
}

void EtichettaNav::keyPressEvent(QKeyEvent* e) {
    const bool premi =
        e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
    // Return, Enter or Space emit `clic` and are consumed only when the keypad is the sole
    // modifier, so keypad Enter counts but Ctrl+Space does not. Any other key goes to the base
    // handler.
    if (cliccabile && premi && !(e->modifiers() & ~Qt::KeypadModifier)) {
        emit clic();
        return;
    }
    QLabel::keyPressEvent(e);
}

frmMainVeltrane* frmMainVeltrane::istanza() {
    return unica;
}

qint32 frmMainVeltrane::secondiOrologio() {
    using namespace std::chrono;
    // Seconds of the steady clock since its own epoch, passed through `arrotondaPari` and narrowed
    // to 32 bits. Only differences between two readings are shown, by `Timer1_Timer`.
    const double s = duration<double>(steady_clock::now().time_since_epoch()).count();
    return static_cast<qint32>(arrotondaPari(s));
}

bool frmMainVeltrane::carica() {
    // A second call does nothing and reports success.
    if (unica) return true;
    QString errore, dettagli;
    // If the database cannot be opened, the message and its details are shown with no parent, no
    // window is built and false is returned.
    if (!apriDatabase(cartellaProgramma(), &errore, &dettagli)) {
        avviso(nullptr, errore + QStringLiteral("\nIl programma verrà chiuso."), TipoAvviso::Errore,
               dettagli);
        return false;
    }
    // What Qt's own dialogs remember (the file dialog's last folders) stays
    // beside the databases too, never in the user's settings elsewhere.
    for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(f, QSettings::UserScope, cartellaProgramma());
    // The climate data is created before the window and its forms are built.
    clima = std::make_unique<clsClima>();
    auto* w = new frmMainVeltrane;
    // Without a window manager a maximise request is not honoured: start
    // from the whole available screen anyway.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        w->setGeometry(schermo->availableGeometry());
    w->showMaximized();
    w->activateWindow(); // the keys go on where the start screen left them
    // The starting form is the first child. It is shown only after the catalogue, archive and
    // report modules have been connected to the window.
    w->ponti = new frmPonti;
    w->aggiungiForm(w->ponti);
    sceltaPonte::collega(w);
    archivio::collega(w);
    frmHTMReport::collega(w);
    w->mostraForm(w->ponti);
    return true;
}

frmMainVeltrane::frmMainVeltrane() {
    // Set first, so that `istanza` already returns this window while it is being built. With
    // WA_DeleteOnClose, closing the window deletes it and the destructor clears the pointer.
    unica = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VELTRANE"));
    setWindowIcon(iconaProgramma());
    // Initial size in twips. `carica` replaces it with the available screen geometry.
    resize(twipPx(13860), twipPx(10710));

    auto* centro = new QWidget(this);
    auto* lay = new QVBoxLayout(centro);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    mdi = new QMdiArea(centro);
    // A report window brought to the front keeps its size, and the form
    // behind it stays maximised.
    mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // From top to bottom: the navigation strip, the area taking all spare height, the progress
    // strip and the logos.
    lay->addWidget(creaNavigazione());
    lay->addWidget(mdi, 1);
    lay->addWidget(creaBarra());
    lay->addWidget(creaLoghi());
    setCentralWidget(centro);
    creaMenu();
    // Each activation renames the main window after the child in front and, if that child is a
    // report, restores the other reports.
    connect(mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sw) {
        aggiornaTitolo();
        ripristinaRelazioni(sw);
    });
    installaTastiera();
    // The filter covers the whole application, so `eventFilter` sees Tab on any control of any
    // child form.
    qApp->installEventFilter(this);
    // Each child form keeps the control the user left it on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
        if (spostamentoForms)
            return; // the child windows move the focus as they are shown and hidden
        // Walks up from the newly focused widget to the form wrapped by a subwindow of this area,
        // and records that widget as the form's last focus. Focus outside the area records
        // nothing.
        for (QWidget* w = ora; w; w = w->parentWidget())
            if (QMdiSubWindow* sw = finestraDi(w); sw && sw->mdiArea() == mdi) {
                ultimoFuoco[w] = ora;
                return;
            }
    });

    // While a calculation runs, the elapsed seconds are refreshed every 200 ms.
    Timer1 = new QTimer(this);
    Timer1->setInterval(intervalloTimerMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

frmMainVeltrane::~frmMainVeltrane() {
    if (unica == this) unica = nullptr;
}

QWidget* frmMainVeltrane::creaNavigazione() {
    // Three labels: "Categorie" is always shown, while the category and variant labels and the
    // arrows before them start hidden until `mostraCategoria` or `mostraCalcolo` fill them in.
    auto* picNav = striscia(this, 375, giallo);
    picNav->setObjectName(QStringLiteral("picNav"));
    auto* lay = new QHBoxLayout(picNav);
    lay->setContentsMargins(twipPx(120), 0, twipPx(120), 0);
    lay->setSpacing(twipPx(180));
    const QString testi[3] = {QStringLiteral("Categorie"), QString(), QString()};
    for (int i = 0; i < 3; ++i) {
        etichette[i] = new EtichettaNav(testi[i], true, picNav);
        if (i > 0) {
            // Arrow i-1 is laid out just before label i, so each arrow hides and shows with the
            // step that follows it.
            frecce[i - 1] = new EtichettaNav(QStringLiteral("--->"), false, picNav);
            lay->addWidget(frecce[i - 1]);
            frecce[i - 1]->hide();
            etichette[i]->hide();
        }
        lay->addWidget(etichette[i]);
    }
    lay->addStretch(1);
    connect(etichette[0], &EtichettaNav::clic, this, [this] { lblCat_Click(); });
    connect(etichette[1], &EtichettaNav::clic, this, [this] { lblPonti_Click(); });
    connect(etichette[2], &EtichettaNav::clic, this, [this] { lblCalcolo_Click(); });
    return picNav;
}

QWidget* frmMainVeltrane::creaBarra() {
    // Hidden until `iniziaCalcolo` shows it. The bar runs from 0 to 100 percent, beside a boxed
    // label for the elapsed seconds.
    barra = striscia(this, 495, giallo);
    barra->setObjectName(QStringLiteral("picBarra"));
    auto* lay = new QHBoxLayout(barra);
    lay->setContentsMargins(twipPx(240), 0, twipPx(240), 0);
    lay->setSpacing(twipPx(120));
    progresso = new QProgressBar(barra);
    progresso->setRange(0, 100);
    progresso->setValue(0);
    progresso->setFixedSize(twipPx(10215), twipPx(255) + 2);
    lay->addWidget(progresso);
    lay->addSpacing(twipPx(240));
    lay->addWidget(new QLabel(QStringLiteral("Tempo impiegato"), barra));
    tempoTrascorso = new QLabel(barra);
    tempoTrascorso->setFixedSize(twipPx(735), twipPx(255) + 2);
    tempoTrascorso->setFrameShape(QFrame::Box);
    tempoTrascorso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tempoTrascorso->setAutoFillBackground(true);
    QPalette p = tempoTrascorso->palette();
    p.setColor(QPalette::Window, Qt::white);
    tempoTrascorso->setPalette(p);
    lay->addWidget(tempoTrascorso);
    lay->addWidget(new QLabel(QStringLiteral("sec."), barra));
    lay->addStretch(1);
    barra->hide();
    return barra;
}

QWidget* frmMainVeltrane::creaLoghi() {
    // Logo and motto are placed at fixed positions inside a white strip, not by a layout.
    auto* picture1 = striscia(this, 1095, Qt::white);
    picture1->setObjectName(QStringLiteral("Picture1"));
    auto* image1 = new QLabel(picture1);
    image1->setPixmap(immagineLogo());
    image1->setGeometry(QRect(QPoint(0, 0), misuraLogo));
    auto* image2 = new QLabel(picture1);
    image2->setPixmap(immagineMotto());
    image2->setGeometry(QRect(QPoint(twipPx(3840), twipPx(435)), misuraMotto));
    return picture1;
}

void frmMainVeltrane::creaMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Adds an action with its object name and connects it, returning the action so that a shortcut
    // can be attached to it.
    auto voce = [this](QMenu* m, const QString& testo, const char* nome, auto azione) {
        QAction* a = m->addAction(testo);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, azione);
        return a;
    };
    voce(file, QStringLiteral("&Nuovo"), "mnuNuovo", [this] {
        lblCat_Click();
    })->setShortcut(QKeySequence::New);
    voce(file, QStringLiteral("&Apri"), "mnuApri", [this] {
        mnuApri_Click();
    })->setShortcut(QKeySequence::Open);
    // Kept so that "Salva" can be switched on and off. It starts disabled until
    // `abilitaSalva(true)`.
    azSalva = voce(file, QStringLiteral("&Salva"), "mnuSalva", [this] { mnuSalva_Click(); });
    azSalva->setShortcut(QKeySequence::Save);
    azSalva->setEnabled(false);
    file->addSeparator();
    voce(file, QStringLiteral("&Esci"), "mnuEsci", [this] { mnuEsci_Click(); });

    // Round the windows in view, as in every multi-document window.
    const struct {
        const char* testo;
        const char* nome;
        QList<QKeySequence> tasti;
    } giri[] = {{"&Successiva", "mnuSuccessiva", {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_F6}},
                // Ctrl+Shift+Tab as each keyboard layer may report it.
                {"&Precedente",
                 "mnuPrecedente",
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_F6,
                  Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab}}};
    for (std::size_t i = 0; i < std::size(giri); ++i) {
        azGiri[i] = new QAction(QString::fromUtf8(giri[i].testo), this);
        azGiri[i]->setObjectName(QString::fromLatin1(giri[i].nome));
        azGiri[i]->setShortcuts(giri[i].tasti);
        connect(azGiri[i], &QAction::triggered, this,
                [this, passo = i == 0 ? 1 : -1] { attivaFinestra(passo); });
        addAction(azGiri[i]);
    }
    mnuFinestra = menuBar()->addMenu(QStringLiteral("F&inestra"));
    mnuFinestra->setObjectName(QStringLiteral("mnuFinestra"));
    // The "Finestra" menu is rebuilt each time it opens, so its list matches the report windows
    // that exist at that moment.
    connect(mnuFinestra, &QMenu::aboutToShow, this, [this] { aggiornaFinestre(); });
    aggiornaFinestre();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuManuale"));
    const struct {
        const char* testo;
        const char* nome;
        const char* file;
    } guide[] = {{"&Dati generali", "mnuCat", "dati_generali.pdf"},
                 {"&Tipi di ponte", "mnuPon", "tipi_di_ponte.pdf"},
                 {"De&finizione ponte", "mnuMat", "definizione_ponte.pdf"},
                 {"&Risultati", "mnuRis", "risultati.pdf"}};
    for (std::size_t i = 0; i < std::size(guide); ++i) {
        const QString file = QString::fromLatin1(guide[i].file),
                      didascalia = QString::fromUtf8(guide[i].testo);
        // The caption without its '&' becomes the title passed to the help viewer. The `azGuide`
        // indices 0 to 3 follow this table and are used by `guidaContestuale`.
        const QString testo = QString(didascalia).remove(u'&');
        azGuide[i] =
            voce(help, didascalia, guide[i].nome, [this, file, testo] { apriGuida(file, testo); });
    }
    // F1 has no menu entry. It is added to the window so that it works from any form.
    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("mnuGuidaForm"));
    f1->setShortcut(Qt::Key_F1);
    connect(f1, &QAction::triggered, this, [this] { guidaContestuale(); });
    addAction(f1);
}

void frmMainVeltrane::aggiornaFinestre() {
    mnuFinestra->clear();
    mnuFinestra->addActions({azGiri[0], azGiri[1]});
    QMdiSubWindow* corrente = mdi->currentSubWindow();
    int n = 0;
    for (QMdiSubWindow* sw : mdi->subWindowList()) {
        // Only report windows are listed, numbered from 1, with a separator before the first and a
        // check mark on the current one.
        if (!sw->property(proprietaRelazione).toBool() || !sw->widget()) continue;
        if (n == 0) mnuFinestra->addSeparator();
        QAction* a = mnuFinestra->addAction(
            QStringLiteral("&%1 %2").arg(++n).arg(sw->widget()->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sw == corrente);
        // The QPointer makes a choice made after the report has closed do nothing. A report is
        // shown at its own size, not maximised.
        connect(a, &QAction::triggered, this, [this, w = QPointer<QWidget>(sw->widget())] {
            if (w) mostraForm(w, false);
        });
    }
}

void frmMainVeltrane::attivaFinestra(int passo) {
    QList<QMdiSubWindow*> inVista;
    for (QMdiSubWindow* sw : mdi->subWindowList())
        if (sw->isVisible() && sw->widget()) inVista << sw;
    if (inVista.isEmpty()) return;
    const qsizetype n = inVista.size(), i = inVista.indexOf(mdi->currentSubWindow());
    // Cycles through the visible subwindows in the area's list order, wrapping around. With 3 in
    // view and the current one at index 2, +1 gives (2+1+3)%3 = 0, and -1 from index 0 gives
    // (0-1+3)%3 = 2. If the current window is not among them, +1 takes the first and -1 the last.
    QMdiSubWindow* sw = inVista[i < 0 ? (passo > 0 ? 0 : n - 1) : (i + passo + n) % n];
    if (sw != mdi->currentSubWindow())
        mostraForm(sw->widget(), !sw->property(proprietaRelazione).toBool());
}

void frmMainVeltrane::ripristinaRelazioni(QMdiSubWindow* davanti) {
    // Only a report coming to the front changes anything: other reports that are maximised return
    // to normal size, so they do not cover it.
    if (!davanti || !davanti->property(proprietaRelazione).toBool()) return;
    // While the flag is set, focus changes caused by moving windows are not recorded as a form's
    // last focus.
    const QScopedValueRollback<bool> spostamento(spostamentoForms, true);
    tenendoNascoste(mdi, davanti, [&] {
        for (QMdiSubWindow* sw : mdi->subWindowList())
            if (sw != davanti && sw->property(proprietaRelazione).toBool() && sw->isMaximized())
                sw->showNormal();
    });
}

void frmMainVeltrane::attivaPrimoPiano() {
    // Runs, queued, after a report window is destroyed. If the current child is still in view,
    // nothing changes.
    if (mdi->currentSubWindow() && mdi->currentSubWindow()->isVisible()) return;
    const QList<QMdiSubWindow*> pila = mdi->subWindowList(QMdiArea::StackingOrder);
    // The stacking-order list puts the topmost window last, so walking it backwards finds the
    // highest visible child first.
    for (auto it = pila.rbegin(); it != pila.rend(); ++it)
        if ((*it)->isVisible() && (*it)->widget()) {
            mostraForm((*it)->widget(), !(*it)->property(proprietaRelazione).toBool());
            return;
        }
    // Nothing left in view: the bridge on the strip, never the forms another
    // bridge's report came from.
    if (QWidget* form = formPonteCorrente()) mostraForm(form);
}

QWidget* frmMainVeltrane::formPonteCorrente() const {
    // Null when no bridge is current, its category has no registered form, or that form is not an
    // input form.
    const auto it = ponteCorrente ? formInput.find(ponteCorrente->categoria()) : formInput.end();
    auto* dati = it != formInput.end() ? qobject_cast<FrmInput*>(it->second) : nullptr;
    if (!dati) return nullptr;
    // Its results while "Avanti" offers them: they are the calculation of
    // the bridge as the input form holds it.
    FrmRisultati* ris = dati->risultati();
    return ris && !dati->cmdAvanti->isHidden() ? static_cast<QWidget*>(ris) : dati;
}

void frmMainVeltrane::guidaContestuale() {
    // The document about the form in front: the site (or nothing), the
    // catalogue, the input, the results and their reports.
    QMdiSubWindow* sw = mdi->currentSubWindow();
    QWidget* form = sw && sw->isVisible() ? sw->widget() : nullptr;
    // Any other form, such as the starting form, and an empty area both fall back to the first
    // document.
    std::size_t voce = 0;
    if (form && form == catalogo)
        voce = 1;
    else if (qobject_cast<FrmInput*>(form))
        voce = 2;
    else if (qobject_cast<FrmRisultati*>(form) ||
             (form && sw->property(proprietaRelazione).toBool()))
        voce = 3;
    azGuide[voce]->trigger();
}

void frmMainVeltrane::aggiornaTitolo() {
    QMdiSubWindow* attiva = mdi->activeSubWindow();
    // The caption uses only a visible active child that has a widget. Otherwise it is just
    // "VELTRANE".
    const QString figlia = attiva && attiva->isVisible() && attiva->widget()
                               ? attiva->widget()->windowTitle()
                               : QString();
    setWindowTitle(figlia.isEmpty() ? QStringLiteral("VELTRANE")
                                    : QStringLiteral("VELTRANE - [%1]").arg(figlia));
}

// --- Navigation strip ----------------------------------------------------

void frmMainVeltrane::mostraCategoria(const QString& nome) {
    // A category alone is shown, so the arrow and label of the variant step are hidden.
    etichette[1]->setText(nome);
    frecce[0]->show();
    etichette[1]->show();
    frecce[1]->hide();
    etichette[2]->hide();
}

void frmMainVeltrane::mostraCalcolo(const QString& letteraVariante) {
    // The variant label and both arrows are shown, so the strip reads category, then variant.
    etichette[2]->setText(letteraVariante);
    frecce[0]->show();
    etichette[1]->show();
    frecce[1]->show();
    etichette[2]->show();
}

void frmMainVeltrane::abilitaSalva(bool abilita) {
    azSalva->setEnabled(abilita);
}

bool frmMainVeltrane::salvaAbilitato() const {
    return azSalva->isEnabled();
}

void frmMainVeltrane::lblCat_Click() {
    // Every non-report form is hidden, so reports stay open. The strip goes back to "Categorie"
    // alone and "Salva" is switched off.
    if (rifiutaDuranteCalcolo()) return;
    nascondiForms();
    mostraForm(ponti);
    for (QLabel* l : {frecce[0], frecce[1], static_cast<QLabel*>(etichette[1]),
                      static_cast<QLabel*>(etichette[2])})
        l->hide();
    abilitaSalva(false);
}

void frmMainVeltrane::lblPonti_Click() {
    if (rifiutaDuranteCalcolo()) return;
    // The catalogue is null until `registraCatalogo` has been called.
    if (!catalogo) {
        avviso(this, QStringLiteral("Il catalogo dei ponti termici non è disponibile."));
        return;
    }
    nascondiForms();
    mostraForm(catalogo);
    frecce[1]->hide();
    etichette[2]->hide();
}

void frmMainVeltrane::lblCalcolo_Click() {
    if (rifiutaDuranteCalcolo()) return;
    // The form of the bridge on the strip, whatever the catalogue shows now.
    const auto it = ponteCorrente ? formInput.find(ponteCorrente->categoria()) : formInput.end();
    if (it == formInput.end() || !it->second) {
        avviso(this, QStringLiteral("La finestra di calcolo di questa categoria non è "
                                    "disponibile."));
        return;
    }
    // From the catalogue too, where a refused "Salva" comes back from: the
    // strip tells the bridge whose form comes to the front.
    sceltaPonte::mostraPonte(this, ponteCorrente->categoria(), ponteCorrente->variante());
    nascondiForms();
    mostraForm(it->second);
}

// --- Child forms ---------------------------------------------------------

QMdiSubWindow* frmMainVeltrane::aggiungiForm(QWidget* form, bool relazione) {
    // An already wrapped form returns its existing subwindow, so registering twice adds no second
    // window.
    if (QMdiSubWindow* sw = finestraDi(form)) return sw;
    // Child forms fill the area without a title bar of their own: the main
    // window's caption names the form in front.
    QMdiSubWindow* sw = mdi->addSubWindow(
        form, relazione ? Qt::SubWindow : Qt::SubWindow | Qt::FramelessWindowHint);
    // The flag is stored on the subwindow for all later checks. A report keeps its frame and title
    // bar, while other forms are frameless.
    sw->setProperty(proprietaRelazione, relazione);
    sw->setWindowIcon(windowIcon());
    if (relazione) {
        // Ctrl+F4 (the title bar menu's "Close", on every desktop) and Esc
        // close the report in front, as its close box does.
        const QList<QKeySequence> chiudi = QKeySequence::keyBindings(QKeySequence::Close);
        // Only an action of the title bar menu whose keys equal the platform's Close binding is
        // changed, and it gets Ctrl+F4 alone.
        for (QAction* a : sw->systemMenu() ? sw->systemMenu()->actions() : QList<QAction*>())
            if (!chiudi.isEmpty() && a->shortcuts() == chiudi)
                a->setShortcut(Qt::CTRL | Qt::Key_F4);
        auto* esc = new QAction(sw);
        esc->setShortcut(Qt::Key_Escape);
        // Esc closes the report only while the focus is inside that report's window.
        esc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(esc, &QAction::triggered, sw, &QWidget::close);
        sw->addAction(esc);
        // Queued, so that the choice of the next window to show is made after the area has dropped
        // the destroyed one.
        connect(sw, &QObject::destroyed, this,
                [this] { QTimer::singleShot(0, this, [this] { attivaPrimoPiano(); }); });
    }
    connect(form, &QWidget::windowTitleChanged, this, [this] { aggiornaTitolo(); });
    // The last-focus map drops its entry when a form is deleted.
    connect(form, &QObject::destroyed, this, [this, form] { ultimoFuoco.erase(form); });
    sw->hide();
    return sw;
}

void frmMainVeltrane::mostraForm(QWidget* form, bool massimizza) {
    QMdiSubWindow* sw = finestraDi(form);
    // A form not yet in the area is added first, frameless and not marked as a report.
    if (!sw) sw = aggiungiForm(form);
    const QScopedValueRollback<bool> spostamento(spostamentoForms, true);
    // Showing, then activating, inside `tenendoNascoste`, so that maximising this child does not
    // bring back forms that were out of view.
    tenendoNascoste(mdi, sw, [&] {
        if (massimizza)
            sw->showMaximized();
        else
            sw->show();
        form->show();
        mdi->setActiveSubWindow(sw);
    });
    aggiornaTitolo();
    ordinaTab(form);
    // The tab order is set before the focus is given back, once the form is visible.
    ridaiTastiera(form);
}

void frmMainVeltrane::ridaiTastiera(QWidget* form) {
    // The map's operator[] adds a null entry for a form never focused. A remembered control that
    // is hidden or disabled is replaced by the form's first control.
    QWidget* fuoco = ultimoFuoco[form];
    if (!fuoco || !fuoco->isVisibleTo(form) || !fuoco->isEnabled()) fuoco = primoControllo(form);
    if (fuoco) {
        fuoco->setFocus(Qt::OtherFocusReason);
        ultimoFuoco[form] = fuoco;
    }
}

void frmMainVeltrane::nascondiForm(QWidget* form) {
    // Hiding a subwindow moves the focus, and the flag stops that move from being recorded.
    const QScopedValueRollback<bool> spostamento(spostamentoForms, true);
    if (QMdiSubWindow* sw = finestraDi(form)) sw->hide();
    aggiornaTitolo();
}

void frmMainVeltrane::nascondiForms() {
    const QScopedValueRollback<bool> spostamento(spostamentoForms, true);
    // Report windows stay where they are. Only the input, catalogue and starting forms are hidden.
    for (QMdiSubWindow* sw : mdi->subWindowList())
        if (!sw->property(proprietaRelazione).toBool()) sw->hide();
    aggiornaTitolo();
}

void frmMainVeltrane::registraCatalogo(QWidget* form) {
    catalogo = form;
    aggiungiForm(form);
}

void frmMainVeltrane::registraFormInput(int categoria, QWidget* form) {
    // A second form for the same category replaces the first in the map, though both stay in the
    // area.
    formInput[categoria] = form;
    aggiungiForm(form);
}

// --- Calculation ---------------------------------------------------------

void frmMainVeltrane::iniziaCalcolo() {
    // The flag is set first, so navigation is refused from the start. The start reading is kept
    // for `Timer1_Timer` to subtract from.
    calcoloInCorso = true;
    tempo = secondiOrologio();
    tempoTrascorso->setText(QStringLiteral("0"));
    progresso->setValue(0);
    barra->show();
    Timer1->start();
}

void frmMainVeltrane::fineCalcolo() {
    Timer1->stop();
    // One last refresh after stopping, so the shown time covers the whole calculation. The strip
    // stays visible.
    Timer1_Timer();
    calcoloInCorso = false;
}

void frmMainVeltrane::impostaProgresso(int percento) {
    // Values are clamped to the bar's range: 150 shows 100 and -5 shows 0.
    progresso->setValue(qBound(0, percento, 100));
}

void frmMainVeltrane::Timer1_Timer() {
    tempoTrascorso->setText(QString::number(secondiOrologio() - tempo));
}

bool frmMainVeltrane::rifiutaDuranteCalcolo() {
    // Returns true, after warning, only while a calculation runs. Callers stop at that point.
    if (!calcoloInCorso) return false;
    avviso(this, QStringLiteral("Calcolo in corso: attendere la fine del calcolo oppure premere "
                                "\"Annulla\"."));
    return true;
}

// --- Menus ---------------------------------------------------------------

void frmMainVeltrane::mnuApri_Click() {
    if (rifiutaDuranteCalcolo()) return;
    // `azioneApri` is used only if it has been set. Otherwise a warning is shown.
    if (azioneApri)
        azioneApri();
    else
        avviso(this, QStringLiteral("L'archivio dei ponti termici non è ancora disponibile."));
}

void frmMainVeltrane::mnuSalva_Click() {
    // A direct call also does nothing while "Salva" is disabled.
    if (!azSalva->isEnabled()) return;
    // The bridge saved is the one on the strip, with its own category and
    // variant: a picture clicked in the catalogue since then does not count.
    if (!ponteCorrente) {
        avviso(this, QStringLiteral("Selezionare il tipo di ponte termico"));
        return;
    }
    if (azioneSalva)
        azioneSalva();
    else
        avviso(this, QStringLiteral("L'archivio dei ponti termici non è ancora disponibile."));
}

void frmMainVeltrane::mnuEsci_Click() {
    close();
}

void frmMainVeltrane::apriGuida(const QString& file, const QString& voce) {
    // Help documents are looked up in the "help" folder under the program folder. A missing file
    // gives a warning showing its path with native separators.
    const QString percorso = QDir(cartellaProgramma()).filePath(QStringLiteral("help/") + file);
    if (!QFileInfo::exists(percorso)) {
        avviso(this,
               QStringLiteral("Il documento di aiuto \"%1\" non è stato trovato.")
                   .arg(QDir::toNativeSeparators(percorso)),
               TipoAvviso::Attenzione);
        return;
    }
    mostraGuida(this, percorso, voce);
}

bool frmMainVeltrane::eventFilter(QObject* o, QEvent* e) {
    // Only key presses sent to the widget that has the focus are looked at.
    if (e->type() != QEvent::KeyPress || o != QApplication::focusWidget())
        return QMainWindow::eventFilter(o, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    // Forward is Tab with no modifier other than Shift, and backward is Backtab.
    const bool avanti = ke->key() == Qt::Key_Tab && !(ke->modifiers() & ~Qt::ShiftModifier);
    const bool indietro = ke->key() == Qt::Key_Backtab;
    if (!avanti && !indietro) return QMainWindow::eventFilter(o, e);
    auto* w = static_cast<QWidget*>(o);
    QWidget* form = w;
    while (form && !(finestraDi(form) && finestraDi(form)->mdiArea() == mdi))
        form = form->parentWidget();
    // Focus on the form itself, or outside any form of this area, keeps the normal tab handling.
    if (!form || form == w) return QMainWindow::eventFilter(o, e);
    std::vector<QWidget*> strip;
    for (EtichettaNav* l : etichette)
        if (l->isVisible()) strip.push_back(l);
    const bool estremo = avanti ? w == ultimoControllo(form) : w == primoControllo(form);
    // Only at a form's last control (forward) or first control (backward) does Tab leave for the
    // strip. The key is then consumed and the focus goes to the first or last visible strip label.
    if (!estremo || strip.empty()) return QMainWindow::eventFilter(o, e);
    (avanti ? strip.front() : strip.back())
        ->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void frmMainVeltrane::closeEvent(QCloseEvent* e) {
    // Closing is refused while a calculation runs.
    if (rifiutaDuranteCalcolo()) {
        e->ignore();
        return;
    }
    // One question for every report whose text would be lost; a yes closes them all.
    QList<frmHTMReport*> modificate;
    QStringList nomi;
    for (QMdiSubWindow* sw : mdi->subWindowList())
        if (auto* f = qobject_cast<frmHTMReport*>(sw->widget()); f && f->testoNonEsportato()) {
            modificate << f;
            nomi << f->nomeInDomanda();
        }
    // Answering no keeps the window open and gives the keyboard back to the form in front.
    if (!nomi.isEmpty() &&
        !domanda(this, relazione::domandaUscita(nomi), QStringLiteral("VELTRANE"))) {
        e->ignore();
        if (QMdiSubWindow* sw = mdi->currentSubWindow()) ridaiTastiera(sw->widget());
        return;
    }
    for (frmHTMReport* f : modificate)
        f->chiudiSenzaChiedere();
    // Children first, so that each report window can tidy up as it closes.
    mdi->closeAllSubWindows();
    // Climate data and database are released only after every child has closed, and then the
    // application quits.
    clima.reset();
    chiudiDatabase();
    e->accept();
    QCoreApplication::quit();
}
