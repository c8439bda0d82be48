#include "app/avvisi.h"

#include <QMessageBox>

namespace modVeltrane {

namespace {
GestoreAvvisi gestoreAvvisi;
}

void avviso(QWidget* parent, const QString& messaggio, TipoAvviso tipo, const QString& dettagli) {
    const QString testo = dettagli.isEmpty()
                              ? messaggio
                              : messaggio + QStringLiteral("\n\nDettagli: ") + dettagli;
    if (gestoreAvvisi) {
        gestoreAvvisi(testo, tipo);
        return;
    }
    const QString titolo = QStringLiteral("VELTRANE");
    switch (tipo) {
    case TipoAvviso::Informazione:
        QMessageBox::information(parent, titolo, testo);
        break;
    case TipoAvviso::Attenzione:
        QMessageBox::warning(parent, titolo, testo);
        break;
    case TipoAvviso::Errore:
        QMessageBox::critical(parent, titolo, testo);
        break;
    }
}

void impostaGestoreAvvisi(GestoreAvvisi gestore) {
    gestoreAvvisi = std::move(gestore);
}

} // namespace modVeltrane
