#include "app/frmcatponti.h"

#include "app/avvisi.h"
#include "app/categorie.h"
#include "app/disegnoponti.h"
#include "app/ingressi.h"
#include "app/modveltrane.h"
#include "app/tema.h"
#include "app/twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int latoSlot = 2505;           // twips
constexpr int passoSlot = 2640;          // twips, from one slot to the next
constexpr int margineSlot = 120;         // twips, left and top of the first slot
constexpr int bandaEvidenziatore = 60;   // twips, the highlight's band round a picture
constexpr int slotPerRiga = 6;
const QColor coloreEvidenziatore{247, 179, 34};

QRect inPixel(int x, int y, int w, int h) { return {twipPx(x), twipPx(y), twipPx(w), twipPx(h)}; }

} // namespace

frmCatPonti::frmCatPonti(QWidget* parent)
    : QWidget(parent), shpSfondo(new QFrame(this)), cmdCalc_(new QPushButton("Avanti", this)) {
    setWindowTitle(QStringLiteral("Catalogo dei ponti termici secondo la norma ISO 14683"));
    // The last column of slots and "Avanti" must stay in view.
    const QRect ultimo = rettangoloSlot(nSlot - 1);
    setMinimumSize(ultimo.right() + twipPx(margineSlot), twipPx(8040 + 615 + margineSlot));
    shpSfondo->setAutoFillBackground(true);
    QPalette palEv = shpSfondo->palette();
    palEv.setColor(QPalette::Window, coloreEvidenziatore);
    shpSfondo->setPalette(palEv);
    shpSfondo->hide();

    for (int k = 0; k < nSlot; ++k) {
        auto* slot = new QLabel(this);
        slot->setGeometry(rettangoloSlot(k));
        slot->setScaledContents(true);
        slot->setCursor(Qt::PointingHandCursor);
        slot->installEventFilter(this);
        imgPonti[static_cast<std::size_t>(k)] = slot;
    }
    shpSfondo->lower(); // behind the pictures

    cmdCalc_->setGeometry(inPixel(14040, 8040, 1095, 615));
    connect(cmdCalc_, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    modVeltrane::applicaColori(this);
}

QRect frmCatPonti::rettangoloSlot(int k) const {
    return inPixel(margineSlot + passoSlot * (k % slotPerRiga), margineSlot + passoSlot * (k / slotPerRiga),
                   latoSlot, latoSlot);
}

void frmCatPonti::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    attiva();
}

void frmCatPonti::attiva() {
    const int cat = modVeltrane::categoriaPonte;
    const int n = categorie::valida(cat) ? disegnoPonti::imlPonti(cat).conta() : 0;
    const int lato = rettangoloSlot(0).width();
    for (int k = 0; k < nSlot; ++k) {
        QLabel* slot = imgPonti[static_cast<std::size_t>(k)];
        slot->clear();
        slot->setEnabled(k < n);
        slot->setCursor(k < n ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (k < n) slot->setPixmap(QPixmap::fromImage(disegnoPonti::imlPonti(cat).immagine(k + 1, lato)));
    }
    shpSfondo->hide();
    modVeltrane::variantePonte = 0;
}

bool frmCatPonti::slotAttivo(int k) const {
    return k >= 0 && k < nSlot && imgPonti[static_cast<std::size_t>(k)]->isEnabled();
}

bool frmCatPonti::evidenziato() const { return !shpSfondo->isHidden(); }

QRect frmCatPonti::rettangoloEvidenziato() const { return shpSfondo->geometry(); }

void frmCatPonti::imgPonti_Click(int k) {
    if (!slotAttivo(k)) return;
    const int banda = twipPx(bandaEvidenziatore);
    shpSfondo->setGeometry(rettangoloSlot(k).adjusted(-banda, -banda, banda, banda));
    shpSfondo->show();
    modVeltrane::variantePonte = static_cast<std::int16_t>(k + 1);
}

void frmCatPonti::cmdCalc_Click() {
    const int cat = modVeltrane::categoriaPonte;
    const int variante = modVeltrane::variantePonte;
    if (variante == 0) {
        modVeltrane::avviso(this, QStringLiteral("Selezionare il tipo di ponte termico"));
        return;
    }
    const categorie::Ingresso* ing = categorie::ingresso(cat);
    if (!ing || !ing->form || !ing->creaModello || !ing->nuovo) {
        modVeltrane::avviso(this, QStringLiteral("Il calcolo dei ponti termici \"%1\" non è ancora disponibile.")
                         .arg(categorie::categoria(cat).navigazione));
        return;
    }
    modVeltrane::descrCorrente.clear();
    emit mostraForm(ing->form());
    ing->creaModello(static_cast<std::int16_t>(variante));
    ing->nuovo();
    emit avanzato(cat, variante);
}

bool frmCatPonti::eventFilter(QObject* o, QEvent* e) {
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
