#pragma once
// Shared look and behaviour of the forms: the colour theme by kind of
// control, the frame of the focused control, and the key filter of numeric
// boxes.

#include <QObject>

class QLabel;
class QWidget;

namespace modVeltrane {

// Applies the colour theme to a form and to every control on it.
void applicaColori(QWidget* form);
// The theme of a small dialog: white background, dark text, buttons in the
// theme's button colour.
void applicaColoriDialogo(QWidget* dialogo);
// From now on the control that holds the keyboard focus, in any window of
// the program, shows a frame in the theme's blue and white, visible on the
// dark forms, the orange buttons and the white dialogs alike. Called by the
// two above; once is enough.
void mostraFuoco();
// The control that the frame surrounds now (nullptr: none shown).
QWidget* controlloIncorniciato();
// The look of the message under a box that holds what the form cannot take
// (a length refused): dark red on a light ground, readable on the forms' blue.
void stileAvviso(QLabel* avviso);

// Key filter of a numeric box: a comma arrives as a point; digits, point,
// minus, Backspace and Enter pass; any other character is swallowed with a
// beep. Moving keys (arrows, Tab, Delete) are not characters and pass, and so
// do the platform's editing shortcuts (copy, cut, paste, undo, select all...).
class FiltroTasti : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Installs one shared filter on the box and marks it as a numeric box.
    static void installa(QWidget* box);
    // The property of a numeric box: "Calcola" checks that each holds a number.
    static constexpr const char* proprietaNumero = "veltraneNumero";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace modVeltrane
