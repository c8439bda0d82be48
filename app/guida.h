#pragma once
// The help documents (PDF) in a window of the program: no viewer needs to be
// installed on the system. Every page scrolls past in one column, fitted to
// the window's width; a tool bar moves between pages and zooms. Tests replace
// the window with a recorder, as they do with the message box.

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QPdfDocument;
class QPdfView;
class QSpinBox;

namespace modVeltrane {

// Opens the document at percorso; voce is the Help entry that asked for it
// (the title when the document carries none). A document that cannot be read
// gives a message naming the file.
void mostraGuida(QWidget* parent, const QString& percorso, const QString& voce);

// Replaces the help window (nullptr restores it).
using GestoreGuida = std::function<void(const QString& percorso, const QString& voce)>;
void impostaGestoreGuida(GestoreGuida gestore);

} // namespace modVeltrane

class FinestraGuida : public QMainWindow {
    Q_OBJECT
public:
    explicit FinestraGuida(QWidget* parent = nullptr);
    ~FinestraGuida() override;

    // Loads the document; on failure an Italian message naming the file.
    bool carica(const QString& percorso, const QString& voce, QString* errore);
    const QString& percorso() const { return file; }
    int pagine() const;
    int pagina() const; // 0-based, the page in view

    void paginaPrecedente();
    void paginaSuccessiva();
    void vaiAPagina(int pagina);
    void adattaLarghezza();
    void paginaIntera();
    void ingrandisci();
    void riduci();

    QPdfView* vista() const { return view; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void creaBarra();
    void aggiorna();
    // Scale of the page on the screen, whatever the zoom mode.
    double scalaEffettiva() const;
    void impostaScala(double scala);

    QPdfDocument* documento;
    QPdfView* view;
    QString file;
    QSpinBox* numeroPagina = nullptr;
    QLabel* totalePagine = nullptr;
    QLabel* percentuale = nullptr;
    QAction* azPrecedente = nullptr;
    QAction* azSuccessiva = nullptr;
    QAction* azLarghezza = nullptr;
    QAction* azIntera = nullptr;
};
