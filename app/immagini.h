#pragma once
// The program's own artwork, drawn at run time: start-screen picture, its
// two button pictures, the logos of the main window and the program icon.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace modVeltrane {

inline constexpr QSize misuraAvvio{800, 357};   // pixels
inline constexpr QSize misuraPulsante{120, 30}; // pixels
inline constexpr QSize misuraLogo{252, 68};     // pixels
inline constexpr QSize misuraMotto{237, 29};    // pixels

QPixmap immagineAvvio(const QString& versione);
// Picture of a start-screen button; principale = the accept button.
QPixmap immaginePulsante(const QString& testo, bool principale);
QPixmap immagineLogo();
QPixmap immagineMotto();
QIcon iconaProgramma();

} // namespace modVeltrane
