#pragma once
// What the road tests of a category's two forms share: a site in zone E
// (walls 0.37 / 0.34 W/m²K, outside −5 °C), the reference database beside the
// test, messages recorded instead of shown, forms that show what they ask
// for, "Avanti" of the catalogue, and the colours of the forms' labels.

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
#include <QTest>

namespace stradaProva {

// Site, database and message recorder, before the forms are made.
inline void prepara(QStringList& avvisi) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    modVeltrane::impostaGestoreAvvisi([&avvisi](const QString& t, modVeltrane::TipoAvviso) { avvisi << t; });
    QString errore;
    QVERIFY2(modVeltrane::apriDatabase(QCoreApplication::applicationDirPath(), &errore), qPrintable(errore));
    modVeltrane::clima = std::make_unique<clsClima>();
    modVeltrane::clima->Tmin = -5;
    modVeltrane::clima->setGG(2404); // zone E: walls 0.37 / 0.34
}

// The two forms show each other.
inline void collega(FrmInput* dati, FrmRisultati* ris) {
    QObject::connect(dati, &FrmInput::mostraForm, dati, [](QWidget* f) { f->show(); });
    QObject::connect(ris, &FrmRisultati::mostraForm, ris, [](QWidget* f) { f->show(); });
}

// "Avanti" of the catalogue on variant v of category k.
inline void avanti(int k, int v) {
    const categorie::Ingresso* in = categorie::ingresso(k);
    QVERIFY(in);
    in->form()->show();
    in->creaModello(std::int16_t(v));
    in->nuovo();
}

// Background of a label coloured by a style sheet.
inline QColor sfondo(const QLabel* l) {
    const QString s = l->styleSheet();
    const int k = s.indexOf('#');
    return k < 0 ? QColor() : QColor(s.mid(k, 7));
}

// Black pixels of a picture: its outlines and flow lines.
inline int neri(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == QColor(Qt::black);
    return n;
}

} // namespace stradaProva
