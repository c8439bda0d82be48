#pragma once
// The report window: one per press of "Visualizza relazione", numbered,
// showing the report of the calculation that results form shows. The user
// can add text to it, print it ("Stampa") and export it ("Salva"); text
// changed since the window opened or since its last export or print is not
// closed away without a question. The window writes its pictures and
// document into a fresh folder of its own and removes what it wrote there
// when it closes. A report is a snapshot: it is never rewritten, whatever is
// computed afterwards.

#include "report/esporta.h"

#include <QWidget>
#include <functional>
#include <memory>

class FrmRisultati;
class QPrinter;
class QPushButton;
class QTextEdit;
class frmMainVeltrane;

namespace relazione {
class CartellaRelazione;
}

class frmHTMReport : public QWidget {
    Q_OBJECT
public:
    // Writes the report of the calculation the results form shows and returns
    // its window (not yet shown), or nullptr with *errore naming the folder or
    // file that could not be written (nothing is left behind then).
    static frmHTMReport* crea(const FrmRisultati& risultati, int numero, QString* errore,
                              QWidget* parent = nullptr);
    ~frmHTMReport() override;

    int numRelazione() const { return numero; }
    // The report as the closing questions name it, as the window's title does.
    QString nomeInDomanda() const { return relazione::nomeInDomanda(numero, fileScritto_); }
    // The window's folder; empty once the window has closed.
    QString cartella() const;

    // Controls.
    QTextEdit* HTMrep;
    QPushButton* cmdStampa;
    QPushButton* cmdSalva;

    void cmdStampa_Click();
    void cmdSalva_Click();

    // Whether the user changed the text since the window opened or since its
    // last export or print that succeeded.
    bool testoNonEsportato() const;
    // The user has agreed to lose the text: the window closes without asking.
    void chiudiSenzaChiedere() { senzaDomanda_ = true; }

    // mm, every side of the page that the run's first print proposes.
    static constexpr double marginePropostoMm = 20;

    // --- Dialogs, replaced by tests (unset: the standard ones) ---------
    // Print dialog on the printer: true to print.
    static inline std::function<bool(QPrinter& stampante, QWidget* parent)> dialogoStampa;
    struct SceltaFile {
        QString nome; // empty: cancelled
        relazione::TipoEsportazione tipo = relazione::TipoEsportazione::nessuno;
    };
    // Save dialog: the proposed name, the filters and the one to start on.
    static inline std::function<SceltaFile(QWidget* parent, const QString& proposto,
                                           const QStringList& filtri,
                                           relazione::TipoEsportazione tipo)>
        dialogoSalva;

    // Where the windows make their folders; empty: the system's temporary folder.
    static inline QString cartellaBase;

    // Lets "Visualizza relazione" open its report as a child window of main.
    static void collega(frmMainVeltrane* main);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmHTMReport(int numero, std::unique_ptr<relazione::CartellaRelazione> cartella,
                 QWidget* parent);
    void carica();
    QString nomeProposto() const;
    SceltaFile scegliFile();
    bool chiedi(const QString& testo);

    int numero;
    // The report's name for the printer: "Relazione N", after an export the
    // exported file's name without folder and extension.
    QString nomeDocumento_;
    QString fileScritto_; // the file of the last export; empty before one
    std::unique_ptr<relazione::CartellaRelazione> cartella_;
    bool senzaDomanda_ = false;
};
