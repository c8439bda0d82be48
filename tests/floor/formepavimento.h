#pragma once
// What the floor's road and archive tests share: the report a results form
// opens, the flow lines drawn on a map, and a saved bridge opened again.

#include "tests/archive/dialoghiprova.h"
#include "tests/programma.h"

#include "app/frmrisultati.h"
#include "report/frmhtmreport.h"

#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace provaPavimento {

// Black pixels of a map: its outlines or flow lines.
inline int pixelNeri(const QImage& img) {
    int neri = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            neri += img.pixelColor(x, y) == QColor(Qt::black);
    return neri;
}

// "Visualizza relazione" on the results form: the document of the report
// window it opened (closed again), empty if none opened.
inline QString relazione(const Programma& p, FrmRisultati* ris) {
    ris->cmdRel->click();
    for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
        if (auto* f = qobject_cast<frmHTMReport*>(sw->widget()); f && f->isVisible()) {
            QFile file(QDir(f->cartella()).filePath(QStringLiteral("rep.htm")));
            const QString h =
                file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            sw->close();
            return h;
        }
    return {};
}

// "Apri" on the saved bridge id; false when the dialog cannot open it.
inline bool apri(const Programma& p, int id) {
    frmApri* f = dialoghi::scegli(p, id);
    if (!f || !f->cmdApri->isEnabled()) return false;
    f->cmdApri->click();
    return !f->isVisible();
}

} // namespace provaPavimento
