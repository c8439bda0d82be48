#pragma once
// Whether a form fits the main window of a small screen: the controls that
// lie outside the form's visible part or outside one of their own frames.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "app/frmmainveltrane.h"

namespace vista {

// Room a desktop takes from a maximised window: its title bar and a panel
// (a task bar, a top bar) of a common desktop.
constexpr int riservatoDesktop = 80; // px

// A control's own parts (the list of a combo box, the cells of a grid) are
// its business: only the control itself must be in view.
inline bool parteDiControllo(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

inline QString nome(const QWidget* w) {
    QString testo;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) testo = b->text();
    return QStringLiteral("%1 \"%2\" %3")
        .arg(QLatin1String(w->metaObject()->className()), testo, w->objectName());
}

// The controls that lie, even in part, outside the form's visible part or
// outside one of their own frames.
inline QStringList fuoriVista(QWidget* form, QMdiArea* area) {
    const QRect visibile = QRect(form->mapTo(area->viewport(), QPoint(0, 0)), form->size())
                               .intersected(area->viewport()->rect());
    QStringList fuori;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isWindow() || parteDiControllo(w, form)) continue;
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        bool dentro = visibile.contains(r);
        for (QWidget* p = w->parentWidget(); dentro && p != form; p = p->parentWidget())
            dentro = p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()));
        if (!dentro)
            fuori << QStringLiteral("%1 at %2,%3 %4x%5 (visible %6,%7 %8x%9)")
                         .arg(nome(w))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(visibile.x())
                         .arg(visibile.y())
                         .arg(visibile.width())
                         .arg(visibile.height());
    }
    return fuori;
}

// The wrapped labels in view shorter than their text at their width: lines cut off.
inline QStringList tagliate(QWidget* form) {
    QStringList tagliate;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->wordWrap() && l->isVisibleTo(form) && !l->text().isEmpty() &&
            l->height() < l->heightForWidth(l->width()))
            tagliate << QStringLiteral("\"%1\" cut: %2 px of %3")
                            .arg(l->text())
                            .arg(l->height())
                            .arg(l->heightForWidth(l->width()));
    return tagliate;
}

// Shows the form in the main window sized for a screen (less the desktop's
// room) and lists what is not in view: scroll bars, a form squeezed below
// its layout's minimum, controls outside.
inline QStringList nonInVista(frmMainVeltrane* w, QWidget* f, QSize schermo) {
    w->setGeometry(QRect(QPoint(0, 0), schermo - QSize(0, riservatoDesktop)));
    w->mostraForm(f);
    if (!QTest::qWaitForWindowExposed(f)) return {QStringLiteral("form not shown")};
    QCoreApplication::processEvents();
    QMdiArea* area = w->area();
    QStringList problemi;
    if (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible())
        problemi << QStringLiteral("scroll bars");
    if (f->width() < f->minimumSizeHint().width() || f->height() < f->minimumSizeHint().height())
        problemi << QStringLiteral("form below its minimum (%1x%2 < %3x%4)")
                        .arg(f->width())
                        .arg(f->height())
                        .arg(f->minimumSizeHint().width())
                        .arg(f->minimumSizeHint().height());
    return problemi + fuoriVista(f, area) + tagliate(f);
}

} // namespace vista
