#pragma once
// The one channel through which forms tell the user something: a message box
// with the program's title and an OK button. A failure of some other layer
// (a database driver...) keeps its own words as details under the Italian
// message. Tests replace the box with a recorder so that a message never
// blocks them.

#include <QString>
#include <functional>

class QWidget;

namespace modVeltrane {

enum class TipoAvviso { Informazione, Attenzione, Errore };

void avviso(QWidget* parent, const QString& testo, TipoAvviso tipo = TipoAvviso::Informazione,
            const QString& dettagli = {});

// Replaces the message box (nullptr restores it). The recorder gets the text
// as the box shows it: details follow on a last line "Dettagli: ...".
using GestoreAvvisi = std::function<void(const QString& testo, TipoAvviso tipo)>;
void impostaGestoreAvvisi(GestoreAvvisi gestore);

} // namespace modVeltrane
