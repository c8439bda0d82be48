#pragma once
// The program's real message box in a test: what opens it, and a look at it
// while it is on screen.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

// Runs mostra, which opens a box, and hands the box on screen to guarda
// before closing it; false if no box opened.
inline bool guardaBox(const std::function<void()>& mostra,
                      const std::function<void(QMessageBox*)>& guarda) {
    bool visto = false;
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        t.stop();
        visto = true;
        guarda(box);
        box->done(0);
    });
    t.start();
    mostra();
    return visto;
}
