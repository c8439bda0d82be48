#include "app/avvisi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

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

// What a box stands over: its parent when on screen. A parent not shown yet
// (a dialog still filling its list) or any more gives the nearest widget on
// screen above it, else the active window: never the corner of the screen.
QWidget* sopra(QWidget* parent) {
    for (QWidget* w = parent; w; w = w->parentWidget())
        if (w->isVisible()) return w;
    return QApplication::activeWindow();
}

// Longest stretch a box shows without a place to break the line, characters.
constexpr qsizetype trattoMassimo = 30;

// A word longer than trattoMassimo (a path, a file name) with zero-width
// spaces after its separators and at least every trattoMassimo characters:
// the box wraps it inside its edge instead of growing past it.
QString spezzaParola(const QString& parola) {
    static const QString separatori = QStringLiteral("/\\_-.,:;");
    QString r;
    qsizetype tratto = 0;
    for (QChar c : parola) {
        r += c;
        ++tratto;
        if (c.isHighSurrogate()) continue; // never inside a character
        if (tratto >= trattoMassimo || separatori.contains(c)) {
            r += QChar(0x200B);
            tratto = 0;
        }
    }
    return r;
}

// The text as the box shows it; the text itself (and what a recorder gets) stays as it is.
QString testoMostrato(const QString& testo) {
    static const QRegularExpression parolaLunga(QStringLiteral("\\S{%1,}").arg(trattoMassimo + 1));
    QString r;
    qsizetype da = 0;
    for (auto it = parolaLunga.globalMatch(testo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += testo.mid(da, m.capturedStart() - da) + spezzaParola(m.captured());
        da = m.capturedEnd();
    }
    return r + testo.mid(da);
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
    QWidget* finestra = sopra(parent);
    QMessageBox box(icona(tipo), QStringLiteral("VELTRANE"), testoMostrato(messaggio),
                    QMessageBox::Ok, finestra);
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(dettagli);
    box.exec();
    ridaiTastiera(finestra);
}

void impostaGestoreAvvisi(GestoreAvvisi gestore) {
    gestoreAvvisi = std::move(gestore);
}

bool domanda(QWidget* parent, const QString& testo, const QString& titolo) {
    if (gestoreDomande) return gestoreDomande(testo, titolo);
    QWidget* finestra = sopra(parent);
    QMessageBox box(QMessageBox::Question, titolo, testoMostrato(testo),
                    QMessageBox::Yes | QMessageBox::No, finestra);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    const bool si = box.exec() == QMessageBox::Yes;
    ridaiTastiera(finestra);
    return si;
}

void impostaGestoreDomande(GestoreDomande gestore) {
    gestoreDomande = std::move(gestore);
}

} // namespace modVeltrane
