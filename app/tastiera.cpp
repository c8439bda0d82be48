/*
 * Keyboard-only use of the forms. An application-wide filter turns Return on a focused push button
 * into a click, and a translator renames the Shift key. ordinaTab rebuilds a form's Tab chain by
 * walking its layouts in reading order, and primoControllo and ultimoControllo walk that chain as
 * it then stands. ComandiSuFigura gives focus to freely placed sibling controls, works them with
 * Return or Space, and moves between them with the arrow keys by nearest distance.
 * installaTastiera guards itself with a static pointer, so calling it again adds nothing.
 */
#include "app/tastiera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace modVeltrane {

namespace {

// The keypad flag is masked out, so keypad Enter counts like Return, while Shift+Return or
// Ctrl+Return does not match.
bool tastoInvio(const QKeyEvent* ke) {
    return (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
           (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The keys as the Italian keyboard and the help name them: "Ctrl+Maiusc+S"
// in the menus and the tooltips, whatever translations are installed.
class NomiTasti : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Reports content although it loads no file: its only answers come from translate below.
    bool isEmpty() const override { return false; }
    // An empty QString means no translation, so every other string goes on to the other
    // translators or keeps its source text.
    QString translate(const char* contesto, const char* testo, const char*, int) const override {
        if (qstrcmp(contesto, "QShortcut") == 0 && qstrcmp(testo, "Shift") == 0)
            return QStringLiteral("Maiusc");
        return {};
    }
};

// Return on a push button outside the dialogs: the button works as with Space.
class InvioSuiPulsanti : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !tastoInvio(static_cast<QKeyEvent*>(e))) return false;
        auto* b = qobject_cast<QAbstractButton*>(o);
        // Checkable buttons, unfocused or disabled ones, and any button inside a QDialog keep
        // their own handling of Return.
        if (!b || b->isCheckable() || !b->hasFocus() || !b->isEnabled() ||
            qobject_cast<QDialog*>(b->window()))
            return false;
        b->click();
        // Consuming the press keeps the button from also seeing Return.
        return true;
    }
};

// Declared ahead because the widget and layout overloads call each other.
void raccogli(QLayout* l, std::vector<QWidget*>& ordine);

// A control counts as a whole; a container gives its controls in its layout's order.
void raccogli(QWidget* w, std::vector<QWidget*>& ordine) {
    // A nested window keeps its own Tab chain and is not added.
    if (w->isWindow()) return;
    // A widget taking Tab focus goes in whole, and its children are not visited.
    if (w->focusPolicy() & Qt::TabFocus) {
        ordine.push_back(w);
        return;
    }
    if (w->layout()) {
        raccogli(w->layout(), ordine);
        return;
    }
    // With neither Tab focus nor a layout, the descendants that take Tab are taken in the existing
    // focus-chain order, stopping when the chain returns to w.
    for (QWidget* f = w->nextInFocusChain(); f && f != w; f = f->nextInFocusChain())
        if (w->isAncestorOf(f) && !f->isWindow() && (f->focusPolicy() & Qt::TabFocus))
            ordine.push_back(f);
}

void raccogli(QLayout* l, std::vector<QWidget*>& ordine) {
    std::vector<std::tuple<int, int, QLayoutItem*>> voci; // row, column, item
    auto* griglia = qobject_cast<QGridLayout*>(l);
    for (int i = 0; i < l->count(); ++i) {
        // Outside a grid, row 0 and the item index as column keep the layout's own order.
        int r = 0, c = i, righe = 0, colonne = 0;
        if (griglia) griglia->getItemPosition(i, &r, &c, &righe, &colonne);
        voci.emplace_back(r, c, l->itemAt(i));
    }
    if (griglia) {
        // Sorted by top-left cell: items at (1,0), (0,2) and (0,0) become (0,0), (0,2), (1,0);
        // equal cells keep index order.
        std::stable_sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b));
        });
    } else if (auto* box = qobject_cast<QBoxLayout*>(l);
               box && (box->direction() == QBoxLayout::RightToLeft ||
                       box->direction() == QBoxLayout::BottomToTop)) {
        // These directions show index 0 last, so the list is reversed to match the screen.
        std::reverse(voci.begin(), voci.end());
    }
    for (const auto& voce : voci) {
        QLayoutItem* item = std::get<2>(voce);
        // Spacers have neither a widget nor a layout and are skipped.
        if (item->widget())
            raccogli(item->widget(), ordine);
        else if (item->layout())
            raccogli(item->layout(), ordine);
    }
}

} // namespace

void installaTastiera() {
    static InvioSuiPulsanti* filtro = nullptr;
    if (filtro) return;
    // Parented to qApp, the filter lives as long as the application and sees the key events of
    // every object.
    filtro = new InvioSuiPulsanti(qApp);
    qApp->installEventFilter(filtro);
    // Qt consults translators in reverse order of installation, so this one is asked before any
    // installed earlier.
    QCoreApplication::installTranslator(new NomiTasti(qApp));
}

void ordinaTab(QWidget* form) {
    std::vector<QWidget*> ordine;
    if (form->layout()) raccogli(form->layout(), ordine);
    // Links each control to the next; with fewer than two controls, or no form layout, the chain
    // is untouched.
    for (std::size_t i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);
}

namespace {
// visible relative to the form, so a control under a hidden frame is excluded.
bool raggiungibile(const QWidget* form, const QWidget* w) {
    return form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form) &&
           w->isEnabled();
}
} // namespace

QWidget* primoControllo(QWidget* form) {
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (raggiungibile(form, w)) return w;
    return nullptr;
}

QWidget* ultimoControllo(QWidget* form) {
    QWidget* ultimo = nullptr;
    // Walks the whole chain and keeps the last match.
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (raggiungibile(form, w)) ultimo = w;
    return ultimo;
}

ComandiSuFigura::ComandiSuFigura(std::vector<QWidget*> c, std::function<void(std::size_t)> p,
                                 QObject* parent)
    : QObject(parent), controlli(std::move(c)), premi(std::move(p)) {
    for (QWidget* w : controlli) {
        // StrongFocus lets each control take focus by both Tab and click.
        w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(this);
    }
}

bool ComandiSuFigura::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto it = std::find(controlli.begin(), controlli.end(), o);
    if (it == controlli.end()) return false;
    // The control's position in controlli is what premi receives.
    const auto i = std::size_t(it - controlli.begin());
    auto* ke = static_cast<QKeyEvent*>(e);
    if (tastoInvio(ke) || (ke->key() == Qt::Key_Space && ke->modifiers() == Qt::NoModifier)) {
        premi(i);
        return true;
    }
    switch (ke->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrow keys are consumed even with no neighbour, so the focus then stays where it is.
        if (QWidget* w = vicino(i, ke->key())) w->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

QWidget* ComandiSuFigura::vicino(std::size_t da, int tasto) const {
    const QPoint o = controlli[da]->geometry().center();
    QWidget* scelto = nullptr;
    int migliore = std::numeric_limits<int>::max();
    for (QWidget* w : controlli) {
        // Skips the starting control and any control that is disabled or hidden.
        if (w == controlli[da] || !w->isEnabled() || !w->isVisible()) continue;
        const QPoint d = w->geometry().center() - o;
        // Along the arrow, and twice as far for a step across it.
        int avanti = 0, lato = 0;
        switch (tasto) {
        case Qt::Key_Left:
            avanti = -d.x();
            lato = d.y();
            break;
        case Qt::Key_Right:
            avanti = d.x();
            lato = d.y();
            break;
        case Qt::Key_Up:
            avanti = -d.y();
            lato = d.x();
            break;
        default:
            avanti = d.y();
            lato = d.x();
            break;
        }
        // Only controls strictly ahead in the arrow's direction count.
        if (avanti <= 0) continue;
        // Right from a centre at (100,100): one at (160,110) scores 60+20=80, one at (130,150)
        // scores 30+100=130, so the first wins; on a tie the earlier control in the list stays.
        const int distanza = avanti + 2 * std::abs(lato);
        if (distanza < migliore) {
            migliore = distanza;
            scelto = w;
        }
    }
    return scelto;
}

} // namespace modVeltrane
