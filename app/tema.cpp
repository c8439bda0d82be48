/*
 * Sets the program's look. applicaColori sets the shared colour globals, paints the form and each
 * control by its Qt class (skipping anything inside a GrigliaFlex), and turns on the focus frame
 * and keyboard helpers. A single CorniceFuoco, held by a QPointer, follows
 * QApplication::focusChanged from window to window and is created again if the window holding it
 * is destroyed. FiltroTasti is one shared key filter; whether a character passes, becomes another,
 * or is refused comes from filtraTasto. coloraControllo and the frame's paint read the colour
 * globals as the last applicaColori call left them.
 */
#include "app/tema.h"
#include "app/griglia.h"
#include "app/tastiera.h"
#include "core/modveltrane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace modVeltrane {

namespace {

void colora(QWidget* w, QPalette::ColorRole ruolo, const QColor& c) {
    // Copies the palette and changes one role, so the control's other roles stay as they were.
    QPalette p = w->palette();
    p.setColor(ruolo, c);
    w->setPalette(p);
}

void sfondo(QWidget* w, const QColor& c) {
    colora(w, QPalette::Window, c);
    // Without autofill, the Window colour is not painted behind the widget.
    w->setAutoFillBackground(true);
}

// Checks every ancestor, not only the direct parent.
bool dentroGriglia(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const GrigliaFlex*>(p)) return true;
    return false;
}

void coloraControllo(QWidget* w) {
    // Dispatch is by class; a control of any unlisted class keeps its palette.
    if (auto* g = qobject_cast<GrigliaFlex*>(w)) {
        g->setBackColorBkg(coloreSfondo);
        g->setFixedColors(coloreControlli, coloreTestoScuro);
    } else if (qobject_cast<QPushButton*>(w)) {
        colora(w, QPalette::Button, coloreControlli);
        colora(w, QPalette::ButtonText, coloreTestoScuro);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label without a frame is text on the form: transparent, with light text. A framed
        // label becomes an orange strip with dark text.
        if (l->frameShape() == QFrame::NoFrame) {
            l->setAutoFillBackground(false);
            colora(l, QPalette::WindowText, coloreTestoChiaro);
        } else {
            sfondo(l, coloreEtichette);
            colora(l, QPalette::WindowText, coloreTestoScuro);
        }
    } else if (qobject_cast<QLineEdit*>(w)) {
        // Only the text colour changes; the box's background role is left alone.
        colora(w, QPalette::Text, coloreTestoScuro);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
               qobject_cast<QGroupBox*>(w)) {
        sfondo(w, coloreSfondo);
        colora(w, QPalette::WindowText, coloreTestoChiaro);
    }
}

// Editing and moving shortcuts of the platform (copy, paste, undo, select
// all...): they carry a control character as text, yet are no typing.
bool tastoDiModifica(const QKeyEvent* ke) {
    using K = QKeySequence;
    static constexpr K::StandardKey tasti[] = {K::Undo,
                                               K::Redo,
                                               K::Cut,
                                               K::Copy,
                                               K::Paste,
                                               K::SelectAll,
                                               K::Deselect,
                                               K::Delete,
                                               K::Backspace,
                                               K::DeleteStartOfWord,
                                               K::DeleteEndOfWord,
                                               K::DeleteEndOfLine,
                                               K::DeleteCompleteLine,
                                               K::MoveToNextChar,
                                               K::MoveToPreviousChar,
                                               K::MoveToNextWord,
                                               K::MoveToPreviousWord,
                                               K::MoveToStartOfLine,
                                               K::MoveToEndOfLine,
                                               K::MoveToStartOfBlock,
                                               K::MoveToEndOfBlock,
                                               K::MoveToStartOfDocument,
                                               K::MoveToEndOfDocument,
                                               K::SelectNextChar,
                                               K::SelectPreviousChar,
                                               K::SelectNextWord,
                                               K::SelectPreviousWord,
                                               K::SelectStartOfLine,
                                               K::SelectEndOfLine,
                                               K::SelectStartOfBlock,
                                               K::SelectEndOfBlock,
                                               K::SelectStartOfDocument,
                                               K::SelectEndOfDocument};
    // QKeyEvent::matches compares with the platform's own bindings for each standard key.
    for (K::StandardKey k : tasti)
        if (ke->matches(k)) return true;
    return false;
}

// The frame reaches 5 px outside the control on each side, drawn as 1 px blue, 3 px white, 1 px
// blue.
constexpr int margineFuoco = 5; // px round the control: blue, three of white, blue

// The frame stands above the controls, so that one filling its parent (the
// table of a grid) keeps its frame in view, and lets the mouse through.
class StileCornice : public QProxyStyle {
public:
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w,
                  QStyleHintReturn* r) const override {
        // The frame is drawn above its widget, and no style mask is set on it.
        if (h == SH_FocusFrame_AboveWidget) return 1;
        if (h == SH_FocusFrame_Mask) return 0;
        return QProxyStyle::styleHint(h, o, w, r);
    }
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        // The margin gives paintEvent its band of margineFuoco pixels beyond the control.
        if (m == PM_FocusFrameHMargin || m == PM_FocusFrameVMargin) return margineFuoco;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

// Two colours, so that the frame shows on the blue forms, on the orange
// buttons and strips and on the white dialogs.
class CorniceFuoco : public QFocusFrame {
public:
    explicit CorniceFuoco(QWidget* parent) : QFocusFrame(parent) {
        auto* stile = new StileCornice;
        // setStyle takes no ownership, so parenting the style to the frame deletes it along with
        // the frame.
        stile->setParent(this);
        setStyle(stile);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        // Fills the band between the rectangle inset by da and the one inset by a; the region can
        // split into several rectangles, each filled.
        const auto anello = [&p, &r](int da, int a, const QColor& c) {
            const QRegion fascia =
                QRegion(r.adjusted(da, da, -da, -da)) - QRegion(r.adjusted(a, a, -a, -a));
            for (const QRect& pezzo : fascia)
                p.fillRect(pezzo, c);
        };
        // With margineFuoco 5: band 0–1 blue, 1–4 white, 4–5 blue.
        anello(0, 1, coloreSfondo);
        anello(1, margineFuoco - 1, coloreTestoChiaro);
        anello(margineFuoco - 1, margineFuoco, coloreSfondo);
    }
};

// Becomes null when the window holding the frame is destroyed, so seguiFuoco creates a new one.
QPointer<CorniceFuoco> cornice;

void seguiFuoco(QWidget* ora) {
    // Frames only Tab-reachable non-window controls outside popups; losing focus to nothing or to
    // a menu takes the frame away.
    const bool incornicia = ora && !ora->isWindow() && (ora->focusPolicy() & Qt::TabFocus) &&
                            ora->window()->windowType() != Qt::Popup;
    if (!incornicia) {
        if (cornice) cornice->setWidget(nullptr);
        return;
    }
    // The frame moves from window to window; it goes with the window it was left in.
    if (!cornice) cornice = new CorniceFuoco(ora->window());
    cornice->setWidget(ora);
}

} // namespace

void mostraFuoco() {
    // The static guard makes the connection once, however many forms call this.
    static bool attivo = false;
    if (attivo) return;
    attivo = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp,
                     [](QWidget*, QWidget* ora) { seguiFuoco(ora); });
    // Frames the control focused now instead of waiting for the next focus change.
    seguiFuoco(QApplication::focusWidget());
}

QWidget* controlloIncorniciato() {
    // nullptr also when no frame was ever made.
    return cornice && !cornice->isHidden() ? cornice->widget() : nullptr;
}

void applicaColori(QWidget* form) {
    // The globals are rewritten on every call, before any control reads them.
    coloreSfondo = QColor(0, 67, 134);
    coloreControlli = QColor(247, 179, 34);
    coloreEtichette = QColor(247, 179, 34);
    coloreTestoChiaro = QColor(255, 255, 255);
    coloreTestoScuro = QColor(0, 0, 0);

    sfondo(form, coloreSfondo);
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!dentroGriglia(w)) coloraControllo(w);
    // Tab moves on to the next control, also out of a text area.
    for (QTextEdit* t : form->findChildren<QTextEdit*>())
        t->setTabChangesFocus(true);
    // Both calls guard themselves, so repeating them for each form adds nothing.
    mostraFuoco();
    installaTastiera();
}

void applicaColoriDialogo(QWidget* dialogo) {
    applicaColori(dialogo);
    // The white ground overrides the form blue that applicaColori just set.
    sfondo(dialogo, Qt::white);
    // A button that cannot be pressed now must look so.
    for (QPushButton* b : dialogo->findChildren<QPushButton*>()) {
        QPalette p = b->palette();
        // Only the Disabled group changes, so an enabled button keeps the theme colours.
        p.setColor(QPalette::Disabled, QPalette::Button, coloreControlli.lighter(150));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
        b->setPalette(p);
    }
    // Plain labels get dark text, which reads on white where the form's white text would not.
    for (QLabel* l : dialogo->findChildren<QLabel*>())
        if (l->frameShape() == QFrame::NoFrame) colora(l, QPalette::WindowText, coloreTestoScuro);
}

void stileAvviso(QLabel* avviso) {
    // A style sheet takes precedence over the palette applicaColori set on the label.
    avviso->setStyleSheet(QStringLiteral(
        "color: #8b0000; background-color: #fff2cc; border: 1px solid #b00000; padding: 2px;"));
}

void FiltroTasti::installa(QWidget* box) {
    // A static local: one filter is created on the first call, parented to qApp, and shared by
    // every box.
    static FiltroTasti* filtro = new FiltroTasti(qApp);
    box->installEventFilter(filtro);
    box->setProperty(proprietaNumero, true);
}

bool FiltroTasti::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // Tested before the text, since these shortcuts carry control characters as text.
    if (tastoDiModifica(ke)) return false;
    const QString testo = ke->text();
    // Keys without text (arrows, function keys), Tab, Backtab and Delete pass untouched.
    if (testo.isEmpty() || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab ||
        ke->key() == Qt::Key_Delete)
        return false;
    // Text of more than one character reaches filtraTasto as 0.
    const int tasto = testo.size() == 1 ? testo.at(0).unicode() : 0;
    const int filtrato = filtraTasto(tasto);
    // A character that filtraTasto leaves as it is reaches the box unchanged.
    if (filtrato == tasto) return false;
    if (filtrato == 0) {
        QApplication::beep();
        return true;
    }
    // A comma: deliver a point in its place.
    QKeyEvent punto(QEvent::KeyPress, Qt::Key_Period, ke->modifiers(), QString(QChar(filtrato)));
    QCoreApplication::sendEvent(watched, &punto);
    return true;
}

} // namespace modVeltrane
