#pragma once
// The main window: a multiple-document parent with the navigation strip on
// top, the progress strip and the logo strip at the bottom, and the menus
// File and Help. Loading it opens the two databases and creates the site
// climate; closing it releases them and ends the program.

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QTimer;
class frmPonti;

// An underlined label of the navigation strip that reacts to a click, and
// in the Tab chain to Return and Space.
class EtichettaNav : public QLabel {
    Q_OBJECT
public:
    EtichettaNav(const QString& testo, bool cliccabile, QWidget* parent);
signals:
    void clic();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool cliccabile;
};

class frmMainVeltrane : public QMainWindow {
    Q_OBJECT
public:
    // The single instance, or nullptr before loading and after closing.
    static frmMainVeltrane* istanza();

    // Opens the databases of the program folder, creates the climate, shows
    // the window maximised with the site form. On failure shows a message
    // naming the file and returns false; nothing is left open.
    static bool carica();

    ~frmMainVeltrane() override;

    // Whole seconds of the monotonic clock when the running calculation started.
    qint32 tempo = 0;
    static qint32 secondiOrologio();

    // --- Navigation strip ---------------------------------------------
    // After a category chosen on the house picture: "Categorie ---> nome".
    void mostraCategoria(const QString& nome);
    // After "Avanti" or an opened bridge: "... ---> R3".
    void mostraCalcolo(const QString& letteraVariante);
    void abilitaSalva(bool abilita);
    bool salvaAbilitato() const;

    // --- Child forms --------------------------------------------------
    // Makes the form a child window of the main window (hidden). A report
    // window (relazione) has its title bar, closes with Esc or Ctrl+F4 and
    // stays open whatever the navigation shows in front of it.
    QMdiSubWindow* aggiungiForm(QWidget* form, bool relazione = false);
    // Shows the form in front with its Tab chain in reading order and the
    // keyboard focus where it was left in it (at first, on its first control).
    void mostraForm(QWidget* form, bool massimizza = true);
    // The keyboard back on the control last focused in the form (at first,
    // its first control), its cursor as it was: after a question that keeps
    // the form open, which took the keyboard.
    void ridaiTastiera(QWidget* form);
    void nascondiForm(QWidget* form);
    // Hides every child form but the report windows, which stay open
    // whatever bridge comes next.
    void nascondiForms();
    // Ctrl+Tab / Ctrl+F6 (passo 1) and Ctrl+Shift+Tab / Ctrl+Shift+F6 (-1):
    // the next or previous child window in view comes to the front.
    void attivaFinestra(int passo);
    void registraCatalogo(QWidget* catalogo);
    void registraFormInput(int categoria, QWidget* form);
    frmPonti* formPonti() const { return ponti; }

    // --- Calculation --------------------------------------------------
    // "Calcola": records tempo, starts Timer1, shows the progress strip.
    void iniziaCalcolo();
    // End or cancel of the calculation: stops Timer1.
    void fineCalcolo();
    void impostaProgresso(int percento);
    // While a calculation runs: tells the user and returns true.
    bool rifiutaDuranteCalcolo();

    // --- Archive ------------------------------------------------------
    void impostaAzioneApri(std::function<void()> azione) { azioneApri = std::move(azione); }
    void impostaAzioneSalva(std::function<void()> azione) { azioneSalva = std::move(azione); }

    // --- Handlers, public so that other forms can use the same routes ---
    void lblCat_Click();
    void lblPonti_Click();
    void lblCalcolo_Click();
    void mnuApri_Click();
    void mnuSalva_Click();
    void mnuEsci_Click();
    // F1: the help document of the form in front.
    void guidaContestuale();
    // Opens help document file (in <program folder>/help) in the program's
    // help window; voce is the Help entry.
    void apriGuida(const QString& file, const QString& voce = {});

    QLabel* lblCat() const { return etichette[0]; }
    QLabel* lblFreccia(int i) const { return frecce[i]; }
    QLabel* lblPonti() const { return etichette[1]; }
    QLabel* lblCalcolo() const { return etichette[2]; }
    QLabel* lblTime() const { return tempoTrascorso; }
    QWidget* picBarra() const { return barra; }
    QProgressBar* proBar() const { return progresso; }
    QAction* mnuSalva() const { return azSalva; }
    QMdiArea* area() const { return mdi; }

protected:
    void closeEvent(QCloseEvent* e) override;
    // Tab past the last control of a child form (Shift+Tab before its first)
    // goes on to the navigation strip, which a child window's own chain leaves out.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    frmMainVeltrane();
    QWidget* creaNavigazione();
    QWidget* creaBarra();
    QWidget* creaLoghi();
    void creaMenu();
    void aggiornaTitolo();
    // The "Finestra" menu: the entries to go round the windows in view and
    // one entry for each report window, the one in front checked.
    void aggiornaFinestre();
    // The report windows share one size, as the windows of every
    // multi-document window do: a report in front restores any other that
    // was maximised (the forms behind stay maximised).
    void ripristinaRelazioni(QMdiSubWindow* davanti);
    // When no window in view is in front (the report in front has closed):
    // the one on top comes to the front, with the keyboard focus; with none
    // left in view, the form of the bridge on the strip.
    void attivaPrimoPiano();
    // The form of the bridge on the strip: its results while they are its
    // calculation, otherwise its input form; nullptr without one.
    QWidget* formPonteCorrente() const;
    void Timer1_Timer();

    QMdiArea* mdi = nullptr;
    std::array<EtichettaNav*, 3> etichette{}; // lblCat, lblPonti, lblCalcolo
    std::array<QLabel*, 2> frecce{};
    QWidget* barra = nullptr;
    QProgressBar* progresso = nullptr;
    QLabel* tempoTrascorso = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* azSalva = nullptr;
    std::array<QAction*, 4> azGuide{}; // the Help entries
    QMenu* mnuFinestra = nullptr;
    std::array<QAction*, 2> azGiri{}; // next and previous window in view
    frmPonti* ponti = nullptr;
    QWidget* catalogo = nullptr;
    std::map<int, QWidget*> formInput;
    std::map<QWidget*, QPointer<QWidget>> ultimoFuoco; // by child form: the control last focused
    bool spostamentoForms =
        false; // forms being shown or hidden: their focus moves are not the user's
    std::function<void()> azioneApri, azioneSalva;
};
