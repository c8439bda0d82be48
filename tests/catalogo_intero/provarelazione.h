#pragma once
// A test of a report's window and its exports: the program started, the
// windows' folders and the exports in temporary folders of their own, the
// window of each test closed without a question after it.

#include "tests/catalogo_intero/esportazioneletta.h"
#include "tests/programma.h"

#include <QMdiSubWindow>
#include <QTemporaryDir>

class ProvaRelazione {
protected:
    Programma p;
    QTemporaryDir base;   // the report windows' folders
    QTemporaryDir uscita; // the exports
    QMdiSubWindow* finestra = nullptr;

    bool avvia() {
        frmHTMReport::cartellaBase = base.path();
        return p.avvia();
    }
    void chiudiRelazione() {
        if (frmHTMReport* f = relazione()) {
            f->chiudiSenzaChiedere();
            finestra->close();
        }
        finestra = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmHTMReport* relazione() const {
        return finestra ? qobject_cast<frmHTMReport*>(finestra->widget()) : nullptr;
    }
    QString percorso(const QString& nome) const { return QDir(uscita.path()).filePath(nome); }
    // "Salva" of the report window in the given type: the file's package.
    std::map<QString, QByteArray> esporta(const QString& nome, relazione::TipoEsportazione tipo) {
        return letto::esportaCome(relazione(), percorso(nome), tipo);
    }
    QByteArray contenutoOdt(const QString& nome) {
        const auto voci = esporta(nome + ".odt", relazione::TipoEsportazione::odt);
        return voci.count("content.xml") ? voci.at("content.xml") : QByteArray();
    }
    QByteArray corpoDocx(const QString& nome) {
        const auto voci = esporta(nome + ".docx", relazione::TipoEsportazione::docx);
        return voci.count("word/document.xml") ? voci.at("word/document.xml") : QByteArray();
    }
};
