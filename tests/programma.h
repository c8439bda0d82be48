#pragma once
// The whole program in a test: the main window loaded on a copy of the
// reference database in a temporary folder, a province chosen, every
// category that is built registered, and the catalogue's road to a variant.

#include "app/avvisi.h"
#include "app/frmcatponti.h"
#include "app/frmmainveltrane.h"
#include "app/frmponti.h"
#include "app/sceltaponte.h"
#include "core/categorie.h"
#include "core/database.h"
#include "core/modveltrane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class Programma {
public:
    QStringList avvisi;
    std::unique_ptr<QTemporaryDir> cartella;

    // Loads the main window; false (with the reason in avvisi) if it cannot.
    bool avvia(const QString& provincia = QStringLiteral("Milano"),
               const QString& cartellaComune = QString()) {
        if (!prepara(cartellaComune) || !frmMainVeltrane::carica() ||
            !QTest::qWaitForWindowExposed(finestra()))
            return false;
        QComboBox* cbo = finestra()->formPonti()->cboProv();
        cbo->setCurrentIndex(cbo->findText(provincia));
        return cbo->currentIndex() >= 0;
    }
    // What the program needs before its main window: the messages collected,
    // a copy of the reference database in a folder of its own, or in
    // cartellaComune, whose archive another instance may share.
    bool prepara(const QString& cartellaComune = QString()) {
        QApplication::setQuitOnLastWindowClosed(false);
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        modVeltrane::caricaTabelle();
        modVeltrane::impostaGestoreAvvisi(
            [this](const QString& t, modVeltrane::TipoAvviso) { avvisi << t; });
        cartella = std::make_unique<QTemporaryDir>();
        const QString dove = cartellaComune.isEmpty() ? cartella->path() : cartellaComune;
        const QString rif =
            QDir(QStringLiteral(VELTRANE_BIN_DIR)).filePath(QStringLiteral("VL.db"));
        const QString copia = QDir(dove).filePath(QStringLiteral("VL.db"));
        if (!QFile::exists(copia) && !QFile::copy(rif, copia)) return false;
        modVeltrane::impostaCartellaProgramma(dove);
        return true;
    }
    void chiudi() {
        if (frmMainVeltrane* w = finestra()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static frmMainVeltrane* finestra() { return frmMainVeltrane::istanza(); }

    // The dialog that a menu entry opens (its objectName), or nullptr if none stays open.
    template <class Dialogo> Dialogo* dialogo(const char* voce) const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        finestra()->findChild<QAction*>(voce)->trigger();
        const QList<Dialogo*> aperti = finestra()->findChildren<Dialogo*>();
        return aperti.isEmpty() || !aperti.last()->isVisible() ? nullptr : aperti.last();
    }

    // House picture, catalogue picture and "Avanti" for category k, variant v.
    void scegli(int k, int v) {
        sceltaPonte::imgPonte_Click(k);
        sceltaPonte::catalogo()->imgPonti_Click(v - 1);
        sceltaPonte::catalogo()->cmdCalc()->click();
    }
};
