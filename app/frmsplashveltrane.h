#pragma once
// Start screen: the program's notice, accepted or declined with one of two
// picture buttons. Accepting opens the main window and the site form;
// either button then closes the start screen, so declining ends the program.
// Return presses the button in focus ("Accetto" at first), Tab moves between them.

#include <QAbstractButton>
#include <QWidget>
#include <array>

namespace modVeltrane {

// A button that is a picture (the classic graphical command button).
class PulsanteImmagine : public QAbstractButton {
    Q_OBJECT
public:
    PulsanteImmagine(const QPixmap& immagine, const QString& testo, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap immagine;
};

} // namespace modVeltrane

class frmSplashVeltrane : public QWidget {
    Q_OBJECT
public:
    explicit frmSplashVeltrane(QWidget* parent = nullptr);

    // index 0: "Accetto", 1: "Non accetto".
    QAbstractButton* cmdAccetto(int index) const { return pulsanti.at(index); }

protected:
    // Return accepts when neither button holds the focus.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cmdAccetto_Click(int index);

    std::array<QAbstractButton*, 2> pulsanti{};
};
