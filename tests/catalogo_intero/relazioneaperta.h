#pragma once
// The document of the report that "Visualizza relazione" opens from a results form.

#include "tests/programma.h"

#include "app/frmrisultati.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

// Clicks "Visualizza relazione", reads the new window's document and closes the window.
inline QString relazioneAperta(Programma& p, FrmRisultati* ris) {
    QList<frmHTMReport*> prima;
    for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
        if (auto* f = qobject_cast<frmHTMReport*>(sw->widget())) prima << f;
    ris->cmdRel->click();
    QString html;
    for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
        if (auto* f = qobject_cast<frmHTMReport*>(sw->widget()); f && !prima.contains(f)) {
            QFile file(QDir(f->cartella()).filePath(relazione::documento));
            if (file.open(QIODevice::ReadOnly)) html = QString::fromUtf8(file.readAll());
            sw->close();
        }
    return html;
}
