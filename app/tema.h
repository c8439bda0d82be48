#pragma once
// Shared look and behaviour of the forms: the colour theme by kind of
// control, and the key filter of numeric boxes.

#include <QObject>

class QWidget;

namespace modVeltrane {

// Applies the colour theme to a form and to every control on it.
void applicaColori(QWidget* form);
// The theme of a small dialog: white background, dark text, buttons in the
// theme's button colour.
void applicaColoriDialogo(QWidget* dialogo);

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
