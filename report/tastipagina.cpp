/*
 * Page Up and Page Down for a text view, by a key filter that replaces the view's own move. The
 * filter catches the four page keys and hands each to muovi with a direction and whether the
 * selection's anchor stays. muovi walks the cursor one line at a time, adding up how far each line
 * moves it down or up, and stops at a view's height. Only steps that move the cursor on are taken.
 */
#include "report/tastipagina.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <cmath>

namespace tastiPagina {

namespace {

void muovi(QTextEdit* testo, QTextCursor::MoveOperation verso, QTextCursor::MoveMode modo) {
    const bool giu = verso == QTextCursor::Down;
    const auto avanti = [giu](const QTextCursor& da, const QTextCursor& a) {
        return giu ? a.position() > da.position() : a.position() < da.position();
    };
    QTextCursor c = testo->textCursor(), precedente = c;
    const int pagina = testo->viewport()->height();
    // Each step taken moves the position strictly on, so the document's character count bounds the
    // steps and the loop always ends.
    const int passiMassimi = testo->document()->characterCount();
    int passi = 0;
    double percorso = 0, y = testo->cursorRect(c).top();
    // Example: with a 300 px view and 20 px lines, the fifteenth step brings percorso to 300 and
    // the loop stops.
    for (; passi < passiMassimi && percorso < pagina; ++passi) {
        QTextCursor prossimo = c;
        // A move that fails, or leaves the cursor where it was or behind it, ends the walk.
        if (!prossimo.movePosition(verso, modo) || !avanti(c, prossimo)) break;
        const double yProssimo = testo->cursorRect(prossimo).top();
        percorso += std::abs(yProssimo - y);
        y = yProssimo;
        precedente = c;
        c = prossimo;
    }
    if (passi == 0) {
        // No line to go to: the next paragraph, or the end (going up: the previous one, or the
        // start).
        const QTextCursor da = c;
        if (!c.movePosition(giu ? QTextCursor::NextBlock : QTextCursor::PreviousBlock, modo) ||
            !avanti(da, c))
            c.movePosition(giu ? QTextCursor::End : QTextCursor::Start, modo);
    } else if (percorso >= pagina) {
        // A page on, as the view's own move: the line before the one past it, the view a page on.
        if (passi > 1) c = precedente;
        testo->verticalScrollBar()->triggerAction(giu ? QAbstractSlider::SliderPageStepAdd
                                                      : QAbstractSlider::SliderPageStepSub);
    }
    testo->setTextCursor(c);
}

class Filtro : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        // The cast holds only because installa puts the filter on a QTextEdit alone.
        auto* testo = static_cast<QTextEdit*>(o);
        const struct {
            QKeySequence::StandardKey tasto;
            QTextCursor::MoveOperation verso;
            QTextCursor::MoveMode modo;
        } mosse[] = {{QKeySequence::MoveToNextPage, QTextCursor::Down, QTextCursor::MoveAnchor},
                     {QKeySequence::MoveToPreviousPage, QTextCursor::Up, QTextCursor::MoveAnchor},
                     {QKeySequence::SelectNextPage, QTextCursor::Down, QTextCursor::KeepAnchor},
                     {QKeySequence::SelectPreviousPage, QTextCursor::Up, QTextCursor::KeepAnchor}};
        for (const auto& m : mosse)
            if (ke->matches(m.tasto)) {
                muovi(testo, m.verso, m.modo);
                // True consumes the key, so the view's own move never runs as well.
                return true;
            }
        return false;
    }
};

} // namespace

void installa(QTextEdit* testo) {
    // The filter's parent is the view, so Qt deletes it with the view.
    testo->installEventFilter(new Filtro(testo));
}

} // namespace tastiPagina
