/*
 * Shows the results of a thermal-bridge calculation: temperature and flux maps on two Mappa
 * widgets, a shared colour legend, flux and psi values, a table of mean transmittances worked out
 * from typed lengths, and the surface-condensation check driven by a humidity box. The constructor
 * builds the controls from Opzioni and places the maps side by side or stacked, depending on where
 * the flux rectangle lies. It also fixes a minimum size; from then on resizeEvent rescales both
 * maps together. aggiorna takes a finished model as modelloMostrato and redraws everything from
 * it, while dimenticaCalcolo clears it. The buttons hide the form and either emit signals for the
 * data form or open a report numbered through modVeltrane::nReport.
 */
#include "app/frmrisultati.h"

#include "app/avvisi.h"
#include "app/frminput.h"
#include "app/griglia.h"
#include "app/mappa.h"
#include "app/tema.h"
#include "core/clsclima.h"
#include "core/clsponte.h"
#include "core/controlli.h"
#include "core/esiti.h"
#include "core/modveltrane.h"
#include "core/numeri.h"
#include "core/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace {
// The humidity box is in percent; dividing by this gives the fraction handed to the engine.
constexpr double percento = 100.0;
constexpr int margine = 12;          // px, round the form
constexpr int spazio = 10;           // px, between the parts of the form
constexpr int altezzaValore = 20;    // px, the bordered value labels
// creaVerifica, creaPulsanti and ingombro all use this width, so the side column and the size sums
// agree.
constexpr int larghezzaDestra = 280; // px, the column of the check and the buttons
// px, the smallest width of a map: a 1280 x 800 or 1366 x 768 screen holds the
// form with the room its length messages keep.
constexpr int minimoMappa = 220;

QLabel* etichetta(QWidget* parent, const QString& testo) {
    return new QLabel(testo, parent);
}

// A bordered, right-aligned value: its width is given in twips, its height in pixels.
QLabel* valore(QWidget* parent, int larghezzaTwips) {
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedSize(twipPx(larghezzaTwips), altezzaValore);
    return l;
}

QLineEdit* casella(QWidget* parent, const QString& testo) {
    auto* t = new QLineEdit(testo, parent);
    t->setFixedWidth(twipPx(735));
    modVeltrane::FiltroTasti::installa(t);
    return t;
}

// A caption, its value and its unit on one row of a grid.
void riga(QGridLayout* g, int r, QLabel* didascalia, QWidget* v, const QString& unita) {
    g->addWidget(didascalia, r, 0);
    g->addWidget(v, r, 1);
    // The unit label gets the value widget's parent, so v must already belong to its block.
    g->addWidget(etichetta(v->parentWidget(), unita), r, 2);
}

QGridLayout* grigliaBlocco(QWidget* blocco) {
    auto* g = new QGridLayout(blocco);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // The caption column takes the spare width, which pushes the values and units to the right.
    g->setColumnStretch(0, 1);
    return g;
}

// A long caption wrapped onto the lines it needs within a width.
QLabel* didascaliaLunga(QWidget* parent, const QString& testo, int larghezza) {
    QLabel* l = etichetta(parent, testo);
    l->setWordWrap(true);
    l->setFixedWidth(larghezza);
    return l;
}

// A message keeps its room in the layout while hidden: nothing moves as it comes and goes.
void riservaPosto(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// px, the height a length message needs at its width for its usual texts (a
// length typed in the box as long as it shows, a wall of centimetres); only a
// rarer, longer one takes more.
int altezzaMessaggi(QLabel* avviso) {
    avviso->ensurePolished(); // its padding and border count
    int h = 0;
    // Three sample texts are tried: an empty box, "0" against a modelled length of 2.55, and a
    // longer entry. The tallest wrapped height at the label's current width becomes the room kept
    // for every message.
    for (const QString& t : {controlli::lunghezzaMedia(QString(), 0),
                             controlli::lunghezzaMedia(QStringLiteral("0"), 2.55),
                             controlli::lunghezzaMedia(QStringLiteral("0,000-0,00"), 0)}) {
        avviso->setText(t);
        h = std::max(h, avviso->heightForWidth(avviso->width()));
    }
    // The sample text is only used for measuring; aggiornaMedie writes the real message later.
    avviso->clear();
    return h;
}

void colora(QLabel* l, const QColor& c) {
    // Text stays black on any verdict colour; an empty style sheet, as dimenticaCalcolo and
    // verificaTsi set, removes the colour again.
    l->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(c.name()));
}
} // namespace

FrmRisultati::FrmRisultati(const Opzioni& o, QWidget* parent)
    : QWidget(parent), testoProgetto(o.testoLpar) {
    setWindowTitle(o.caption);
    creaControlli(o);
    modVeltrane::applicaColori(this);
    const QSize fisso = ingombro();
    // Worked example, side by side: flussi 300 px and medie 250 px give colonna = max(220, 300) =
    // 300, so the minimum width is the fixed parts plus 600. Stacked, with spazio 10, it is 300 +
    // 10 + 250 = 560, counted once.
    const int nLarghe = impilate ? 1 : 2, nAlte = impilate ? 2 : 1;
    const double rapporto = double(picRis->larghezza()) / picRis->altezza();
    // The blocks under the maps keep their columns wide; a short window makes the maps smaller.
    const int flussi = bloccoFlussi->sizeHint().width();
    const int medie = bloccoMedie->isHidden() ? 0 : bloccoMedie->sizeHint().width();
    const int colonna =
        std::max(minimoMappa, impilate ? flussi + spazio + medie : std::max(flussi, medie));
    setMinimumSize(fisso.width() + nLarghe * colonna,
                   fisso.height() + nAlte * int(std::lround(minimoMappa / rapporto)));
}

void FrmRisultati::creaControlli(const Opzioni& o) {
    picRis = new Mappa(o.rettRis.width(), o.rettRis.height(), this);
    picQ = new Mappa(o.rettQ.width(), o.rettQ.height(), this);
    // The maps are stacked when the flux rectangle starts at or below the bottom edge of the
    // temperature rectangle; otherwise they sit side by side.
    impilate = o.rettQ.top() >= o.rettRis.bottom();
    // Moving the mouse over either map shows a reading of the cell under the pointer.
    connect(picRis, &Mappa::mouseMosso, this, &FrmRisultati::letturaTemperatura);
    connect(picQ, &Mappa::mouseMosso, this, &FrmRisultati::letturaFlusso);
    const char* testiTitoli[2] = {"Temperatura", "Flusso"};
    for (int k = 0; k < 2; ++k) {
        titoli[k] = etichetta(this, QString::fromUtf8(testiTitoli[k]));
        QFont f = titoli[k]->font();
        f.setBold(true);
        f.setPointSize(12);
        titoli[k]->setFont(f);
    }
    creaLegenda();
    bloccoFlussi = creaFlussi(o);
    bloccoMedie = creaMedie(o);
    colonnaDestra = creaVerifica();
    pulsanti = creaPulsanti();
    disponi();
}

void FrmRisultati::creaLegenda() {
    grdLeg = new GrigliaFlex(esiti::righeLegenda + 1, 2, 1, 0, this);
    grdLeg->setTextMatrix(0, 0, esiti::titoloLegendaTemperatura);
    grdLeg->setTextMatrix(0, 1, esiti::titoloLegendaFlusso);
    // GrigliaFlex sizes are in twips, as the conversions with twipsPerPixel below show.
    grdLeg->setRowHeight(0, 360);
    for (int c = 0; c < 2; ++c)
        grdLeg->setColAlignment(c, Qt::AlignCenter);
    // The temperature column starts from the default legend. The flux column stays empty until
    // scriviLegenda runs after a drawing.
    scriviTemperatureLegenda();
    for (int i = 1; i <= esiti::righeLegenda; ++i) {
        for (int c = 0; c < 2; ++c) {
            grdLeg->setCellBackColor(i, c, esiti::coloreLegenda(i));
            grdLeg->setCellForeColor(i, c, esiti::coloreTestoLegenda(i));
        }
    }
    // Two equal columns wide enough for the longer heading; the rows share the maps' height.
    const QFontMetrics fm = grdLeg->fontMetrics();
    const int colonna = std::max(fm.horizontalAdvance(grdLeg->textMatrix(0, 0)),
                                 fm.horizontalAdvance(grdLeg->textMatrix(0, 1))) +
                        20;
    // Each column is the wider heading plus 20 px; the extra 2 px are on top of the two columns.
    grdLeg->setFixedWidth(2 * colonna + 2);
    grdLeg->stretchCells();
}

QWidget* FrmRisultati::creaFlussi(const Opzioni& o) {
    auto* blocco = new QWidget(this);
    QGridLayout* g = grigliaBlocco(blocco);
    lblQi = valore(blocco, 1215);
    lblQe = valore(blocco, 1215);
    int r = 0;
    // With the split flux table, lblQi and lblQe are still created and written by scriviFlussi,
    // but they stay hidden.
    if (o.conGrdQ) {
        grdQ = new GrigliaFlex(3, 4, 1, 1, blocco);
        grdQ->setRowHeight(0, 500);
        grdQ->setColWidth(0, 1000);
        const char* titoliQ[] = {"Flusso [W]", "attraverso parete", "", "totale"};
        for (int c = 0; c < 4; ++c)
            grdQ->setTextMatrix(0, c, QString::fromUtf8(titoliQ[c]));
        grdQ->setTextMatrix(0, 2, o.colonnaSolaio);
        // Headings break onto two lines: each column as wide as its longest word.
        QHeaderView* intestazione = grdQ->table()->horizontalHeader();
        intestazione->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        intestazione->setTextElideMode(Qt::ElideNone);
        const QFontMetrics fm = intestazione->fontMetrics();
        // The heading row is at least 500 twips, or two text lines plus 8 px. For example, a line
        // spacing of 16 px at 15 twips per pixel gives (32 + 8) × 15 = 600 twips.
        grdQ->setRowHeight(0, std::max(500, (2 * fm.lineSpacing() + 8) * twipsPerPixel));
        for (int c = 1; c < 4; ++c) {
            int parola = 0; // px
            for (const QString& p : grdQ->textMatrix(0, c).split(' '))
                parola = std::max(parola, fm.horizontalAdvance(p));
            // Each column is at least 1250 twips, or its longest heading word plus 16 px. For
            // example, a 70 px word gives 86 × 15 = 1290 twips.
            grdQ->setColWidth(c, std::max(1250, (parola + 16) * twipsPerPixel));
        }
        grdQ->setTextMatrix(1, 0, QStringLiteral("interno"));
        grdQ->setTextMatrix(2, 0, QStringLiteral("esterno"));
        grdQ->fitToContents();
        g->addWidget(grdQ, r++, 0, 1, 3);
        for (QLabel* l : {lblQi, lblQe})
            l->hide();
    } else {
        riga(g, r++, etichetta(blocco, QStringLiteral("Flusso interno")), lblQi,
             QStringLiteral("W"));
        riga(g, r++, etichetta(blocco, QStringLiteral("Flusso esterno")), lblQe,
             QStringLiteral("W"));
    }
    lblPsiI = valore(blocco, 1215);
    lblPsiE = valore(blocco, 1215);
    riga(g, r++, etichetta(blocco, o.didascaliaPsiI), lblPsiI, QStringLiteral("W/m K"));
    riga(g, r++, etichetta(blocco, o.didascaliaPsiE), lblPsiE, QStringLiteral("W/m K"));
    return blocco;
}

QWidget* FrmRisultati::creaMedie(const Opzioni& o) {
    auto* blocco = new QWidget(this);
    QGridLayout* g = grigliaBlocco(blocco);
    constexpr int larghezzaDidascalia = 200; // px
    // Each length box with its caption, and its message on a row of its own below it.
    const auto lunghezza = [&](const QString& didascalia, int r, QLabel** avviso) {
        QLineEdit* box = casella(blocco, o.testoLpar);
        box->setAccessibleName(didascalia);
        riga(g, r, didascaliaLunga(blocco, didascalia, larghezzaDidascalia), box,
             QStringLiteral("m"));
        *avviso = didascaliaLunga(blocco, QString(), larghezzaDidascalia + box->width());
        modVeltrane::stileAvviso(*avviso);
        riservaPosto(*avviso);
        // altezzaAvvisi keeps the largest height measured over both boxes; aggiornaMedie later
        // applies that height to each message.
        altezzaAvvisi = std::max(altezzaAvvisi, altezzaMessaggi(*avviso));
        (*avviso)->setMinimumHeight(altezzaAvvisi);
        (*avviso)->hide();
        g->addWidget(*avviso, r + 1, 0, 1, 3);
        connect(box, &QLineEdit::textChanged, this, &FrmRisultati::aggiornaMedie);
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (!lunghezzeScelte.contains(box)) lunghezzeScelte.append(box);
        });
        return box;
    };
    txtLpar = lunghezza(o.didascaliaLpar, 0, &lblAvvisoLpar);
    // Without a slab caption there is no slab box; the loops over the boxes skip a null one.
    if (!o.didascaliaLsol.isEmpty()) txtLsol = lunghezza(o.didascaliaLsol, 2, &lblAvvisoLsol);

    // With no named columns there is a single value column.
    const int nColonne = o.colonneUm.isEmpty() ? 1 : int(o.colonneUm.size());
    grdUm = new GrigliaFlex(3, 1 + nColonne, 1, 1, blocco);
    grdUm->setRowHeight(0, 500);
    grdUm->setRowHeight(1, 330);
    grdUm->setRowHeight(2, 330);
    grdUm->setColWidth(0, 1000);
    const QString titolo = QStringLiteral("Trasmittanza media[W/m²K]");
    const QFontMetrics fm = grdUm->fontMetrics();
    // With a single column, that column is wide enough for the whole title plus 24 px. For
    // example, a 170 px title gives 194 × 15 = 2910 twips. With named columns the title moves to
    // the corner instead, colonna becomes 0, and each column falls back to the 1500-twip floor.
    int colonna = (fm.horizontalAdvance(titolo) + 24) * twipsPerPixel;
    if (!o.colonneUm.isEmpty()) {
        // The title in the corner, on two lines over the rows' captions.
        const int riga = std::max(fm.horizontalAdvance(QStringLiteral("Trasmittanza")),
                                  fm.horizontalAdvance(QStringLiteral("media[W/m²K]")));
        grdUm->setColWidth(0, std::max(1000, (riga + 16) * twipsPerPixel));
        grdUm->setRowHeight(0, std::max(500, (2 * fm.lineSpacing() + 6) * twipsPerPixel));
        grdUm->setTextMatrix(0, 0, titolo);
        colonna = 0;
    } else {
        grdUm->setTextMatrix(0, 1, titolo);
    }
    for (int c = 1; c < grdUm->cols(); ++c) {
        grdUm->setColWidth(c, std::max(colonna / nColonne, 1500));
        if (!o.colonneUm.isEmpty()) grdUm->setTextMatrix(0, c, o.colonneUm[c - 1]);
    }
    grdUm->setTextMatrix(1, 0, QStringLiteral("interna"));
    grdUm->setTextMatrix(2, 0, QStringLiteral("esterna"));
    grdUm->fitToContents();
    g->addWidget(grdUm, 4, 0, 1, 3, Qt::AlignLeft);
    // When hidden, the block counts as zero in the constructor's sums and in ingombro.
    blocco->setVisible(o.conMedie);
    return blocco;
}

QWidget* FrmRisultati::creaVerifica() {
    auto* verifica = new QWidget(this);
    verifica->setFixedWidth(larghezzaDestra);
    QGridLayout* g = grigliaBlocco(verifica);
    g->setVerticalSpacing(10);
    txtUR = casella(verifica, QStringLiteral("65"));
    txtUR->setAccessibleName(QStringLiteral("Umidità relativa interna"));
    riga(g, 0, etichetta(verifica, QStringLiteral("Umidità relativa interna")), txtUR,
         QStringLiteral("%"));
    // A new humidity goes to the models first, then the check runs again with it.
    connect(txtUR, &QLineEdit::textChanged, this, [this] {
        impostaUmidita();
        verificaTsi();
    });
    constexpr int larghezzaDidascalia = 190; // px
    // The message stands right under the box it is about.
    lblAvvisoUR = didascaliaLunga(verifica,
                                  QStringLiteral("Inserire un'umidità relativa maggiore di 0 e non "
                                                 "superiore a 100 %: senza di essa la verifica "
                                                 "superficiale non è possibile."),
                                  larghezzaDestra);
    // A light box of its own: legible on the form's dark background.
    lblAvvisoUR->setStyleSheet(QStringLiteral("background-color: #fff4d6; color: #a00000; "
                                              "border: 1px solid #a00000; padding: 3px;"));
    riservaPosto(lblAvvisoUR);
    lblAvvisoUR->hide();
    g->addWidget(lblAvvisoUR, 1, 0, 1, 3);
    lblTsiMin = valore(verifica, 735);
    lblTsiProg = valore(verifica, 735);
    riga(g, 2,
         didascaliaLunga(verifica,
                         QStringLiteral("Temperatura superficiale minima per evitare valori "
                                        "critici di umidità superficiale"),
                         larghezzaDidascalia),
         lblTsiMin, QStringLiteral("°C"));
    riga(g, 3,
         didascaliaLunga(verifica, QStringLiteral("Temperatura superficiale interna minima"),
                         larghezzaDidascalia),
         lblTsiProg, QStringLiteral("°C"));
    return verifica;
}

QWidget* FrmRisultati::creaPulsanti() {
    auto* colonna = new QWidget(this);
    colonna->setFixedWidth(larghezzaDestra);
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    cmdDati = new QPushButton(QStringLiteral("Modifica dati"), colonna);
    cmdRel = new QPushButton(QStringLiteral("Visualizza relazione"), colonna);
    for (QPushButton* b : {cmdDati, cmdRel}) {
        b->setMinimumHeight(twipPx(615));
        v->addWidget(b);
    }
    connect(cmdDati, &QPushButton::clicked, this, &FrmRisultati::cmdDati_Click);
    connect(cmdRel, &QPushButton::clicked, this, &FrmRisultati::cmdRel_Click);
    return colonna;
}

void FrmRisultati::disponi() {
    griglia = new QGridLayout(this);
    griglia->setContentsMargins(margine, margine, margine, margine);
    griglia->setSpacing(spazio);
    // Columns: a margin that takes the spare width, maps, legend, side column, margin.
    const int cMappe = 1, cLeg = impilate ? 2 : 3, cDestra = cLeg + 1;
    const Qt::Alignment inAlto = Qt::AlignLeft | Qt::AlignTop;
    int rBlocchi = 2;
    if (impilate) {
        griglia->addWidget(titoli[0], 0, cMappe);
        griglia->addWidget(picRis, 1, cMappe, inAlto);
        griglia->addWidget(titoli[1], 2, cMappe);
        griglia->addWidget(picQ, 3, cMappe, inAlto);
        // The legend spans both maps and the title between them: rows 1 to 3.
        griglia->addWidget(grdLeg, 1, cLeg, 3, 1, inAlto);
        auto* blocchi = new QHBoxLayout;
        blocchi->setSpacing(spazio);
        blocchi->addWidget(bloccoFlussi, 0, Qt::AlignTop);
        blocchi->addWidget(bloccoMedie, 0, Qt::AlignTop);
        blocchi->addStretch(1);
        rBlocchi = 4;
        // The tables may run on under the legend: the legend stays beside the maps.
        griglia->addLayout(blocchi, rBlocchi, cMappe, 1, 2);
    } else {
        griglia->addWidget(titoli[0], 0, cMappe);
        griglia->addWidget(titoli[1], 0, cMappe + 1);
        griglia->addWidget(picRis, 1, cMappe, inAlto);
        griglia->addWidget(picQ, 1, cMappe + 1, inAlto);
        griglia->addWidget(grdLeg, 1, cLeg, inAlto);
        griglia->addWidget(bloccoFlussi, 2, cMappe, inAlto);
        griglia->addWidget(bloccoMedie, 2, cMappe + 1, inAlto);
    }
    // The check beside the maps, the buttons at the foot of the side column
    // beside the tables: a row each, so that the Tab chain reads the length
    // boxes, which stand left of the buttons, before them.
    griglia->addWidget(colonnaDestra, 1, cDestra, rBlocchi - 1, 1, inAlto);
    griglia->addWidget(pulsanti, rBlocchi, cDestra, Qt::AlignLeft | Qt::AlignBottom);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(cDestra + 1, 1);
    // The row below the blocks takes the spare height, so the content stays at the top.
    griglia->setRowStretch(rBlocchi + 1, 1);
}

// Everything except the maps. For example, side by side with a 160 px legend: 24 + 160 + 280 + 3 ×
// 10 = 494 px of width.
QSize FrmRisultati::ingombro() const {
    const int titolo = titoli[0]->sizeHint().height();
    const int medie = bloccoMedie->isHidden() ? 0 : bloccoMedie->sizeHint().height();
    const int blocchi = std::max(bloccoFlussi->sizeHint().height(), medie);
    const int colonne = impilate ? 2 : 3; // spacings between the columns in use
    const int righe = impilate ? 4 : 2;   // and between the rows
    return QSize(2 * margine + grdLeg->width() + larghezzaDestra + colonne * spazio,
                 2 * margine + (impilate ? 2 : 1) * titolo + blocchi + righe * spazio);
}

void FrmRisultati::adattaMappe() {
    const QSize fisso = ingombro();
    const int nLarghe = impilate ? 1 : 2, nAlte = impilate ? 2 : 1;
    const double rapporto = double(picRis->larghezza()) / picRis->altezza(); // width / height
    // lato, the map width, is the smaller of two limits, but never below minimoMappa. One limit is
    // the spare width per map; the other is the spare height per map times rapporto. For example,
    // a 1400 × 900 window, a fixed size of 494 × 300, side by side, with rapporto 1.5: the width
    // limit is 453 and the height limit is 900. So lato is 453, and the map height is lround(453 /
    // 1.5) = 302.
    const double lato = std::max<double>(
        minimoMappa, std::min(double(width() - fisso.width()) / nLarghe,
                              std::floor(double(height() - fisso.height()) / nAlte) * rapporto));
    const QSize misura(int(lato), int(std::lround(lato / rapporto)));
    picRis->setFixedSize(misura);
    picQ->setFixedSize(misura);
    const int titolo = titoli[0]->sizeHint().height();
    // The legend matches the maps' height. When stacked, that is both maps, the title between them
    // and two spacings.
    grdLeg->setFixedHeight(impilate ? 2 * misura.height() + titolo + 2 * spazio : misura.height());
}

void FrmRisultati::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    adattaMappe();
}

double FrmRisultati::leggi(const QLineEdit* box) {
    return modVeltrane::leggiNumero(box->text());
}

// Returns a fraction, or NaN when the text is not a complete number or lies outside (0, URMax].
// For example, "65" gives 0.65, while "0" and "120" give NaN.
double FrmRisultati::umidita() const {
    if (!modVeltrane::numeroCompleto(txtUR->text()))
        return std::numeric_limits<double>::quiet_NaN();
    const double ur = leggi(txtUR); // %
    return ur > 0 && ur <= controlli::URMax ? ur / percento
                                            : std::numeric_limits<double>::quiet_NaN();
}

void FrmRisultati::impostaUmidita() {
    // The box's humidity is the calculation's: the shown model and the current one.
    for (const std::shared_ptr<clsPonte>& m : {modelloMostrato, modello()})
        if (m) m->elFin.setUR(umidita());
}

void FrmRisultati::aggiorna(std::shared_ptr<clsPonte> m) {
    if (!m) return;
    // The order matters. The limits are stored, the humidity is set, the fluxes are written and
    // the drawing is derived. The temperature scale then comes from the model's air temperatures,
    // before the legend and the maps use it.
    modelloMostrato = std::move(m);
    for (std::size_t e = 0; e < limitiMostrati.size(); ++e)
        limitiMostrati[e] =
            modVeltrane::clima ? modVeltrane::clima->Ulim(int(e), 0) : relazione::nonCalcolato;
    modelloMostrato->elFin.setUR(umidita());
    scriviFlussi(modelloMostrato->elFin);
    disegnoMostrato = disegno(*modelloMostrato, picRis->larghezza(), picRis->altezza());
    legendaMostrata.scala = esiti::scalaTemperature(modelloMostrato->elFin.arie());
    scriviTemperatureLegenda();
    disegnaTemp();
    disegnaFlusso();
    verificaTsi();
    for (QLineEdit* box : {txtLpar, txtLsol})
        if (box && !lunghezzeScelte.contains(box)) {
            const QSignalBlocker blocco(box); // aggiornaMedie follows
            box->setText(lunghezzaProposta());
        }
    aggiornaMedie();
}

void FrmRisultati::impostaLunghezza(QLineEdit* box, const QString& testo) {
    // The box is marked as chosen before its text is set, so a later aggiorna leaves it alone;
    // setText still triggers aggiornaMedie through textChanged.
    if (!lunghezzeScelte.contains(box)) lunghezzeScelte.append(box);
    box->setText(testo);
}

void FrmRisultati::dimenticaCalcolo() {
    modelloMostrato.reset();
    disegnoMostrato = {};
    picRis->pulisci();
    picQ->pulisci();
    // The style sheets are reset as well, which removes the verdict colours.
    for (QLabel* l : {lblQi, lblQe, lblPsiI, lblPsiE, lblTsiMin, lblTsiProg}) {
        l->clear();
        l->setStyleSheet(QString());
    }
    // The grdQ check in the loop condition skips the table when it was never built.
    for (int r = 1; grdQ && r < grdQ->rows(); ++r)
        for (int c = 1; c < grdQ->cols(); ++c)
            grdQ->setTextMatrix(r, c, QString());
    // Only the flux column of the legend is cleared; the temperature column keeps its text.
    for (int i = 1; i <= esiti::righeLegenda; ++i)
        grdLeg->setTextMatrix(i, 1, QString());
    aggiornaMedie();
}

double FrmRisultati::lunghezza(const QLineEdit* box) const {
    // An empty message from lunghezzaMedia means the text is accepted, and its number is returned;
    // any message gives NaN.
    return controlli::lunghezzaMedia(box->text(), lunghezzaModellata()).isEmpty()
               ? leggi(box)
               : std::numeric_limits<double>::quiet_NaN();
}

void FrmRisultati::aggiornaMedie() {
    // Each message names what its box measures: the wall, or the roof's slab.
    const std::tuple<QLineEdit*, QLabel*, QString> caselle[] = {
        {txtLpar, lblAvvisoLpar, QStringLiteral("la parete")},
        {txtLsol, lblAvvisoLsol, QStringLiteral("il solaio")}};
    for (const auto& [box, avviso, elemento] : caselle) {
        if (!box) continue;
        const QString rifiuto =
            controlli::lunghezzaMedia(box->text(), lunghezzaModellata(), elemento);
        avviso->setText(rifiuto);
        // The block's size hint does not ask a wrapped label for its height at
        // its width. The room kept for the message; more only for a text
        // longer than the box shows.
        avviso->setMinimumHeight(std::max(altezzaAvvisi, avviso->heightForWidth(avviso->width())));
        // A message row shows only when lunghezzaMedia returns a refusal; its room is kept either
        // way.
        avviso->setVisible(!rifiuto.isEmpty());
    }
    adattaMappe(); // a message longer than its room takes more under the maps
    // The old means are cleared before aggiornaUm writes them again from the current lengths.
    azzeraUm();
    aggiornaUm();
}

void FrmRisultati::scriviFlussi(const clsEF& ef) {
    lblQi->setText(esiti::formatoNumero(ef.Qi(), 4));
    lblQe->setText(esiti::formatoNumero(ef.Qe(), 4));
    lblPsiI->setText(esiti::formatoNumero(ef.PsiI(), 4));
    lblPsiE->setText(esiti::formatoNumero(ef.PsiE(), 4));
    if (!grdQ) return;
    // Row 1 is the inner side, row 2 the outer; the columns are wall, slab and total, each with 4
    // decimals.
    const double valori[2][3] = {{ef.QiPar(), ef.QiSol(), ef.Qi()},
                                 {ef.QePar(), ef.QeSol(), ef.Qe()}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            grdQ->setTextMatrix(r + 1, c + 1, esiti::formatoNumero(valori[r][c], 4));
}

void FrmRisultati::verificaTsi() {
    const bool valida = std::isfinite(umidita());
    // The humidity warning depends only on the box, so it shows even before any calculation.
    lblAvvisoUR->setVisible(!valida);
    if (!modelloMostrato) return;
    clsEF& ef = modelloMostrato->elFin;
    // calcTsiMin uses the humidity handed to the model earlier by impostaUmidita or aggiorna.
    ef.calcTsiMin();
    lblTsiProg->setText(esiti::formatoNumero(ef.TsiProg(), 2));
    if (!valida || !std::isfinite(ef.TsiMin())) {
        // No humidity, no verdict: the lowest surface temperature alone.
        lblTsiMin->setText(QString());
        for (QLabel* l : {lblTsiMin, lblTsiProg})
            l->setStyleSheet(QString());
        return;
    }
    // Both temperatures get the same verdict colour.
    const QColor verdetto = esiti::coloreVerifica(ef.TsiProg(), ef.TsiMin());
    colora(lblTsiMin, verdetto);
    colora(lblTsiProg, verdetto);
    lblTsiMin->setText(esiti::formatoNumero(ef.TsiMin(), 2));
}

void FrmRisultati::scriviUm(int r, int c, double U, int elemento) {
    grdUm->setTextMatrix(r, c, esiti::formatoNumero(U, 4));
    // A NaN value gets a white cell. With a number, the colour compares it with the element's two
    // period limits. Without a climate the cell colour is left as it was.
    if (!std::isfinite(U))
        grdUm->setCellBackColor(r, c, Qt::white); // not computed: no verdict
    else if (modVeltrane::clima)
        grdUm->setCellBackColor(r, c,
                                esiti::coloreU(U, modVeltrane::clima->Ulim(elemento, 0),
                                               modVeltrane::clima->Ulim(elemento, 1)));
}

void FrmRisultati::scriviUm(int r, int c, double U) {
    // Without a displayed model, element 0 is used.
    scriviUm(r, c, U, modelloMostrato ? modelloMostrato->elementoLimiti() : 0);
}

QPoint FrmRisultati::cellaMotore(int r, int c) const {
    // In a transposed drawing, the screen row and column are swapped before they index the engine.
    return disegnoMostrato.trasposta ? QPoint(c, r) : QPoint(r, c); // (row, column) as (x, y)
}

void FrmRisultati::riempi(Mappa* pic, int r, int c, const QColor& colore) {
    // With a mirror, the reflected rectangle is painted too, so both halves show the same value.
    const QRect cella = disegno::cellaDipinta(grigliaMostrata, r, c, disegnoMostrato.specchio);
    pic->rettangolo(cella, colore);
    if (disegnoMostrato.specchio)
        pic->rettangolo(disegnoMostrato.specchio->rifletti(cella), colore);
}

void FrmRisultati::traccia(Mappa* pic, const std::vector<QPoint>& punti) {
    const auto& specchio = disegnoMostrato.specchio;
    // Each consecutive pair of points is joined; a path with fewer than two points draws nothing.
    for (std::size_t k = 1; k < punti.size(); ++k) {
        pic->linea(punti[k - 1], punti[k]);
        if (specchio) pic->linea(specchio->rifletti(punti[k - 1]), specchio->rifletti(punti[k]));
    }
}

// This needs modelloMostrato; aggiorna calls it only after setting it. Only cells inside the
// region are painted, coloured between the legend's max and min.
void FrmRisultati::disegnaTemp() {
    picRis->pulisci();
    const clsEF& ef = modelloMostrato->elFin;
    const disegno::Griglia& g = grigliaMostrata;
    for (int r = 1; r <= g.righe.celle(); ++r)
        for (int c = 1; c <= g.colonne.celle(); ++c) {
            const QPoint m = cellaMotore(r, c);
            if (disegnoMostrato.inRegione(m.x(), m.y()))
                riempi(picRis, r, c,
                       modVeltrane::scalaColori(ef.T(m.x(), m.y()), legendaMostrata.scala.max,
                                                legendaMostrata.scala.min));
        }
    for (const auto& contorno : disegnoMostrato.contorni)
        traccia(picRis, contorno);
}

void FrmRisultati::disegnaFlusso() {
    const clsEF& ef = modelloMostrato->elFin;
    const disegno::Griglia& g = grigliaMostrata;
    // Starting from 0, negative flux never raises qMax. Only cells with a positive flux are
    // painted, so when every flux is at most zero, nothing is painted.
    double qMax = 0; // W/m²
    for (int r = 1; r <= g.righe.celle(); ++r)
        for (int c = 1; c <= g.colonne.celle(); ++c) {
            const QPoint m = cellaMotore(r, c);
            qMax = std::max(qMax, ef.Q(m.x(), m.y()));
        }
    picQ->pulisci();
    for (int r = 1; r <= g.righe.celle(); ++r)
        for (int c = 1; c <= g.colonne.celle(); ++c) {
            const QPoint m = cellaMotore(r, c);
            if (ef.Q(m.x(), m.y()) > 0)
                riempi(picQ, r, c, modVeltrane::scalaColori(ef.Q(m.x(), m.y()), qMax, 0));
        }
    for (const auto& linea : lineeFlusso())
        traccia(picQ, linea);
    // The legend's flux column is scaled to this maximum.
    legendaMostrata.qMax = qMax;
    scriviLegenda();
}

std::vector<std::vector<QPoint>> FrmRisultati::lineeFlusso() const {
    std::vector<std::vector<QPoint>> linee;
    if (!modelloMostrato) return linee;
    const disegno::Campo campo = disegno::campo(modelloMostrato->elFin, disegnoMostrato.trasposta);
    // One flux line is traced from each seed of the drawing.
    for (const auto& seme : disegnoMostrato.semi)
        linee.push_back(disegno::tracciaLinea(grigliaMostrata, campo, seme));
    return linee;
}

void FrmRisultati::scriviLegenda() {
    for (int i = 1; i <= esiti::righeLegenda; ++i)
        grdLeg->setTextMatrix(i, 1, legendaMostrata.flusso(i));
}

void FrmRisultati::scriviTemperatureLegenda() {
    for (int i = 1; i <= esiti::righeLegenda; ++i)
        grdLeg->setTextMatrix(i, 0, legendaMostrata.temperatura(i));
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
        // A point of the mirrored half reads its mirror cell.
        const QPointF p = disegnoMostrato.specchio ? disegnoMostrato.specchio->piega(QPointF(x, y))
                                                   : QPointF(x, y);
        const QPoint m = cellaMotore(indiceRiga(p.y()), indiceColonna(p.x()));
        const int i = m.x(), j = m.y();
        try {
            // A cell with zero flux gives no reading on either map; the empty text goes to
            // mostraLettura.
            if (ef.Q(i, j) != 0)
                testo = temperatura ? esiti::letturaTemperatura(ef.T(i, j))
                                    : esiti::letturaFlusso(ef.Q(i, j));
        } catch (const std::out_of_range&) {
            // The engine has been resized by a calculation still running: nothing to read.
        }
    }
    pic->mostraLettura(testo, globale);
}

void FrmRisultati::nascondi() {
    hide();
    // The signal lets the form's owner react to the form leaving view.
    emit nascosto(this);
}

void FrmRisultati::cmdDati_Click() {
    nascondi();
    // The data form is shown only when one was set.
    if (formDati) emit mostraForm(formDati);
}

relazione::Sezione FrmRisultati::sezioneComune(double Umedia) const {
    return relazione::sezioneComune(modelloMostrato->elFin,
                                    limiteRelazione(modelloMostrato->elementoLimiti()), Umedia);
}

double FrmRisultati::limiteRelazione(int elemento) const {
    // at() throws std::out_of_range for an element beyond the stored limits.
    return limitiMostrati.at(std::size_t(elemento));
}

relazione::Descrizione FrmRisultati::descrizioneRelazione() const {
    relazione::Descrizione d = relazione::descrivi(*modelloMostrato, sezioneRelazione());
    // The report gets the legend and the map pixel size as they are shown.
    d.legenda = legendaMostrata;
    d.mappe = picRis->immagine().size();
    return d;
}

void FrmRisultati::cmdRel_Click() {
    if (!apriRelazione) {
        modVeltrane::avviso(this, QStringLiteral("La relazione di calcolo non è ancora disponibile "
                                                 "in questa versione del programma."));
        return;
    }
    if (!modelloMostrato || !modelloMostrato->elFin.calcolato()) {
        modVeltrane::avviso(
            this,
            QStringLiteral("Non c'è un calcolo completato di cui mostrare la relazione: "
                           "premere \"Calcola\"."),
            modVeltrane::TipoAvviso::Attenzione);
        return;
    }
    // A report that could not be written takes no number.
    const int numero = modVeltrane::nReport + 1;
    if (!apriRelazione(*this, numero)) return;
    // For example, when nReport is 3, the report is opened as number 4; if it fails, nReport stays
    // at 3.
    modVeltrane::nReport = numero;
    nascondi();
}
