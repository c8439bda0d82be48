#pragma once
// The one channel through which forms tell the user something or ask a
// question: a message box with the program's title and an OK button, or
// with Yes and No under a title of its own. Texts are shown as plain text
// (a text may carry the user's own words); a failure of some other layer (a
// database driver...) keeps its own words as details under the Italian
// message. Tests replace the boxes with recorders so that a message never
// blocks them and a question gets the answer the test gives.

#include <QString>
#include <functional>

class QWidget;

namespace modVeltrane {

enum class TipoAvviso { Informazione, Attenzione, Errore };

void avviso(QWidget* parent, const QString& testo, TipoAvviso tipo = TipoAvviso::Informazione,
            const QString& dettagli = {});

// Replaces the message box (nullptr restores it). The recorder gets the text
// and, on a last line "Dettagli: ...", the details that the box keeps behind
// its "Show Details..." button.
using GestoreAvvisi = std::function<void(const QString& testo, TipoAvviso tipo)>;
void impostaGestoreAvvisi(GestoreAvvisi gestore);

// Asks with Yes and No (No is the default); true for Yes.
bool domanda(QWidget* parent, const QString& testo, const QString& titolo);

// Replaces the question box (nullptr restores it).
using GestoreDomande = std::function<bool(const QString& testo, const QString& titolo)>;
void impostaGestoreDomande(GestoreDomande gestore);

} // namespace modVeltrane
