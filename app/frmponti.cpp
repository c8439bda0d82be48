/*
 * Builds the site form: a province list whose choice loads that province's climate into the shared
 * clima object, boxed read-outs of the climate, a table of limit U values and a slot for the house
 * picture, which is placed later. The constructor lays out the site column and the picture room,
 * fills the list from cnDati and clears the selection before it connects the index-change signal,
 * so building the list loads nothing. cboProv_Click keeps indiceCaricato equal to the list
 * position of the climate in force and puts the list back there when a load fails; mostraClima
 * then copies clima into the read-outs and the table.
 */
#include "app/frmponti.h"
#include "app/avvisi.h"
#include "app/griglia.h"
#include "app/tema.h"
#include "core/clsclima.h"
#include "core/modveltrane.h"
#include "core/province.h"
#include "core/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace modVeltrane;

namespace {

// Four rows: the heading row, then walls, roofs and floors. Three columns: the captions, then the
// two periods.
constexpr int righeUlim = 4, colonneUlim = 3;

// A boxed, centred read-out of fixed size: the twip sizes converted by twipPx, plus 10 px of width
// and 2 px of height.
QLabel* lettura(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(twipPx(765) + 10, twipPx(285) + 2);
    return l;
}

} // namespace

frmPonti::frmPonti(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Ponti termici"));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(twipPx(480), twipPx(480), twipPx(480), twipPx(480));
    lay->setSpacing(twipPx(1200));
    lay->addWidget(creaSito(), 0, Qt::AlignTop);
    lay->addWidget(creaPostoCasa(), 1); // the picture grows with the form

    applicaColori(this);
    QString errore, dettagli;
    // elencoProvince reports a failure through errore and dettagli rather than stopping
    // construction: the message is shown and the form is still built, with whatever the list
    // received.
    province->addItems(elencoProvince(cnDati, &errore, &dettagli));
    if (!errore.isEmpty()) avviso(this, errore, TipoAvviso::Errore, dettagli);
    // Filling the list leaves the first province selected; clearing it brings back the
    // placeholder. It is done before the connect below, so no province is loaded at this point.
    province->setCurrentIndex(-1);
    connect(province, &QComboBox::currentIndexChanged, this, [this] { cboProv_Click(); });
}

QWidget* frmPonti::creaSito() {
    auto* sito = new QWidget(this);
    auto* g = new QGridLayout(sito);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(twipPx(120));
    g->setVerticalSpacing(twipPx(300));

    province = new QComboBox(sito);
    province->setObjectName(QStringLiteral("cboProv"));
    province->setMinimumWidth(twipPx(2655));
    province->setMaxVisibleItems(20);
    province->setStyleSheet(
        QStringLiteral("combobox-popup: 0;")); // a scrolling list, not a screenful
    province->setPlaceholderText(QStringLiteral("Selezionare la provincia"));
    g->addWidget(province, 0, 0, 1, 3, Qt::AlignLeft);

    const QString didascalie[4] = {QStringLiteral("Temperatura media del mese più freddo"),
                                   QStringLiteral("Temperatura di progetto"),
                                   QStringLiteral("Gradi giorno"),
                                   QStringLiteral("Zona climatica")};
    const QString unita[4] = {QStringLiteral("°C"), QStringLiteral("°C"), QString(), QString()};
    for (int i = 0; i < 4; ++i) {
        auto* d = new QLabel(didascalie[i], sito);
        d->setWordWrap(true);
        d->setFixedWidth(twipPx(1560) + 20);
        g->addWidget(d, i + 1, 0);
        letture[i] = lettura(sito);
        g->addWidget(letture[i], i + 1, 1);
        if (!unita[i].isEmpty()) g->addWidget(new QLabel(unita[i], sito), i + 1, 2);
    }

    auto* titolo = new QLabel(QStringLiteral("Trasmittanze limite secondo DLgs. 311/06"), sito);
    g->addWidget(titolo, 5, 0, 1, 3);
    limiti = new GrigliaFlex(righeUlim, colonneUlim, 1, 1, sito);
    const int larghezze[colonneUlim] = {1455, 1200, 1200}; // twips, 3855 in all
    for (int c = 0; c < colonneUlim; ++c) {
        limiti->setColWidth(c, larghezze[c]);
        limiti->setColAlignment(c, Qt::AlignCenter);
    }
    // Integer division: each of the 4 rows gets 2055 / 4 = 513 twips.
    for (int r = 0; r < righeUlim; ++r)
        limiti->setRowHeight(r, 2055 / righeUlim);
    const QString intestazioni[] = {QStringLiteral("dal 2008"), QStringLiteral("dal 2010"),
                                    QStringLiteral("Pareti"), QStringLiteral("Coperture"),
                                    QStringLiteral("Pavimenti")};
    limiti->setTextMatrix(0, 1, intestazioni[0]);
    limiti->setTextMatrix(0, 2, intestazioni[1]);
    // Rows 1 to 3 take intestazioni[2..4]: Pareti, Coperture, Pavimenti. The first two entries
    // head columns 1 and 2.
    for (int r = 1; r < righeUlim; ++r)
        limiti->setTextMatrix(r, 0, intestazioni[r + 1]);
    limiti->fitToContents();
    g->addWidget(limiti, 6, 0, 1, 3, Qt::AlignLeft);
    g->setVerticalSpacing(twipPx(240));
    return sito;
}

QWidget* frmPonti::creaPostoCasa() {
    auto* posto = new QWidget(this);
    auto* v = new QVBoxLayout(posto);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(twipPx(120));
    auto* titolo = new QLabel(QStringLiteral("Selezionare sulla figura il tipo di ponte"), posto);
    QFont f = titolo->font();
    f.setBold(true);
    titolo->setFont(f);
    v->addWidget(titolo);
    postoCasa = new QVBoxLayout;
    v->addLayout(postoCasa, 1);
    // The picture is 7560 × 4140 twips; keep its room even while it is missing.
    posto->setMinimumSize(twipPx(7560), twipPx(4140) + titolo->sizeHint().height());
    return posto;
}

void frmPonti::impostaCasa(QWidget* casa) {
    // deleteLater destroys the old picture once control returns to the event loop, and destroying
    // it also takes it out of the layout. Passing nullptr therefore just empties the slot.
    if (immagineCasa) immagineCasa->deleteLater();
    immagineCasa = casa;
    if (!casa) return;
    // A picture that can grow takes the whole room; a fixed one keeps its corner.
    const bool cresce = casa->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    postoCasa->addWidget(casa, 1, cresce ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignTop);
    casa->show();
}

void frmPonti::cboProv_Click() {
    const int indice = province->currentIndex();
    // Nothing is loaded while no province is selected or before the climate object exists.
    if (indice < 0 || !clima) return;
    QString messaggio, dettagli;
    if (caricaProvincia(cnDati, province->currentText(), *clima, &messaggio, &dettagli) !=
        EsitoProvincia::Caricata) {
        avviso(this, messaggio, TipoAvviso::Attenzione, dettagli);
        // The list goes back to the province whose climate is in force.
        const QSignalBlocker blocco(province);
        province->setCurrentIndex(indiceCaricato);
        return;
    }
    indiceCaricato = indice;
    mostraClima();
}

void frmPonti::mostraClima() {
    letture[0]->setText(testoNumero(clima->Tmin));
    letture[1]->setText(testoNumero(clima->Tprog));
    letture[2]->setText(QString::number(clima->GG()));
    letture[3]->setText(clima->zona());
    // Table cell (r, c) shows Ulim(r - 1, c - 1): the element is the row minus the heading, the
    // period is the column minus the caption column.
    for (int r = 1; r < righeUlim; ++r)
        for (int c = 1; c < colonneUlim; ++c)
            limiti->setTextMatrix(r, c, testoNumero(clima->Ulim(r - 1, c - 1)));
}
