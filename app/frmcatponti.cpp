/*
 * Lays out eighteen picture slots in rows of six, sized to the form's room, fills them with the
 * chosen category's variant pictures and keeps a coloured frame behind the chosen one. A mouse
 * release on a slot (through the event filter) or the keyboard helper reaches imgPonti_Click,
 * which stores the one-based variant in modVeltrane::variantePonte. disponi recomputes the slot
 * side and origin on every resize. cmdCalc_Click needs a chosen variant and a complete category
 * entry before it shows the input form and publishes the new model as ponteCorrente.
 */
#include "app/frmcatponti.h"

#include "app/avvisi.h"
#include "app/ingressi.h"
#include "app/tastiera.h"
#include "app/tema.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/disegnoponti.h"
#include "core/modveltrane.h"
#include "core/twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr int latoSlot = 2505;  // twips, the slot as drawn
constexpr int passoSlot = 2640; // twips, from one slot to the next at that size
// twips, the smallest slot: three rows and "Avanti" stay in view in the main
// window of a 1366 x 768 screen.
constexpr int latoSlotMinimo = 2250;
constexpr int margineSlot = 120;       // twips, left and top of the first slot
constexpr int bandaEvidenziatore = 60; // twips, the highlight's band round a picture of latoSlot
constexpr int slotPerRiga = 6;
// Rows needed, rounded up: (18 + 5) / 6 = 3.
constexpr int righe = (frmCatPonti::nSlot + slotPerRiga - 1) / slotPerRiga;
const QColor coloreEvidenziatore{247, 179, 34};

const int minimo = twipPx(latoSlotMinimo);       // px
const int spazio = twipPx(passoSlot - latoSlot); // px, between slots
const int margine = twipPx(margineSlot);         // px
const QSize pulsante(twipPx(1095), twipPx(615)); // px, "Avanti"

} // namespace

frmCatPonti::frmCatPonti(QWidget* parent)
    : QWidget(parent), lato(minimo), origine(margine, margine), shpSfondo(new QFrame(this)) {
    setWindowTitle(QStringLiteral("Catalogo dei ponti termici secondo la norma ISO 14683"));
    // Every slot and "Avanti" must stay in view.
    setMinimumSize(2 * margine + slotPerRiga * minimo + (slotPerRiga - 1) * spazio,
                   2 * margine + righe * minimo + righe * spazio + pulsante.height());
    shpSfondo->setAutoFillBackground(true);
    QPalette palEv = shpSfondo->palette();
    palEv.setColor(QPalette::Window, coloreEvidenziatore);
    shpSfondo->setPalette(palEv);
    shpSfondo->hide();

    for (int k = 0; k < nSlot; ++k) {
        auto* slot = new QLabel(this);
        slot->setScaledContents(true);
        slot->setCursor(Qt::PointingHandCursor);
        slot->installEventFilter(this);
        imgPonti[static_cast<std::size_t>(k)] = slot;
    }
    // Lowered to the bottom of the sibling stack, so the frame shows only as a band round the
    // chosen picture.
    shpSfondo->lower(); // behind the pictures
    new modVeltrane::ComandiSuFigura(
        {imgPonti.begin(), imgPonti.end()}, [this](std::size_t k) { imgPonti_Click(int(k)); },
        this);
    cmdCalc_ =
        new QPushButton(QStringLiteral("Avanti"), this); // after the pictures in the Tab chain
    cmdCalc_->setFixedSize(pulsante);
    connect(cmdCalc_, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    modVeltrane::applicaColori(this);
    disponi();
}

QRect frmCatPonti::rettangoloSlot(int k) const {
    return QRect(
        origine + QPoint((lato + spazio) * (k % slotPerRiga), (lato + spazio) * (k / slotPerRiga)),
        QSize(lato, lato));
}

void frmCatPonti::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window restored from the task bar is not a new visit of the catalogue:
    // only a show that the program asks for clears the choice.
    if (!e->spontaneous()) attiva();
}

void frmCatPonti::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponi();
}

void frmCatPonti::disponi() {
    // Width after the two margins and five gaps, shared by six slots; height after the margins,
    // three gaps and the button, shared by three rows.
    const int perLarghezza = (width() - 2 * margine - (slotPerRiga - 1) * spazio) / slotPerRiga;
    const int perAltezza = (height() - 2 * margine - righe * spazio - pulsante.height()) / righe;
    // The form's minimum size keeps minimo reachable; the side never exceeds
    // disegnoPonti::latoImmagine.
    const int nuovo =
        std::clamp(std::min(perLarghezza, perAltezza), minimo, disegnoPonti::latoImmagine);
    // The slots stand in the middle of the form's width.
    const int larghezza = slotPerRiga * nuovo + (slotPerRiga - 1) * spazio;
    // std::max keeps the left margin when the row is wider than the room.
    origine = QPoint(std::max(margine, (width() - larghezza) / 2), margine);
    // Taken before lato is overwritten.
    const bool ridisegna = nuovo != lato;
    lato = nuovo;
    for (int k = 0; k < nSlot; ++k)
        imgPonti[static_cast<std::size_t>(k)]->setGeometry(rettangoloSlot(k));
    const QRect ultimo = rettangoloSlot(nSlot - 1);
    // right() is left + width - 1, so + 1 aligns the button's right edge with the last slot's.
    cmdCalc_->move(ultimo.right() + 1 - pulsante.width(), ultimo.bottom() + 1 + spazio);
    // Pictures are rendered at lato pixels, so only a new side reloads them; the highlight is
    // redone on every call because the origin may have moved.
    if (ridisegna) caricaImmagini();
    evidenzia();
}

void frmCatPonti::attiva() {
    caricaImmagini();
    slotScelto = -1;
    evidenzia();
    modVeltrane::variantePonte = 0;
}

void frmCatPonti::caricaImmagini() {
    const int cat = modVeltrane::categoriaPonte;
    // An invalid category gives n = 0: every slot empty and disabled.
    const int n = categoria::valida(cat) ? disegnoPonti::imlPonti(cat).conta() : 0;
    for (int k = 0; k < nSlot; ++k) {
        QLabel* slot = imgPonti[static_cast<std::size_t>(k)];
        slot->clear();
        slot->setEnabled(k < n);
        slot->setCursor(k < n ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Variants are numbered from 1, so slot k holds variant k + 1.
        slot->setAccessibleName(k < n ? categoria::codice(cat, k + 1) : QString());
        if (k < n)
            slot->setPixmap(QPixmap::fromImage(disegnoPonti::imlPonti(cat).immagine(k + 1, lato)));
    }
}

void frmCatPonti::evidenzia() {
    if (slotScelto < 0) {
        shpSfondo->hide();
        return;
    }
    // The band grows with the slot.
    const int banda =
        int(std::lround(double(lato) * twipPx(bandaEvidenziatore) / twipPx(latoSlot)));
    shpSfondo->setGeometry(rettangoloSlot(slotScelto).adjusted(-banda, -banda, banda, banda));
    shpSfondo->show();
}

bool frmCatPonti::slotAttivo(int k) const {
    // Also refuses indices outside 0..17, so imgPonti_Click ignores any such k.
    return k >= 0 && k < nSlot && imgPonti[static_cast<std::size_t>(k)]->isEnabled();
}

bool frmCatPonti::evidenziato() const {
    // isHidden reports the frame's own state even while the form itself is not shown.
    return !shpSfondo->isHidden();
}

QRect frmCatPonti::rettangoloEvidenziato() const {
    return shpSfondo->geometry();
}

void frmCatPonti::imgPonti_Click(int k) {
    if (!slotAttivo(k)) return;
    slotScelto = k;
    evidenzia();
    // 0 stands for no choice, which cmdCalc_Click rejects with a message.
    modVeltrane::variantePonte = static_cast<std::int16_t>(k + 1);
}

void frmCatPonti::cmdCalc_Click() {
    const int cat = modVeltrane::categoriaPonte;
    const int variante = modVeltrane::variantePonte;
    if (variante == 0) {
        modVeltrane::avviso(this, QStringLiteral("Selezionare il tipo di ponte termico"));
        return;
    }
    const categoria::Ingresso* ing = categoria::ingresso(cat);
    // Any missing piece of the entry ends with a message naming the category.
    if (!ing || !ing->form || !ing->creaModello || !ing->nuovo) {
        modVeltrane::avviso(
            this, QStringLiteral("Il calcolo dei ponti termici \"%1\" non è ancora disponibile.")
                      .arg(categoria::navigazione(cat)));
        return;
    }
    modVeltrane::descrCorrente.clear();
    emit mostraForm(ing->form());
    // ponteCorrente holds the new model before ing->nuovo runs.
    const std::shared_ptr<clsPonte> m = ing->creaModello(static_cast<std::int16_t>(variante));
    modVeltrane::ponteCorrente = m;
    ing->nuovo();
    emit avanzato(m->categoria(), m->variante());
}

bool frmCatPonti::eventFilter(QObject* o, QEvent* e) {
    // Acts on the left button's release and consumes it; every other event passes on.
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int k = 0; k < nSlot; ++k)
            if (imgPonti[static_cast<std::size_t>(k)] == o) {
                imgPonti_Click(k);
                return true;
            }
    }
    return QWidget::eventFilter(o, e);
}
