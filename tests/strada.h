#pragma once
// A category's forms in a test without the main window: numbers in the
// Italian format, every message collected, the reference database beside the
// test, a site in zone E (walls 0.37 / 0.34, roofs 0.32 / 0.30, Tmin −5 °C),
// and the forms showing one another as the main window would.

#include "app/avvisi.h"
#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/modveltrane.h"

#include <QCoreApplication>
#include <QLocale>

namespace strada {

// False, with the reason, when the database cannot be opened.
inline bool prepara(QStringList& avvisi, QString* errore) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    modVeltrane::impostaGestoreAvvisi([&avvisi](const QString& t, modVeltrane::TipoAvviso) { avvisi << t; });
    if (!modVeltrane::apriDatabase(QCoreApplication::applicationDirPath(), errore))
        return false;
    modVeltrane::clima = std::make_unique<clsClima>();
    modVeltrane::clima->Tmin = -5;
    modVeltrane::clima->setGG(2404);
    return true;
}

inline void collega(QObject* contesto, FrmInput* dati, FrmRisultati* ris) {
    QObject::connect(dati, &FrmInput::mostraForm, contesto, [](QWidget* f) { f->show(); });
    QObject::connect(ris, &FrmRisultati::mostraForm, contesto, [](QWidget* f) { f->show(); });
}

} // namespace strada
