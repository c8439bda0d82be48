#pragma once
// The road through the forms with the keyboard alone: Return works the
// focused button as Space does, the Tab chain of a form follows its reading
// order, and the controls placed freely on a picture (the house's hotspots,
// the catalogue's tiles) take the focus and answer Return, Space and the
// arrow keys.

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace modVeltrane {

// From now on Return and Enter press the focused push button of any window
// but a dialog (which keeps its own default button), and menus and tooltips
// name the keys in Italian ("Maiusc"). Once is enough.
void installaTastiera();

// The Tab chain of the form's controls in reading order: its layouts from
// top to bottom and left to right, a frame's controls before the next
// frame's; a widget without a layout keeps its children's order.
void ordinaTab(QWidget* form);

// The first control of the form that Tab would reach (visible and enabled),
// or nullptr.
QWidget* primoControllo(QWidget* form);
// The last one, or nullptr.
QWidget* ultimoControllo(QWidget* form);

// Controls placed freely over a picture, siblings of one parent: each takes
// the focus with Tab or a click, Return and Space work it as a click does
// (premi gets its index), and the arrow keys move the focus to the nearest
// control that way.
class ComandiSuFigura : public QObject {
    Q_OBJECT
public:
    ComandiSuFigura(std::vector<QWidget*> controlli, std::function<void(std::size_t)> premi,
                    QObject* parent);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The nearest enabled control from controlli[da] in the direction of an arrow key.
    QWidget* vicino(std::size_t da, int tasto) const;

    std::vector<QWidget*> controlli;
    std::function<void(std::size_t)> premi;
};

} // namespace modVeltrane
