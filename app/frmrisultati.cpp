#include "app/frmrisultati.h"

#include "app/avvisi.h"
#include "app/clsclima.h"
#include "app/clsponte.h"
#include "app/esiti.h"
#include "app/frminput.h"
#include "app/griglia.h"
#include "app/mappa.h"
#include "app/modveltrane.h"
#include "app/tema.h"
#include "app/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <stdexcept>

namespace {
constexpr double percento = 100.0;

QRect px(int x, int y, int w, int h) {
    return QRect(twipPx(x), twipPx(y), twipPx(w), twipPx(h));
}

QLabel* etichetta(QWidget* parent, const QString& testo, int x, int y, int w = 2000, int h = 255) {
    auto* l = new QLabel(testo, parent);
    l->setGeometry(px(x, y, w, h));
    return l;
}

QLabel* valore(QWidget* parent, int x, int y, int w, int h = 255) {
    auto* l = etichetta(parent, QString(), x, y, w, h);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* casella(QWidget* parent, const QString& testo, int x, int y) {
    auto* t = new QLineEdit(testo, parent);
    t->setGeometry(px(x, y, 735, 285));
    modVeltrane::FiltroTasti::installa(t);
    return t;
}

// The tables are sized to their cells: no scroll bars.
void senzaBarre(GrigliaFlex* g) {
    g->table()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void colora(QLabel* l, const QColor& c) {
    l->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(c.name()));
}
} // namespace

FrmRisultati::FrmRisultati(const Opzioni& o, QWidget* parent) : QWidget(parent) {
    setWindowTitle(o.caption);
    setMinimumSize(twipPx(15240), twipPx(10305));
    creaControlli(o);
    modVeltrane::applicaColori(this);
}

void FrmRisultati::creaControlli(const Opzioni& o) {
    picRis = new Mappa(o.rettRis.width(), o.rettRis.height(), this);
    picQ = new Mappa(o.rettQ.width(), o.rettQ.height(), this);
    picRis->move(twipPx(o.rettRis.x()), twipPx(o.rettRis.y()));
    picQ->move(twipPx(o.rettQ.x()), twipPx(o.rettQ.y()));
    connect(picRis, &Mappa::mouseMosso, this, &FrmRisultati::letturaTemperatura);
    connect(picQ, &Mappa::mouseMosso, this, &FrmRisultati::letturaFlusso);
    for (auto [testo, x] : {std::pair{"Temperatura", o.rettRis.x() + 120}, std::pair{"Flusso", o.rettQ.x() + 120}}) {
        QLabel* t = etichetta(this, QString::fromUtf8(testo), x, 0, 3000, 345);
        QFont f = t->font();
        f.setBold(true);
        f.setPointSize(12);
        t->setFont(f);
    }

    grdLeg = new GrigliaFlex(esiti::righeLegenda + 1, 2, 1, 0, this);
    grdLeg->setGeometry(px(10320, 120, 2350, 6250));
    grdLeg->setTextMatrix(0, 0, QStringLiteral("Temperatura"));
    grdLeg->setTextMatrix(0, 1, QStringLiteral("Flusso"));
    grdLeg->setRowHeight(0, 320);
    for (int c = 0; c < 2; ++c) {
        grdLeg->setColWidth(c, c == 0 ? 1300 : 960);
        grdLeg->setColAlignment(c, Qt::AlignCenter);
    }
    for (int i = 1; i <= esiti::righeLegenda; ++i) {
        grdLeg->setRowHeight(i, 225);
        grdLeg->setTextMatrix(i, 0, esiti::testoTemperaturaLegenda(esiti::temperaturaLegenda(i)));
        for (int c = 0; c < 2; ++c) {
            grdLeg->setCellBackColor(i, c, esiti::coloreLegenda(i));
            grdLeg->setCellForeColor(i, c, i >= 19 ? Qt::white : Qt::black);
        }
    }

    lblQi = valore(this, 2400, 6480, 1215);
    lblQe = valore(this, 2400, 6840, 1215);
    etichetta(this, QStringLiteral("Flusso interno"), 240, 6480);
    etichetta(this, QStringLiteral("Flusso esterno"), 240, 6840);
    etichetta(this, QStringLiteral("W"), 3700, 6480, 300);
    etichetta(this, QStringLiteral("W"), 3700, 6840, 300);
    if (o.conGrdQ) {
        grdQ = new GrigliaFlex(3, 4, 1, 1, this);
        grdQ->setGeometry(px(240, 6360, 4815, 1095));
        grdQ->setRowHeight(0, 500);
        const char* titoli[] = {"Flusso [W]", "attraverso parete", "", "totale"};
        for (int c = 0; c < 4; ++c)
            grdQ->setTextMatrix(0, c, QString::fromUtf8(titoli[c]));
        grdQ->setTextMatrix(0, 2, o.colonnaSolaio);
        grdQ->setTextMatrix(1, 0, QStringLiteral("interno"));
        grdQ->setTextMatrix(2, 0, QStringLiteral("esterno"));
        for (QLabel* l : {lblQi, lblQe})
            l->hide();
    }

    lblPsiI = valore(this, 7740, 6480, 1095);
    lblPsiE = valore(this, 7740, 6840, 1095);
    etichetta(this, QStringLiteral("Trasmittanza lineare interna"), 5160, 6480, 2700);
    etichetta(this, QStringLiteral("Trasmittanza lineare esterna"), 5160, 6840, 2700);
    etichetta(this, QStringLiteral("W/m K"), 8900, 6480, 700);
    etichetta(this, QStringLiteral("W/m K"), 8900, 6840, 700);

    grdUm = new GrigliaFlex(3, o.didascaliaLsol.isEmpty() ? 2 : 3, 1, 1, this);
    grdUm->setRowHeight(0, 500);
    grdUm->setRowHeight(1, 300);
    grdUm->setRowHeight(2, 300);
    grdUm->setColWidth(0, 1000);
    for (int c = 1; c < grdUm->cols(); ++c)
        grdUm->setColWidth(c, 2900);
    grdUm->setGeometry(px(5280, 7440, 1000 + 2900 * (grdUm->cols() - 1) + 90, 1190));
    grdUm->setTextMatrix(0, 1, QStringLiteral("Trasmittanza media[W/m²K]"));
    grdUm->setTextMatrix(1, 0, QStringLiteral("interna"));
    grdUm->setTextMatrix(2, 0, QStringLiteral("esterna"));

    for (GrigliaFlex* g : {grdLeg, grdUm})
        senzaBarre(g);

    txtLpar = casella(this, o.testoLpar, 3360, 7680);
    etichetta(this, o.didascaliaLpar, 240, 7560, 3000, 500)->setWordWrap(true);
    etichetta(this, QStringLiteral("m"), 4160, 7680, 300);
    connect(txtLpar, &QLineEdit::textChanged, this, [this] { aggiornaUm(); });
    if (!o.didascaliaLsol.isEmpty()) {
        txtLsol = casella(this, o.testoLpar, 3360, 7920 + 120);
        etichetta(this, o.didascaliaLsol, 240, 8040, 3000, 500)->setWordWrap(true);
        etichetta(this, QStringLiteral("m"), 4160, 8040, 300);
        connect(txtLsol, &QLineEdit::textChanged, this, [this] { aggiornaUm(); });
    }

    txtUR = casella(this, QStringLiteral("65"), 11040, 7140);
    etichetta(this, QStringLiteral("Umidità relativa interna"), 10320, 6880, 2500);
    etichetta(this, QStringLiteral("%"), 11840, 7140, 300);
    connect(txtUR, &QLineEdit::textChanged, this, [this] {
        impostaUmidita();
        verificaTsi();
    });

    lblTsiMin = valore(this, 13200, 7700, 735);
    lblTsiProg = valore(this, 13200, 8300, 735);
    etichetta(this, QStringLiteral("Temperatura superficiale minima per evitare valori critici di umidità superficiale"),
              10320, 7520, 2800, 650)->setWordWrap(true);
    etichetta(this, QStringLiteral("Temperatura superficiale interna minima"), 10320, 8240, 2800, 400)
        ->setWordWrap(true);
    etichetta(this, QStringLiteral("°C"), 14000, 7700, 300);
    etichetta(this, QStringLiteral("°C"), 14000, 8300, 300);

    cmdDati = new QPushButton(QStringLiteral("Modifica dati"), this);
    cmdRel = new QPushButton(QStringLiteral("Visualizza relazione"), this);
    cmdDati->setGeometry(px(12840, 5760, 2100, 615));
    cmdRel->setGeometry(px(12840, 6480, 2100, 615));
    connect(cmdDati, &QPushButton::clicked, this, &FrmRisultati::cmdDati_Click);
    connect(cmdRel, &QPushButton::clicked, this, &FrmRisultati::cmdRel_Click);
}

double FrmRisultati::leggi(const QLineEdit* box) {
    return modVeltrane::leggiNumero(box->text());
}

double FrmRisultati::umidita() const {
    return leggi(txtUR) / percento;
}

void FrmRisultati::impostaUmidita() {
    // The box's humidity is the calculation's: the shown model and the current one.
    for (const std::shared_ptr<clsPonte>& m : {modelloMostrato, modello()})
        if (m)
            m->elFin.setUR(umidita());
}

void FrmRisultati::aggiorna(std::shared_ptr<clsPonte> m) {
    if (!m)
        return;
    modelloMostrato = std::move(m);
    modelloMostrato->elFin.setUR(umidita());
    scriviFlussi(modelloMostrato->elFin);
    disegnoMostrato = disegno(*modelloMostrato, picRis->larghezza(), picRis->altezza());
    disegnaTemp();
    disegnaFlusso();
    verificaTsi();
    aggiornaUm();
}

void FrmRisultati::scriviFlussi(const clsEF& ef) {
    lblQi->setText(esiti::formatoNumero(ef.Qi(), 4));
    lblQe->setText(esiti::formatoNumero(ef.Qe(), 4));
    lblPsiI->setText(esiti::formatoNumero(ef.PsiI(), 4));
    lblPsiE->setText(esiti::formatoNumero(ef.PsiE(), 4));
    if (!grdQ)
        return;
    const double valori[2][3] = {{ef.QiPar(), ef.QiSol(), ef.Qi()}, {ef.QePar(), ef.QeSol(), ef.Qe()}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            grdQ->setTextMatrix(r + 1, c + 1, esiti::formatoNumero(valori[r][c], 4));
}

void FrmRisultati::verificaTsi() {
    if (!modelloMostrato)
        return;
    clsEF& ef = modelloMostrato->elFin;
    ef.calcTsiMin();
    const QColor verdetto = esiti::coloreVerifica(ef.TsiProg(), ef.TsiMin());
    colora(lblTsiMin, verdetto);
    colora(lblTsiProg, verdetto);
    lblTsiMin->setText(esiti::formatoNumero(ef.TsiMin(), 2));
    lblTsiProg->setText(esiti::formatoNumero(ef.TsiProg(), 2));
}

void FrmRisultati::scriviUm(int r, int c, double U, int elemento) {
    grdUm->setTextMatrix(r, c, esiti::formatoNumero(U, 4));
    if (modVeltrane::clima)
        grdUm->setCellBackColor(r, c, esiti::coloreU(U, modVeltrane::clima->Ulim(elemento, 0),
                                                     modVeltrane::clima->Ulim(elemento, 1)));
}

void FrmRisultati::disegnaTemp() {
    picRis->pulisci();
    const clsEF& ef = modelloMostrato->elFin;
    const disegno::Griglia& g = grigliaMostrata;
    for (int i = 1; i <= g.righe.celle(); ++i)
        for (int j = 1; j <= g.colonne.celle(); ++j)
            if (disegnoMostrato.inRegione(i, j))
                picRis->rettangolo(g.cella(i, j), modVeltrane::scalaColori(ef.T(i, j), esiti::TmaxMappa,
                                                                         esiti::TminMappa));
    for (const auto& contorno : disegnoMostrato.contorni)
        for (std::size_t k = 1; k < contorno.size(); ++k)
            picRis->linea(contorno[k - 1], contorno[k]);
}

void FrmRisultati::disegnaFlusso() {
    const clsEF& ef = modelloMostrato->elFin;
    const disegno::Griglia& g = grigliaMostrata;
    double qMax = 0; // W/m²
    for (int i = 1; i <= g.righe.celle(); ++i)
        for (int j = 1; j <= g.colonne.celle(); ++j)
            qMax = std::max(qMax, ef.Q(i, j));
    picQ->pulisci();
    for (int i = 1; i <= g.righe.celle(); ++i)
        for (int j = 1; j <= g.colonne.celle(); ++j)
            if (ef.Q(i, j) > 0)
                picQ->rettangolo(g.cella(i, j), modVeltrane::scalaColori(ef.Q(i, j), qMax, 0));
    const disegno::Campo campo{[&ef](int i, int j) { return ef.Q(i, j); },
                               [&ef](int i, int j) { return ef.Qx(i, j); },
                               [&ef](int i, int j) { return ef.Qy(i, j); }};
    for (const auto& seme : disegnoMostrato.semi) {
        const auto punti = disegno::tracciaLinea(g, campo, seme.punto, seme.riga, seme.colonna, seme.prosegui);
        for (std::size_t k = 1; k < punti.size(); ++k)
            picQ->linea(punti[k - 1], punti[k]);
    }
    scriviLegenda(qMax);
}

void FrmRisultati::scriviLegenda(double qMax) {
    for (int i = 1; i <= esiti::righeLegenda; ++i)
        grdLeg->setTextMatrix(i, 1, esiti::formatoNumero(esiti::flussoLegenda(i, qMax), 0));
}

void FrmRisultati::letturaTemperatura(double x, double y, QPoint globale) {
    lettura(picRis, x, y, globale, true);
}

void FrmRisultati::letturaFlusso(double x, double y, QPoint globale) {
    lettura(picQ, x, y, globale, false);
}

void FrmRisultati::lettura(Mappa* pic, double x, double y, QPoint globale, bool temperatura) {
    QString testo;
    if (modelloMostrato && grigliaMostrata.dentro(x, y)) {
        const clsEF& ef = modelloMostrato->elFin;
        const int i = indiceRiga(y), j = indiceColonna(x);
        try {
            if (ef.Q(i, j) != 0)
                testo = temperatura ? esiti::formatoNumero(ef.T(i, j), 4)
                                    : esiti::formatoNumero(ef.Q(i, j), 2);
        } catch (const std::out_of_range&) {
            // The engine has been resized by a calculation still running: nothing to read.
        }
    }
    pic->mostraLettura(testo, globale);
}

void FrmRisultati::nascondi() {
    hide();
    emit nascosto(this);
}

void FrmRisultati::cmdDati_Click() {
    nascondi();
    if (formDati)
        emit mostraForm(formDati);
}

void FrmRisultati::cmdRel_Click() {
    if (!apriRelazione) {
        modVeltrane::avviso(this, QStringLiteral("La relazione di calcolo non è ancora disponibile in questa versione del programma."));
        return;
    }
    ++modVeltrane::nReport;
    apriRelazione(modVeltrane::nReport);
    nascondi();
}
