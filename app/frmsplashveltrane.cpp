/*
 * A frameless start-up window shows an image at its designer size in twips, centred on the primary
 * screen, with two picture buttons, "Accetto" and "Non accetto". PulsanteImmagine draws its pixmap
 * scaled to fit and centred, shifted while pressed, with a dotted frame while focused. Both
 * buttons and the Return key lead to cmdAccetto_Click. The window closes whichever button is
 * chosen, and the application exits unless accepting loaded the main window.
 */
#include "app/frmsplashveltrane.h"
#include "app/frmmainveltrane.h"
#include "app/immagini.h"
#include "app/tastiera.h"
#include "core/twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace modVeltrane {

PulsanteImmagine::PulsanteImmagine(const QPixmap& immagine, const QString& testo, QWidget* parent)
    : QAbstractButton(parent), immagine(immagine) {
    setAccessibleName(testo);
    setToolTip(testo);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize PulsanteImmagine::sizeHint() const {
    return immagine.size();
}

void PulsanteImmagine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Pressed: the picture sinks by one pixel.
    const QPoint scarto = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    // The pixmap keeps its proportions inside the button: a 100×40 picture in a 200×50 button
    // becomes 125×50, placed at x = (200−125)/2 = 37.
    const QRect r(QPoint(0, 0), immagine.size().scaled(size(), Qt::KeepAspectRatio));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(
        r.translated(QPoint((width() - r.width()) / 2, (height() - r.height()) / 2) + scarto),
        immagine);
    if (hasFocus()) {
        p.setPen(QPen(QColor(0, 67, 134), 1, Qt::DotLine));
        // The dotted focus frame is inset two pixels from each edge; the 1-pixel pen's extra right
        // and bottom pixel is why the far sides take 3.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

} // namespace modVeltrane

namespace {
// Designer geometry, twips.
constexpr int larghezza = 11985, altezza = 5385;
constexpr int pulsanteX[2] = {6120, 8180}, pulsanteY = 4800;
} // namespace

frmSplashVeltrane::frmSplashVeltrane(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
    using namespace modVeltrane;
    // With this attribute, close() in cmdAccetto_Click also deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VELTRANE"));
    setFixedSize(twipPx(larghezza), twipPx(altezza));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* sfondo = new QLabel(this);
    sfondo->setPixmap(immagineAvvio(QStringLiteral(VELTRANE_VERSION)));
    sfondo->setGeometry(0, 0, width(), height());

    const QString testi[2] = {QStringLiteral("Accetto"), QStringLiteral("Non accetto")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new PulsanteImmagine(immaginePulsante(testi[i], i == 0), testi[i], this);
        b->setObjectName(QStringLiteral("cmdAccetto_%1").arg(i));
        b->setGeometry(QRect(QPoint(twipPx(pulsanteX[i]), twipPx(pulsanteY)), misuraPulsante));
        connect(b, &QAbstractButton::clicked, this, [this, i] { cmdAccetto_Click(i); });
        pulsanti[i] = b;
    }
    // Without a primary screen the window keeps its default position.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // Return presses the button in focus, at first "Accetto".
    installaTastiera();
    pulsanti[0]->setFocus();
}

void frmSplashVeltrane::keyPressEvent(QKeyEvent* e) {
    // Any modifier except the keypad's lets the key pass on to QWidget.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        cmdAccetto_Click(0);
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmSplashVeltrane::cmdAccetto_Click(int index) {
    // Accepting opens the databases and the main window; if that fails the
    // program ends as a decline does.
    const bool avviato = index == 0 && frmMainVeltrane::carica();
    close();
    // A failed start exits with code 1, a decline with 0; after a successful start the application
    // keeps running.
    if (!avviato) QCoreApplication::exit(index == 0 ? 1 : 0);
}
