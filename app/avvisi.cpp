#include "app/avvisi.h"

#include <QMessageBox>

namespace modVeltrane {

namespace {
GestoreAvvisi gestoreAvvisi;
}

void avviso(QWidget* parent, const QString& testo, TipoAvviso tipo) {
    if (gestoreAvvisi) {
        gestoreAvvisi(testo, tipo);
        return;
    }
    // Plain text always: a message may carry a name the user typed.
    static const QMessageBox::Icon icone[] = {QMessageBox::Information, QMessageBox::Warning,
                                              QMessageBox::Critical};
    QMessageBox box(icone[int(tipo)], QStringLiteral("VELTRANE"), testo, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void impostaGestoreAvvisi(GestoreAvvisi gestore) {
    gestoreAvvisi = std::move(gestore);
}

} // namespace modVeltrane
