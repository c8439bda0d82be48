#pragma once
// "Visualizza relazione" of a results form in the whole program
// (tests/programma.h): the document of the report window it opened.

#include "tests/programma.h"

#include "app/frmrisultati.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace relazioneProva {

inline QString documento(const Programma& p, FrmRisultati* ris) {
    QList<frmHTMReport*> prima;
    for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
        if (auto* f = qobject_cast<frmHTMReport*>(sw->widget())) prima << f;
    ris->cmdRel->click();
    for (QMdiSubWindow* sw : p.finestra()->area()->subWindowList())
        if (auto* f = qobject_cast<frmHTMReport*>(sw->widget()); f && !prima.contains(f)) {
            QFile file(QDir(f->cartella()).filePath(relazione::documento));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
    return {};
}

} // namespace relazioneProva
