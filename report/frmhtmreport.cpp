#include "report/frmhtmreport.h"

#include "app/avvisi.h"
#include "app/frmmainveltrane.h"
#include "app/frmrisultati.h"
#include "app/mappa.h"
#include "app/tema.h"
#include "core/clsponte.h"
#include "core/disegnoponti.h"
#include "core/twips.h"
#include "report/cartella.h"
#include "report/relazione.h"
#include "report/stampa.h"
#include "report/tastipagina.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

using relazione::TipoEsportazione;

namespace {

constexpr int larghezzaMassima = 860; // px, a report window as first shown
constexpr int scalino = 24;           // px, each new window below and right of the last
constexpr int nScalini = 6;

// What the save dialog keeps between uses within a run, across windows.
QString ultimaCartella;
TipoEsportazione ultimoTipo = TipoEsportazione::docx;

// What the print dialog keeps between uses within a run, across windows:
// what was chosen in it last; a cancelled dialog changes none of it.
struct SceltaStampa {
    bool fatta = false; // nothing yet: the dialog starts from a new printer
    QPrinter::OutputFormat formato = QPrinter::NativeFormat;
    QString stampante;
    QString cartella; // where a file was printed last; empty: none yet
    QPageLayout pagina;
    int copie = 1;
    bool fascicola = true;
    QPrinter::PageOrder ordine = QPrinter::FirstPageFirst;
    QPrinter::DuplexMode fronteRetro = QPrinter::DuplexNone;
    QPrinter::ColorMode colore = QPrinter::Color;
};
SceltaStampa ultimaStampa;

// The printer as it was chosen last, for the document named: printing to a
// file proposes the document's own name, in the folder of the last file.
void preparaStampante(QPrinter& s, const QString& documento) {
    s.setDocName(documento);
    const SceltaStampa& u = ultimaStampa;
    if (!u.fatta) {
        // The run's first print: margins like a printed page's, or the
        // printer's own where it cannot print so near the edge.
        QPageLayout pagina = s.pageLayout();
        pagina.setUnits(QPageLayout::Millimeter);
        const QMarginsF minimi = pagina.minimumMargins();
        const double m = frmHTMReport::marginePropostoMm;
        pagina.setMargins(QMarginsF(std::max(m, minimi.left()), std::max(m, minimi.top()),
                                    std::max(m, minimi.right()), std::max(m, minimi.bottom())));
        s.setPageLayout(pagina);
        return;
    }
    if (u.formato == QPrinter::PdfFormat)
        s.setOutputFileName(QDir(u.cartella).filePath(documento + QStringLiteral(".pdf")));
    else if (!u.stampante.isEmpty())
        s.setPrinterName(u.stampante);
    s.setPageLayout(u.pagina);
    s.setCopyCount(u.copie);
    s.setCollateCopies(u.fascicola);
    s.setPageOrder(u.ordine);
    s.setDuplex(u.fronteRetro);
    s.setColorMode(u.colore);
}

void ricordaStampante(const QPrinter& s) {
    SceltaStampa& u = ultimaStampa;
    u.fatta = true;
    u.formato = s.outputFormat();
    u.stampante = s.printerName();
    if (u.formato == QPrinter::PdfFormat) u.cartella = QFileInfo(s.outputFileName()).absolutePath();
    u.pagina = s.pageLayout();
    u.copie = s.copyCount();
    u.fascicola = s.collateCopies();
    u.ordine = s.pageOrder();
    u.fronteRetro = s.duplex();
    u.colore = s.colorMode();
}

// What the dialog asked of the pages. A printer that makes copies itself
// is left to make them (else each would come N times N); a file makes
// none, so the program repeats the pages there.
relazione::ScelteStampa sceltePagine(const QPrinter& s) {
    relazione::ScelteStampa scelte;
    if (s.printRange() == QPrinter::PageRange) scelte.pagine = s.pageRanges();
    scelte.copie = s.supportsMultipleCopies() ? 1 : s.copyCount();
    scelte.fascicola = s.collateCopies();
    scelte.inverso = s.pageOrder() == QPrinter::LastPageFirst;
    return scelte;
}

bool stampaStandard(QPrinter& stampante, QWidget* parent) {
    QPrintDialog d(&stampante, parent);
    d.setWindowTitle(QStringLiteral("Stampa"));
    return d.exec() == QDialog::Accepted;
}

// What is pasted without its object characters. In text, one stands for a
// picture that did not come with it (a plain-text copy of a picture): in
// the report it would take the format of the picture beside it and become
// a copy of it. A picture pasted comes as markup, and stays.
std::unique_ptr<QMimeData> senzaOggetti(const QMimeData& dati) {
    static const QRegularExpression oggetto(QStringLiteral("\\x{FFFC}|&#(?:x0*fffc|0*65532);"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto pulito = [](QString t) { return t.remove(oggetto); };
    auto m = std::make_unique<QMimeData>();
    bool testo = false; // the text is read once, whatever its encodings
    for (const QString& f : dati.formats()) {
        if (f == u"text/plain" || f.startsWith(u"text/plain;")) {
            if (!std::exchange(testo, true)) m->setText(pulito(dati.text()));
        } else if (f == u"text/html") {
            m->setHtml(pulito(dati.html()));
        } else if (f.startsWith(u"text/") || f == u"application/x-qrichtext") {
            m->setData(f, pulito(QString::fromUtf8(dati.data(f))).toUtf8());
        } else {
            m->setData(f, dati.data(f));
        }
    }
    return m;
}

// The report's text. What is pasted or dropped right after a picture is
// text, as what is typed there is: the editor would give it the picture's
// format, which only the picture's own character may carry.
class TestoRelazione : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    void insertFromMimeData(const QMimeData* dati) override {
        if (!dati) return;
        QTextCursor c = textCursor();
        const int inizio = c.selectionStart();
        c.beginEditBlock(); // one step to undo
        QTextEdit::insertFromMimeData(senzaOggetti(*dati).get());
        relazione::testoFuoriDalleImmagini(*document(), inizio, textCursor().position());
        c.endEditBlock();
    }
};

frmHTMReport::SceltaFile salvaStandard(QWidget* parent, const QString& proposto,
                                       const QStringList& filtri, TipoEsportazione tipo) {
    QFileDialog d(parent, QStringLiteral("Salva"), proposto, filtri.join(QStringLiteral(";;")));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.selectNameFilter(filtri.value(int(tipo) - 1, filtri.value(0)));
    // Choosing the type rewrites the name's extension by the type's first
    // pattern; the proposal is the file last written, as it was written.
    d.selectFile(proposto);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    // A type chosen in the dialog turns the extension into its pattern's: "*.*"
    // leaves ".*", which is not the user's.
    QString nome = d.selectedFiles().constFirst();
    if (nome.endsWith(QStringLiteral(".*"))) nome.chop(2);
    return {nome, relazione::tipoDaFiltro(d.selectedNameFilter())};
}

} // namespace

frmHTMReport* frmHTMReport::crea(const FrmRisultati& r, int numero, QString* errore,
                                 QWidget* parent) {
    const std::shared_ptr<clsPonte>& m = r.mostrato();
    if (!m) return nullptr;
    auto cartella = std::make_unique<relazione::CartellaRelazione>(cartellaBase);
    const std::array<QImage, 3> immagini{
        disegnoPonti::imlPonti(m->categoria()).immagine(m->variante()), r.picRis->immagine(),
        r.picQ->immagine()};
    if (!cartella->errore().isEmpty() ||
        !cartella->scrivi(relazione::scriviHTML(r.descrizioneRelazione()), immagini)) {
        if (errore) *errore = cartella->errore();
        return nullptr; // the folder takes back what it wrote
    }
    return new frmHTMReport(numero, std::move(cartella), parent);
}

frmHTMReport::frmHTMReport(int n, std::unique_ptr<relazione::CartellaRelazione> c, QWidget* parent)
    : QWidget(parent), numero(n), nomeDocumento_(QStringLiteral("Relazione %1").arg(n)),
      cartella_(std::move(c)) {
    setWindowTitle(nomeDocumento_);
    HTMrep = new TestoRelazione(this);
    tastiPagina::installa(HTMrep);
    cmdStampa = new QPushButton(QStringLiteral("Stampa"), this);
    cmdSalva = new QPushButton(QStringLiteral("Salva"), this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(twipPx(100), twipPx(100), twipPx(100), twipPx(100));
    v->addWidget(HTMrep, 1);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {cmdStampa, cmdSalva}) {
        b->setFixedSize(twipPx(1000), twipPx(500));
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);
    v->addLayout(pulsanti);
    connect(cmdStampa, &QPushButton::clicked, this, &frmHTMReport::cmdStampa_Click);
    connect(cmdSalva, &QPushButton::clicked, this, &frmHTMReport::cmdSalva_Click);
    modVeltrane::applicaColori(this);
    // In the report's text Tab types a tab, as in a word processor; the
    // buttons answer their keys from anywhere in the window.
    HTMrep->setTabChangesFocus(false);
    for (const auto& [pulsante, tasto] :
         {std::pair{cmdStampa, QKeySequence(Qt::CTRL | Qt::Key_P)},
          std::pair{cmdSalva, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}}) {
        auto* a = new QAction(this);
        a->setShortcut(tasto);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, pulsante, &QPushButton::click);
        addAction(a);
        pulsante->setToolTip(QStringLiteral("%1 (%2)").arg(
            pulsante->text(), tasto.toString(QKeySequence::NativeText)));
    }
    carica();
}

frmHTMReport::~frmHTMReport() = default;

void frmHTMReport::carica() {
    QFile f(cartella_->file(relazione::documento));
    if (!f.open(QIODevice::ReadOnly)) return;
    // The pictures are found by their names, beside the document; they are
    // also the document's own resources, which its copies (printing makes
    // one) carry with them.
    QTextDocument* doc = HTMrep->document();
    doc->setBaseUrl(QUrl::fromLocalFile(cartella_->percorso() + u'/'));
    HTMrep->setHtml(QString::fromUtf8(f.readAll()));
    for (const QString& nome :
         {relazione::immaginePonte, relazione::immagineTemperatura, relazione::immagineFlusso})
        doc->addResource(QTextDocument::ImageResource, QUrl(nome), QImage(cartella_->file(nome)));
    doc->setModified(false); // the program's text, not the user's
}

bool frmHTMReport::testoNonEsportato() const {
    return HTMrep->document()->isModified();
}

QString frmHTMReport::cartella() const {
    return cartella_ ? cartella_->percorso() : QString();
}

void frmHTMReport::closeEvent(QCloseEvent* e) {
    // Every way of closing a report window ends here, the main window's too.
    if (!senzaDomanda_ && testoNonEsportato() &&
        !chiedi(relazione::domandaChiusura(nomeInDomanda()))) {
        e->ignore();
        // In front, the keyboard where it was.
        frmMainVeltrane* main = frmMainVeltrane::istanza();
        if (main && main->area()->currentSubWindow() != parentWidget())
            main->mostraForm(this, false);
        else if (main)
            main->ridaiTastiera(this);
        return;
    }
    if (cartella_) cartella_->libera();
    QWidget::closeEvent(e);
}

void frmHTMReport::cmdStampa_Click() {
    // However the dialogs end, the keyboard goes back to the text, its cursor
    // where it was: left on the button, the next space would press it again.
    const auto allaRelazione = qScopeGuard([this] { HTMrep->setFocus(Qt::OtherFocusReason); });
    QPrinter stampante(QPrinter::HighResolution);
    // A name, never a path: the print dialog proposes it as a PDF file's name.
    preparaStampante(stampante, nomeDocumento_);
    if (!(dialogoStampa ? dialogoStampa(stampante, this) : stampaStandard(stampante, this))) return;
    ricordaStampante(stampante);
    const relazione::EsitoStampa esito =
        relazione::stampa(*HTMrep->document(), stampante, sceltePagine(stampante));
    if (esito.fuori) {
        modVeltrane::avviso(this, relazione::nonEntraNellaCarta(*esito.fuori),
                            modVeltrane::TipoAvviso::Errore);
        return;
    }
    if (esito.stampate == 0) {
        modVeltrane::avviso(this, relazione::nullaDaStampare(esito.pagine),
                            modVeltrane::TipoAvviso::Attenzione);
        return;
    }
    if (stampante.printerState() == QPrinter::Error) {
        modVeltrane::avviso(this, QStringLiteral("La stampa della relazione non è riuscita."),
                            modVeltrane::TipoAvviso::Errore);
        return;
    }
    HTMrep->document()->setModified(false);
}

QString frmHTMReport::nomeProposto() const {
    const QString nome = windowTitle();
    if (QDir::isAbsolutePath(nome)) return nome;
    QString cartella = ultimaCartella;
    if (cartella.isEmpty()) {
        cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(cartella).isDir()) cartella = QDir::homePath();
    }
    return QDir(cartella).filePath(nome);
}

frmHTMReport::SceltaFile frmHTMReport::scegliFile() {
    const QStringList filtri = relazione::filtriEsportazione();
    return dialogoSalva ? dialogoSalva(this, nomeProposto(), filtri, ultimoTipo)
                        : salvaStandard(this, nomeProposto(), filtri, ultimoTipo);
}

bool frmHTMReport::chiedi(const QString& testo) {
    return modVeltrane::domanda(this, testo, windowTitle());
}

void frmHTMReport::cmdSalva_Click() {
    const auto allaRelazione = qScopeGuard([this] { HTMrep->setFocus(Qt::OtherFocusReason); });
    const SceltaFile scelta = scegliFile();
    if (scelta.nome.isEmpty() || scelta.tipo == TipoEsportazione::nessuno) return;
    // The name's own extension decides the type, whatever filter the dialog shows.
    const TipoEsportazione tipo = relazione::tipoEsportazione(scelta.nome, scelta.tipo);
    const QString nome = relazione::nomeEsportazione(scelta.nome, tipo);
    const QTextDocument& doc = *HTMrep->document();
    QString errore;
    switch (tipo) {
    case TipoEsportazione::docx:
        errore = relazione::esportaDocx(doc, nome);
        break;
    case TipoEsportazione::odt:
        errore = relazione::esportaOdt(doc, nome);
        break;
    case TipoEsportazione::html:
        errore = relazione::esportaHtml(doc, nome, cartella());
        break;
    case TipoEsportazione::qualsiasi:
        if (!chiedi(relazione::domandaTuttiIFile)) return;
        errore = relazione::esportaTesto(doc, nome);
        break;
    case TipoEsportazione::nessuno:
        return;
    }
    if (!errore.isEmpty()) {
        modVeltrane::avviso(this, errore, modVeltrane::TipoAvviso::Errore);
        return;
    }
    HTMrep->document()->setModified(false);
    // The file written, its folder and type: the next export proposes them.
    // A refused or cancelled one changes none of them.
    setWindowTitle(nome);
    fileScritto_ = nome;
    ultimoTipo = tipo;
    ultimaCartella = QFileInfo(nome).absolutePath();
    nomeDocumento_ = QFileInfo(nome).completeBaseName();
}

void frmHTMReport::collega(frmMainVeltrane* main) {
    FrmRisultati::apriRelazione = [main](FrmRisultati& r, int numero) {
        QString errore;
        frmHTMReport* f = crea(r, numero, &errore);
        if (!f) {
            modVeltrane::avviso(&r, errore, modVeltrane::TipoAvviso::Errore);
            return false;
        }
        f->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sw = main->aggiungiForm(f, true);
        const QSize area = main->area()->viewport()->size();
        const int scarto = scalino * ((numero - 1) % nScalini);
        sw->setGeometry(scalino / 2 + scarto, scalino / 2 + scarto,
                        std::min(larghezzaMassima, area.width() - scalino - scarto),
                        area.height() - scalino - scarto);
        main->mostraForm(f, false);
        return true;
    };
    // A report window in front is shown at its own size, never maximised.
    QMdiArea* area = main->area();
    QObject::connect(area, &QMdiArea::subWindowActivated, main, [area](QMdiSubWindow* sw) {
        if (!sw || !qobject_cast<frmHTMReport*>(sw->widget()) ||
            !(sw->isMaximized() || sw->isMinimized()))
            return;
        // Restoring one window restores (and shows) every maximised one: the
        // forms that were out of view must stay so.
        QList<QMdiSubWindow*> nascoste;
        for (QMdiSubWindow* altra : area->subWindowList())
            if (altra != sw &&
                (altra->isHidden() || (altra->widget() && altra->widget()->isHidden())))
                nascoste << altra;
        sw->showNormal();
        for (QMdiSubWindow* altra : nascoste)
            altra->hide();
    });
}
