#include "app/avvisi.h"

#include <QMessageBox>
#include <QPushButton>

namespace modVeltrane {

namespace {
GestoreAvvisi gestoreAvvisi;
GestoreDomande gestoreDomande;

QMessageBox::Icon icona(TipoAvviso tipo) {
    switch (tipo) {
    case TipoAvviso::Attenzione:
        return QMessageBox::Warning;
    case TipoAvviso::Errore:
        return QMessageBox::Critical;
    case TipoAvviso::Informazione:
        break;
    }
    return QMessageBox::Information;
}
// The keys go back to the window the message came from, also where no
// window manager hands them on.
void ridaiTastiera(QWidget* parent) {
    if (parent && parent->isVisible()) parent->window()->activateWindow();
}
} // namespace

void avviso(QWidget* parent, const QString& messaggio, TipoAvviso tipo, const QString& dettagli) {
    const QString testo =
        dettagli.isEmpty() ? messaggio : messaggio + QStringLiteral("\n\nDettagli: ") + dettagli;
    if (gestoreAvvisi) {
        gestoreAvvisi(testo, tipo);
        return;
    }
    // The details (a driver's own words) stay behind the box's "Show Details...".
    QMessageBox box(icona(tipo), QStringLiteral("VELTRANE"), messaggio, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(dettagli);
    box.exec();
    ridaiTastiera(parent);
}

void impostaGestoreAvvisi(GestoreAvvisi gestore) {
    gestoreAvvisi = std::move(gestore);
}

bool domanda(QWidget* parent, const QString& testo, const QString& titolo) {
    if (gestoreDomande) return gestoreDomande(testo, titolo);
    QMessageBox box(QMessageBox::Question, titolo, testo, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    const bool si = box.exec() == QMessageBox::Yes;
    ridaiTastiera(parent);
    return si;
}

void impostaGestoreDomande(GestoreDomande gestore) {
    gestoreDomande = std::move(gestore);
}

} // namespace modVeltrane
