/*
 * Sends each message to the function installed by intercettaAvvisi or, while none is set, to an
 * information box titled VELTRANE with the caller as parent.
 */
#include "app/avviso.h"

#include <QMessageBox>

namespace {
std::function<void(const QString&)>& destinatario() {
    static std::function<void(const QString&)> f;
    return f;
}
} // namespace

void avviso(QWidget* parent, const QString& testo) {
    if (destinatario()) {
        destinatario()(testo);
        return;
    }
    QMessageBox::information(parent, QStringLiteral("VELTRANE"), testo);
}

void intercettaAvvisi(std::function<void(const QString&)> f) { destinatario() = std::move(f); }
