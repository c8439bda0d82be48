#include "app/tema.h"
#include "app/griglia.h"
#include "core/modveltrane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace modVeltrane {

namespace {

void colora(QWidget* w, QPalette::ColorRole ruolo, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(ruolo, c);
    w->setPalette(p);
}

void sfondo(QWidget* w, const QColor& c) {
    colora(w, QPalette::Window, c);
    w->setAutoFillBackground(true);
}

bool dentroGriglia(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const GrigliaFlex*>(p)) return true;
    return false;
}

void coloraControllo(QWidget* w) {
    if (auto* g = qobject_cast<GrigliaFlex*>(w)) {
        g->setBackColorBkg(coloreSfondo);
        g->setFixedColors(coloreControlli, coloreTestoScuro);
    } else if (qobject_cast<QPushButton*>(w)) {
        colora(w, QPalette::Button, coloreControlli);
        colora(w, QPalette::ButtonText, coloreTestoScuro);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->frameShape() == QFrame::NoFrame) {
            l->setAutoFillBackground(false);
            colora(l, QPalette::WindowText, coloreTestoChiaro);
        } else {
            sfondo(l, coloreEtichette);
            colora(l, QPalette::WindowText, coloreTestoScuro);
        }
    } else if (qobject_cast<QLineEdit*>(w)) {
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
    static constexpr K::StandardKey tasti[] = {
        K::Undo, K::Redo, K::Cut, K::Copy, K::Paste, K::SelectAll, K::Deselect,
        K::Delete, K::Backspace, K::DeleteStartOfWord, K::DeleteEndOfWord,
        K::DeleteEndOfLine, K::DeleteCompleteLine,
        K::MoveToNextChar, K::MoveToPreviousChar, K::MoveToNextWord, K::MoveToPreviousWord,
        K::MoveToStartOfLine, K::MoveToEndOfLine, K::MoveToStartOfBlock, K::MoveToEndOfBlock,
        K::MoveToStartOfDocument, K::MoveToEndOfDocument,
        K::SelectNextChar, K::SelectPreviousChar, K::SelectNextWord, K::SelectPreviousWord,
        K::SelectStartOfLine, K::SelectEndOfLine, K::SelectStartOfBlock, K::SelectEndOfBlock,
        K::SelectStartOfDocument, K::SelectEndOfDocument};
    for (K::StandardKey k : tasti)
        if (ke->matches(k)) return true;
    return false;
}

} // namespace

void applicaColori(QWidget* form) {
    coloreSfondo = QColor(0, 67, 134);
    coloreControlli = QColor(247, 179, 34);
    coloreEtichette = QColor(247, 179, 34);
    coloreTestoChiaro = QColor(255, 255, 255);
    coloreTestoScuro = QColor(0, 0, 0);

    sfondo(form, coloreSfondo);
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!dentroGriglia(w)) coloraControllo(w);
}

void applicaColoriDialogo(QWidget* dialogo) {
    applicaColori(dialogo);
    sfondo(dialogo, Qt::white);
    // A button that cannot be pressed now must look so.
    for (QPushButton* b : dialogo->findChildren<QPushButton*>()) {
        QPalette p = b->palette();
        p.setColor(QPalette::Disabled, QPalette::Button, coloreControlli.lighter(150));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
        b->setPalette(p);
    }
    for (QLabel* l : dialogo->findChildren<QLabel*>())
        if (l->frameShape() == QFrame::NoFrame) colora(l, QPalette::WindowText, coloreTestoScuro);
}

void FiltroTasti::installa(QWidget* box) {
    static FiltroTasti* filtro = new FiltroTasti(qApp);
    box->installEventFilter(filtro);
    box->setProperty(proprietaNumero, true);
}

bool FiltroTasti::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (tastoDiModifica(ke)) return false;
    const QString testo = ke->text();
    if (testo.isEmpty() || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab ||
        ke->key() == Qt::Key_Delete)
        return false;
    const int tasto = testo.size() == 1 ? testo.at(0).unicode() : 0;
    const int filtrato = filtraTasto(tasto);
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
