#pragma once
// The site and the catalogue's "Avanti" for the road tests through a
// category's two forms, without the main window.

#include "app/avvisi.h"
#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/ingressi.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/modveltrane.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QWidget>

namespace strada {

// Italian numbers, the messages collected into avvisi, the reference database
// beside the test, a site in zone E (walls 0,37 / 0,34 W/m²K, Tmin -5 °C).
inline bool preparaSito(QStringList& avvisi, QString* errore) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    modVeltrane::impostaGestoreAvvisi(
        [&avvisi](const QString& t, modVeltrane::TipoAvviso) { avvisi << t; });
    if (!modVeltrane::apriDatabase(QCoreApplication::applicationDirPath(), errore)) return false;
    modVeltrane::clima = std::make_unique<clsClima>();
    modVeltrane::clima->Tmin = -5;
    modVeltrane::clima->setGG(2404);
    return true;
}

// "Avanti" of the catalogue on variant v of category k: the input form
// shown, a new model in the category's global, the form's nuovo.
inline bool avanti(int k, int v) {
    const categoria::Ingresso* in = categoria::ingresso(k);
    if (!in) return false;
    in->form()->show();
    in->creaModello(std::int16_t(v));
    in->nuovo();
    return true;
}

// The two forms show each other, as the main window would.
inline void mostraASoli(QObject* contesto, FrmInput* dati, FrmRisultati* ris) {
    QObject::connect(dati, &FrmInput::mostraForm, contesto, [](QWidget* f) { f->show(); });
    QObject::connect(ris, &FrmRisultati::mostraForm, contesto, [](QWidget* f) { f->show(); });
}

// The background colour a label's style sheet gives it.
inline QColor sfondo(const QLabel* l) {
    const QString s = l->styleSheet();
    const int k = s.indexOf('#');
    return k < 0 ? QColor() : QColor(s.mid(k, 7));
}

} // namespace strada
