#pragma once
// The report that "Visualizza relazione" opens from a results form: its
// document, or its window on the road from the catalogue.

#include "tests/catalogo_intero/registro.h"
#include "tests/programma.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "report/frmhtmreport.h"
#include "report/relazione.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QTextTable>
#include <functional>
#include <iterator>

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

// Names of the material catalogue, as "Inserisci materiale" writes them,
// longer than any caption: one in every layer of the input form.
inline void nomiDelCatalogo(FrmInput& dati) {
    static const char* const nomi[] = {
        "Polistirene espanso sinterizzato (EPS) λ 0.037",
        "Calcestruzzo ordinario non armato (ρ≈2200)",
        "Polistirene espanso sinterizzato (EPS) ρ 20 λ 0.035",
        "Guaina bituminosa (membrana bitume-polimero)",
        "Solaio in latero-cemento 24+4 (h 28 cm)",
    };
    for (std::size_t i = 0; i < dati.strati.size(); ++i)
        dati.strati[i].txtMat->setText(QString::fromUtf8(nomi[i % std::size(nomi)]));
}

// The catalogue's road to variant v of category k, "Calcola" and "Visualizza
// relazione": the sub-window of the report that opens, nullptr if none does.
// prima: what the user types into the input form before "Calcola".
inline QMdiSubWindow* relazioneDellaVariante(Programma& p, int k, int v,
                                             const std::function<void(FrmInput&)>& prima = {}) {
    p.scegli(k, v);
    FrmInput* dati = registro::formDati(k);
    if (prima) prima(*dati);
    dati->cmdCalc->click();
    FrmRisultati* ris = dati->risultati();
    if (!ris || !ris->isVisible()) return nullptr;
    ris->cmdRel->click();
    QMdiSubWindow* sw = p.finestra()->area()->activeSubWindow();
    return sw && qobject_cast<frmHTMReport*>(sw->widget()) ? sw : nullptr;
}

// A picture of one colour saved as a file of the folder, to paste: its
// path, empty if it could not be written.
inline QString fotoSalvata(const QString& cartella, QSize misura, const QColor& colore,
                           const QString& nome) {
    QImage foto(misura, QImage::Format_RGB32);
    foto.fill(colore);
    const QString file = QDir(cartella).filePath(nome);
    return foto.save(file) ? file : QString();
}

// Pastes what another program put on the clipboard, as Ctrl+V does.
inline void incolla(QTextEdit* testo, const QTextCursor& dove, const QString& html,
                    const QString& piano) {
    auto* dati = new QMimeData;
    if (!html.isEmpty()) dati->setHtml(html);
    dati->setText(piano);
    QGuiApplication::clipboard()->setMimeData(dati);
    testo->setTextCursor(dove);
    testo->paste();
}

// The window's table whose first cell reads t, nullptr if none.
inline QTextTable* tabellaCon(QTextDocument& doc, const QString& t) {
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* tab = qobject_cast<QTextTable*>(f))
            for (int r = 0; r < tab->rows(); ++r)
                for (int k = 0; k < tab->columns(); ++k) {
                    const QTextTableCell c = tab->cellAt(r, k);
                    if (c.firstCursorPosition().block().text().trimmed() == t) return tab;
                }
    return nullptr;
}
