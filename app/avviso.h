#pragma once
// Messages to the user go through one function, so that tests can catch
// them instead of a modal box.

#include <QString>
#include <functional>

class QWidget;

// Shows a message with an OK button (the application's title as caption).
void avviso(QWidget* parent, const QString& testo);

// Replaces the message box, e.g. in tests; an empty function restores it.
void intercettaAvvisi(std::function<void(const QString&)> destinatario);
