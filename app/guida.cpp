/*
 * Shows PDF help documents. mostraGuida either hands the request to a handler set with
 * impostaGestoreGuida, or opens one FinestraGuida per document among the parent's direct children
 * and brings it to the front. FinestraGuida shows every page in one scrolling QPdfView, with a
 * toolbar for pages and zoom. The current page is worked out from the scroll position, assuming
 * every page is as tall as the first; vaiAPagina turns a page back into a scroll position with the
 * same rule. Scrolling, zoom changes and viewport resizes all call aggiorna, which keeps the page
 * number, the arrow buttons, the fit buttons and the percentage in step.
 */
#include "app/guida.h"
#include "app/avvisi.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace {

// When set, this handler replaces every help window that mostraGuida would open.
modVeltrane::GestoreGuida gestoreGuida;

constexpr double puntiPerPollice = 72.0;
constexpr int spazioPagine = 12; // px between two pages
// Zoom steps relative to 100 %. They must stay in ascending order, because ingrandisci and riduci
// search them with binary search.
constexpr std::array<double, 9> passiZoom{0.5, 0.67, 0.8, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr double quotaSchermo = 0.9;    // of the screen's height, the window's height
constexpr int larghezzaPreferita = 860; // px, an A4 page read at a comfortable size

// Maps a load error to the reason given to the user. A wrong password and an unsupported security
// scheme both count as "protected".
QString motivo(QPdfDocument::Error e) {
    switch (e) {
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("il file non esiste o non si può leggere");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("il file non è un documento PDF valido");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("il documento è protetto");
    default:
        return QStringLiteral("il documento non si può leggere");
    }
}

// Only direct children with the same path string count. Without a parent nothing is ever found,
// and the same file named by a different path opens a second window.
FinestraGuida* finestraAperta(QWidget* parent, const QString& percorso) {
    if (!parent) return nullptr;
    for (FinestraGuida* f : parent->findChildren<FinestraGuida*>(Qt::FindDirectChildrenOnly))
        if (f->percorso() == percorso) return f;
    return nullptr;
}

} // namespace

namespace modVeltrane {

void impostaGestoreGuida(GestoreGuida gestore) {
    gestoreGuida = std::move(gestore);
}

void mostraGuida(QWidget* parent, const QString& percorso, const QString& voce) {
    if (gestoreGuida) {
        gestoreGuida(percorso, voce);
        return;
    }
    // One window per document: asking again brings it to the front.
    FinestraGuida* f = finestraAperta(parent, percorso);
    if (!f) {
        f = new FinestraGuida(parent);
        QString errore;
        // A document that fails to load is never shown. Its window is deleted, and the user sees
        // carica's message instead.
        if (!f->carica(percorso, voce, &errore)) {
            delete f;
            avviso(parent, errore, TipoAvviso::Attenzione);
            return;
        }
    }
    f->show();
    f->raise();
    f->activateWindow();
}

} // namespace modVeltrane

FinestraGuida::FinestraGuida(QWidget* parent)
    : QMainWindow(parent, Qt::Window), documento(new QPdfDocument(this)), view(new QPdfView(this)) {
    // A closed window is destroyed, so it also leaves the parent's children and the next request
    // creates a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    view->setDocument(documento);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setPageSpacing(spazioPagine);
    view->setDocumentMargins(QMargins(spazioPagine, spazioPagine, spazioPagine, spazioPagine));
    // The viewport's wheel and resize events pass through eventFilter for Ctrl+wheel zoom and
    // toolbar updates.
    view->viewport()->installEventFilter(this);
    setCentralWidget(view);
    creaBarra();
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { aggiorna(); });
    connect(view, &QPdfView::zoomFactorChanged, this, [this] { aggiorna(); });
    connect(view, &QPdfView::zoomModeChanged, this, [this] { aggiorna(); });

    // Beside the program's own window rather than over the form being read about.
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        const QSize misura(std::min(larghezzaPreferita, area.width()),
                           int(area.height() * quotaSchermo));
        resize(misura);
        // Right edge of the available area, centred vertically. For example, a 1920×1040 area at
        // (0, 0) gives 860×936 at (1060, 52).
        move(area.right() + 1 - misura.width(), area.top() + (area.height() - misura.height()) / 2);
    }
}

FinestraGuida::~FinestraGuida() {
    // The document closes after this window's own part is gone and the view
    // answers by scrolling: nothing of that may reach the window any more.
    view->viewport()->removeEventFilter(this);
    view->verticalScrollBar()->disconnect(this);
    view->disconnect(this);
}

void FinestraGuida::creaBarra() {
    QToolBar* barra = addToolBar(QStringLiteral("Navigazione"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds a toolbar action with its tooltip and slot, and returns it so callers can keep it or
    // add shortcuts.
    auto azione = [this, barra](const QString& testo, const QString& suggerimento, auto fai) {
        QAction* a = barra->addAction(testo);
        a->setToolTip(suggerimento);
        connect(a, &QAction::triggered, this, fai);
        return a;
    };
    azPrecedente = azione(QStringLiteral("◀"), QStringLiteral("Pagina precedente"),
                          [this] { paginaPrecedente(); });
    numeroPagina = new QSpinBox(barra);
    numeroPagina->setAccessibleName(QStringLiteral("Pagina"));
    // valueChanged fires only when the number is confirmed, not at each digit, so typing "12" does
    // not jump to page 1 first.
    numeroPagina->setKeyboardTracking(false);
    barra->addWidget(numeroPagina);
    totalePagine = new QLabel(barra);
    barra->addWidget(totalePagine);
    azSuccessiva = azione(QStringLiteral("▶"), QStringLiteral("Pagina successiva"),
                          [this] { paginaSuccessiva(); });
    connect(numeroPagina, &QSpinBox::valueChanged, this, [this](int n) {
        // The spin box counts from 1, pages from 0. A value that already names the current page
        // does not scroll.
        if (n - 1 != pagina()) vaiAPagina(n - 1);
    });
    barra->addSeparator();
    azione(QStringLiteral("−"), QStringLiteral("Riduci"), [this] {
        riduci();
    })->setShortcuts(QKeySequence::ZoomOut);
    percentuale = new QLabel(barra);
    // Sized for the widest text, "400 %", so the toolbar does not shift as the zoom changes.
    percentuale->setMinimumWidth(
        percentuale->fontMetrics().horizontalAdvance(QStringLiteral("400 %")) + 8);
    percentuale->setAlignment(Qt::AlignCenter);
    barra->addWidget(percentuale);
    azione(QStringLiteral("+"), QStringLiteral("Ingrandisci"), [this] {
        ingrandisci();
    })->setShortcuts(QKeySequence::ZoomIn);
    azLarghezza = azione(QStringLiteral("Adatta alla larghezza"),
                         QStringLiteral("La pagina occupa la larghezza della finestra"),
                         [this] { adattaLarghezza(); });
    azIntera = azione(QStringLiteral("Pagina intera"),
                      QStringLiteral("Tutta la pagina nella finestra"), [this] { paginaIntera(); });
    for (QAction* a : {azLarghezza, azIntera})
        a->setCheckable(true);
    azione(QStringLiteral("Chiudi"), QStringLiteral("Chiude la guida"), [this] {
        close();
    })->setShortcuts(QKeySequence::Close);
    // Escape closes this window, never another help window of the program.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close,
                  Qt::WidgetWithChildrenShortcut);
}

void FinestraGuida::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    // The keys go back to the program's window, also where no window manager hands them on.
    if (e->isAccepted() && parentWidget()) parentWidget()->window()->activateWindow();
}

bool FinestraGuida::carica(const QString& percorso, const QString& voce, QString* errore) {
    // The path is stored even if loading fails, so percorso() names the requested file.
    file = percorso;
    const QPdfDocument::Error e = documento->load(percorso);
    // A document that loads with zero pages is refused as well, because the page arithmetic
    // divides by the first page's height.
    if (e != QPdfDocument::Error::None || documento->pageCount() <= 0) {
        if (errore)
            *errore =
                QStringLiteral("Impossibile aprire il documento di aiuto \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(percorso),
                         e == QPdfDocument::Error::None ? QStringLiteral("il documento è vuoto")
                                                        : motivo(e));
        return false;
    }
    QString titolo = documento->metaData(QPdfDocument::MetaDataField::Title).toString().trimmed();
    // Falls back to the entry's name when the PDF has no title.
    if (titolo.isEmpty()) titolo = voce;
    setWindowTitle(QStringLiteral("%1 - Guida di VELTRANE").arg(titolo));
    numeroPagina->setRange(1, pagine());
    totalePagine->setText(QStringLiteral(" di %1 ").arg(pagine()));
    aggiorna();
    return true;
}

int FinestraGuida::pagine() const {
    return documento->pageCount();
}

int FinestraGuida::pagina() const {
    // The page that holds the middle of the view; every page as tall as the first.
    if (pagine() <= 0) return 0;
    // Scrolled to the end: the last page, however many more share the view.
    const QScrollBar* barra = view->verticalScrollBar();
    if (barra->maximum() > 0 && barra->value() == barra->maximum()) return pagine() - 1;
    const double altezza = documento->pagePointSize(0).height() * scalaEffettiva() + spazioPagine;
    const double mezzo =
        barra->value() + view->viewport()->height() / 2.0 - view->documentMargins().top();
    // For example, an 842 pt first page at 1.333 px/pt is 1122.7 + 12 = 1134.7 px per page. With
    // the scroll at 2000, a viewport 800 px tall and a 12 px margin, the middle is at 2388 px,
    // which gives page index 2.
    return std::clamp(int(mezzo / altezza), 0, pagine() - 1);
}

void FinestraGuida::vaiAPagina(int p) {
    // Out-of-range pages are clamped, so Previous on the first page stays on it.
    p = std::clamp(p, 0, std::max(0, pagine() - 1));
    const double altezza = documento->pagePointSize(0).height() * scalaEffettiva() + spazioPagine;
    view->verticalScrollBar()->setValue(int(p * altezza));
    // aggiorna is called directly because setValue emits nothing when the value does not change,
    // for example after a zoom change.
    aggiorna();
}

void FinestraGuida::paginaPrecedente() {
    vaiAPagina(pagina() - 1);
}

void FinestraGuida::paginaSuccessiva() {
    vaiAPagina(pagina() + 1);
}

void FinestraGuida::adattaLarghezza() {
    // The page is read before the zoom changes, because the scale changes every scroll position.
    const int p = pagina();
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    vaiAPagina(p);
}

void FinestraGuida::paginaIntera() {
    const int p = pagina();
    view->setZoomMode(QPdfView::ZoomMode::FitInView);
    vaiAPagina(p);
}

void FinestraGuida::ingrandisci() {
    const double ora = scalaEffettiva() * puntiPerPollice / logicalDpiY();
    // The 0.01 margin skips a step the zoom is already almost at: 1.0 goes to 1.25, a fitted 0.93
    // goes to 1.0, and 4.0 stays at 4.0.
    const auto it = std::upper_bound(passiZoom.begin(), passiZoom.end(), ora + 0.01);
    impostaScala(it == passiZoom.end() ? passiZoom.back() : *it);
}

void FinestraGuida::riduci() {
    const double ora = scalaEffettiva() * puntiPerPollice / logicalDpiY();
    // First step not below the current zoom minus 0.01; the step before it is the next smaller
    // one. So 1.0 goes to 0.8, and 0.5 stays at 0.5.
    const auto it = std::lower_bound(passiZoom.begin(), passiZoom.end(), ora - 0.01);
    impostaScala(it == passiZoom.begin() ? passiZoom.front() : *std::prev(it));
}

void FinestraGuida::impostaScala(double zoom) {
    const int p = pagina();
    view->setZoomMode(QPdfView::ZoomMode::Custom);
    view->setZoomFactor(zoom);
    vaiAPagina(p);
}

double FinestraGuida::scalaEffettiva() const {
    // Pixels per point: the view draws a point at the screen's resolution
    // times the zoom, or at the scale that fits the page to the viewport.
    const double risoluzione = logicalDpiY() / puntiPerPollice;
    // With no pages the fit modes have no page to fit, so the plain 100 % scale is returned.
    if (pagine() <= 0) return risoluzione;
    const QSizeF pagina = documento->pagePointSize(0) * risoluzione;
    const QMargins m = view->documentMargins();
    // The room left for a page: the viewport without the left and right margins, and one page gap
    // less in height.
    const QSize libero = view->viewport()->size() - QSize(m.left() + m.right(), spazioPagine);
    switch (view->zoomMode()) {
    case QPdfView::ZoomMode::FitToWidth:
        // For example, at 96 dpi (1.333 px/pt) an A4 page 595 pt wide is 793.3 px. A free width of
        // 812 px gives 1.365 px/pt, which aggiorna shows as 102 %.
        return risoluzione * libero.width() / pagina.width();
    case QPdfView::ZoomMode::FitInView:
        return risoluzione *
               std::min(libero.width() / pagina.width(), libero.height() / pagina.height());
    case QPdfView::ZoomMode::Custom:
        break;
    }
    return risoluzione * view->zoomFactor();
}

void FinestraGuida::aggiorna() {
    if (pagine() <= 0) return;
    const int p = pagina();
    {
        // The blocker stops this value from reaching the spin box's handler and scrolling again.
        const QSignalBlocker blocco(numeroPagina);
        numeroPagina->setValue(p + 1);
    }
    azPrecedente->setEnabled(p > 0);
    azSuccessiva->setEnabled(p < pagine() - 1);
    azLarghezza->setChecked(view->zoomMode() == QPdfView::ZoomMode::FitToWidth);
    azIntera->setChecked(view->zoomMode() == QPdfView::ZoomMode::FitInView);
    // Converts the scale back into a percentage of the 100 % zoom at this screen's resolution.
    const int cento = int(std::lround(scalaEffettiva() * puntiPerPollice / logicalDpiY() * 100));
    percentuale->setText(QStringLiteral("%1 %").arg(cento));
}

bool FinestraGuida::eventFilter(QObject* o, QEvent* e) {
    // Ctrl + wheel zooms, as in every document viewer.
    if (o == view->viewport() && e->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(e);
        if (w->modifiers() & Qt::ControlModifier) {
            if (w->angleDelta().y() > 0)
                ingrandisci();
            else if (w->angleDelta().y() < 0)
                riduci();
            // The wheel event is used up even when it has no vertical movement, so a Ctrl+wheel
            // never scrolls the view.
            return true;
        }
    }
    // In the fit modes the scale follows the viewport's size, so a resize changes the percentage
    // and the page.
    if (o == view->viewport() && e->type() == QEvent::Resize) aggiorna();
    return QMainWindow::eventFilter(o, e);
}
