#pragma once
// What the road tests of the categories' forms share: the site they run in,
// the catalogue's "Avanti" on a variant, and what they read off the forms.

#include "app/avvisi.h"
#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/ingressi.h"
#include "core/clsclima.h"
#include "core/database.h"
#include "core/modveltrane.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QWidget>
#include <memory>

namespace strada {

// Italian number format, the reference database beside the test and a site
// in zone E (walls 0.37 / 0.34 W/m²K) at -5 °C; every message goes to avvisi.
inline bool preparaSito(QStringList& avvisi, QString* errore) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    modVeltrane::impostaGestoreAvvisi(
        [&avvisi](const QString& t, modVeltrane::TipoAvviso) { avvisi << t; });
    if (!modVeltrane::apriDatabase(QCoreApplication::applicationDirPath(), errore))
        return false;
    modVeltrane::clima = std::make_unique<clsClima>();
    modVeltrane::clima->Tmin = -5;
    modVeltrane::clima->setGG(2404);
    return true;
}

// "Avanti" of the catalogue on variant v of category k.
inline bool avanti(int k, int v) {
    const categorie::Ingresso* in = categorie::ingresso(k);
    if (!in)
        return false;
    in->form()->show();
    in->creaModello(std::int16_t(v));
    in->nuovo();
    return true;
}

// The forms show the form they ask for, as the main window would.
inline void collega(FrmInput* dati, FrmRisultati* ris, QObject* contesto) {
    QObject::connect(dati, &FrmInput::mostraForm, contesto, [](QWidget* f) { f->show(); });
    QObject::connect(ris, &FrmRisultati::mostraForm, contesto, [](QWidget* f) { f->show(); });
}

// Background colour a label's style sheet gives it (invalid without one).
inline QColor sfondo(const QLabel* l) {
    const QString s = l->styleSheet();
    const int k = s.indexOf('#');
    return k < 0 ? QColor() : QColor(s.mid(k, 7));
}

// Black pixels of a picture: outlines and flow lines.
inline int neri(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == QColor(Qt::black);
    return n;
}

} // namespace strada
