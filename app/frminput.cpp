#include "app/frminput.h"

#include "app/avvisi.h"
#include "app/frmmainveltrane.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "app/sfogliamateriali.h"
#include "app/tema.h"
#include "core/clsclima.h"
#include "core/clsponte.h"
#include "core/controlli.h"
#include "core/disegnoponti.h"
#include "core/esiti.h"
#include "core/modveltrane.h"
#include "core/numeri.h"
#include "core/twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// How often a running solve lets the window breathe, ms.
constexpr int intervalloEventi = 30;
constexpr int latoFiguraMinimo =
    260; // px, the variant's picture: the limit table of two elements needs the room at 1280 px
constexpr int larghezzaNomeStretta = 150; // px, a name box beside the side column

QLabel* etichetta(const QString& testo, QWidget* parent) {
    return new QLabel(testo, parent);
}
} // namespace

FrmInput::FrmInput(const QString& caption, int nStrati, const QStringList& didascalieU,
                   QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(caption);
    picPonte = new QLabel(this);
    // Only its smallest side counts for the form's own minimum: a picture
    // grown on a large window never keeps the form from fitting a smaller one.
    picPonte->setMinimumSize(latoFiguraMinimo, latoFiguraMinimo);
    picPonte->setMaximumSize(latoFiguraMinimo, latoFiguraMinimo);
    picPonte->setScaledContents(true);
    sfoglia = new SfogliaMateriali(this);

    cmdCalc = new QPushButton(QStringLiteral("Calcola"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAvanti = new QPushButton(QStringLiteral("Avanti"), this);
    for (QPushButton* b : {cmdCalc, cmdAnnulla, cmdAvanti})
        b->setMinimumSize(110, 40);
    // "Calcola" keeps its place whether "Avanti" shows or not: a click meant
    // for one never lands on the other.
    QSizePolicy tieniPosto = cmdAvanti->sizePolicy();
    tieniPosto.setRetainSizeWhenHidden(true);
    cmdAvanti->setSizePolicy(tieniPosto);
    cmdAnnulla->hide();
    cmdAvanti->hide();
    connect(cmdCalc, &QPushButton::clicked, this, &FrmInput::cmdCalc_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FrmInput::cmdAnnulla_Click);
    connect(cmdAvanti, &QPushButton::clicked, this, &FrmInput::cmdAvanti_Click);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdCalc);
    pulsanti->addWidget(cmdAnnulla);
    pulsanti->addWidget(cmdAvanti);

    auto* destra = new QVBoxLayout;
    destra->addWidget(creaTemperature());
    destra->addWidget(creaTrasmittanza(didascalieU));
    destra->addStretch();
    destra->addLayout(pulsanti);
    colonnaDestra = destra;

    colonnaCentrale = new QVBoxLayout;
    colonnaCentrale->addWidget(sfoglia, 1);
    auto* alto = new QHBoxLayout;
    alto->addWidget(picPonte, 0, Qt::AlignTop);
    alto->addLayout(colonnaCentrale, 1);
    alto->addLayout(destra);

    // The layer frames share the form's width.
    auto* basso = new QHBoxLayout;
    for (int i = 0; i < nStrati; ++i)
        basso->addWidget(creaStrato(i), 1);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(alto, 1);
    tutto->addLayout(basso);
    rigaAlta = alto;
    rigaStrati = basso;

    for (int i = 0; i < nStrati; ++i)
        sfoglia->collegaStrato(i, strati[std::size_t(i)].cmdMat,
                               {strati[std::size_t(i)].txtMat, strati[std::size_t(i)].txtLambda,
                                strati[std::size_t(i)].txtSpess});
    sfoglia->setLeggiDati([this] { leggiDati(); });
    modVeltrane::applicaColori(this);
    sfoglia->selezionaCategoria(SfogliaMateriali::posizioneIsolanti);
}

QWidget* FrmInput::creaTemperature() {
    auto* fra = new QGroupBox(QStringLiteral("Temperature"), this);
    fra->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* g = new QGridLayout(fra);
    txtTe = new QLineEdit(QStringLiteral("-5"), fra);
    txtTi = new QLineEdit(QStringLiteral("20"), fra);
    int r = 0;
    for (auto [box, testo] :
         {std::pair{txtTe, "Temperatura esterna"}, std::pair{txtTi, "Temperatura interna"}}) {
        box->setFixedWidth(60);
        box->setAccessibleName(QString::fromUtf8(testo));
        modVeltrane::FiltroTasti::installa(box);
        g->addWidget(etichetta(QString::fromUtf8(testo), fra), r, 0);
        g->addWidget(box, r, 1);
        g->addWidget(etichetta(QStringLiteral("°C"), fra), r++, 2);
    }
    return fra;
}

QWidget* FrmInput::creaTrasmittanza(const QStringList& didascalieU) {
    auto* fra = new QGroupBox(didascalieU.size() > 1 ? QStringLiteral("Trasmittanze")
                                                     : QStringLiteral("Trasmittanza"),
                              this);
    fraTrasmittanza = fra;
    fra->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* g = new QGridLayout(fra);
    grdUlim = new GrigliaFlex(3, 2, 1, 1, fra);
    // Wide enough for the heading of any zone.
    const int colonna =
        grdUlim->fontMetrics().horizontalAdvance(QStringLiteral("U limite zona W")) + 24; // px
    grdUlim->setColWidth(0, 1050);
    grdUlim->setColWidth(1, std::max(1500, colonna * twipsPerPixel));
    grdUlim->setRowHeight(0, 500);
    grdUlim->setRowHeight(1, 330);
    grdUlim->setRowHeight(2, 330);
    grdUlim->setTextMatrix(1, 0, QStringLiteral("dal 2008"));
    grdUlim->setTextMatrix(2, 0, QStringLiteral("dal 2010"));
    grdUlim->fitToContents();
    g->addWidget(grdUlim, 0, 0, 1, 3, Qt::AlignLeft);
    int r = 1;
    for (const QString& d : didascalieU) {
        auto* lbl = new QLabel(fra);
        lbl->setFrameShape(QFrame::Box);
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lbl->setFixedSize(70, 20);
        lblU.push_back(lbl);
        g->addWidget(etichetta(d, fra), r, 0);
        g->addWidget(lbl, r, 1);
        g->addWidget(etichetta(QStringLiteral("W/m²K"), fra), r++, 2);
    }
    return fra;
}

void FrmInput::aggiungiRiquadro(QWidget* riquadro) {
    colonnaCentrale->addWidget(riquadro, 0, Qt::AlignLeft);
}

QWidget* FrmInput::creaStrato(int i) {
    Strato s;
    s.fraMat = new QGroupBox(this);
    auto* g = new QGridLayout(s.fraMat);
    // Frames of one row share their height: the boxes stay at the top of a shorter one.
    g->setAlignment(Qt::AlignTop);
    s.txtMat = new QLineEdit(s.fraMat);
    s.txtMat->setMinimumWidth(200); // five frames side by side in a window 1280 px wide
    s.cmdMat = new QPushButton(QStringLiteral("Inserisci materiale"), s.fraMat);
    g->addWidget(etichetta(QStringLiteral("Materiale"), s.fraMat), 0, 0, 1, 3);
    g->addWidget(s.txtMat, 1, 0, 1, 3);
    g->addWidget(s.cmdMat, 2, 0, 1, 3);
    strati.push_back(s);
    s.txtLambda = aggiungiCasella(i, QStringLiteral("λ"), QStringLiteral("W/m K"));
    s.txtSpess = aggiungiCasella(i, QStringLiteral("s"), QStringLiteral("m"));
    strati.back() = s;
    return s.fraMat;
}

QLineEdit* FrmInput::rigaCasella(QGroupBox* fra, QLabel* prima, Qt::Alignment allineamento,
                                 int larghezza, const QString& nome, const QString& unita) {
    auto* g = static_cast<QGridLayout*>(fra->layout());
    const int r = g->rowCount();
    auto* box = new QLineEdit(fra);
    box->setFixedWidth(larghezza);
    box->setAccessibleName(nome);
    modVeltrane::FiltroTasti::installa(box);
    connect(box, &QLineEdit::textChanged, this, [this] { leggiDati(); });
    QLabel* lblUnita = etichetta(unita, fra);
    g->addWidget(prima, r, 0, allineamento);
    g->addWidget(box, r, 1);
    g->addWidget(lblUnita, r, 2);
    etichetteCasella[box] = {prima, lblUnita};
    return box;
}

QLineEdit* FrmInput::aggiungiCasella(int strato, const QString& simbolo, const QString& unita,
                                     const QString& nome) {
    QGroupBox* fra = strati.at(std::size_t(strato)).fraMat;
    QLineEdit* box = rigaCasella(fra, etichetta(simbolo, fra), Qt::AlignRight, 80, nome, unita);
    mostraCasella(box, true); // also when the form is already on screen
    return box;
}

QLineEdit* FrmInput::aggiungiCasellaTrasmittanza(const QString& didascalia, const QString& unita) {
    // The caption on its own row, the box below it in the column of the U
    // values; lines broken by the caller (a wrapped label would let the frame
    // squeeze its rows).
    auto* g = static_cast<QGridLayout*>(fraTrasmittanza->layout());
    QLabel* lbl = etichetta(didascalia, fraTrasmittanza);
    g->addWidget(lbl, g->rowCount(), 0, 1, 3);
    QString nome = didascalia;
    nome.replace(u'\n', u' ');
    QLineEdit* box =
        rigaCasella(fraTrasmittanza, etichetta(QString(), fraTrasmittanza), {}, 70, nome, unita);
    etichetteCasella[box][0] = lbl; // shown and hidden with the box
    return box;
}

void FrmInput::aggiungiRigaTrasmittanza(QWidget* w) {
    auto* g = static_cast<QGridLayout*>(fraTrasmittanza->layout());
    w->setParent(fraTrasmittanza);
    g->addWidget(w, g->rowCount(), 0, 1, 3);
}

void FrmInput::cambiaSimbolo(QLineEdit* box, const QString& simbolo) {
    const auto it = etichetteCasella.find(box);
    if (it != etichetteCasella.end()) it->second[0]->setText(simbolo);
}

void FrmInput::mostraCasella(QLineEdit* box, bool visibile) {
    box->setVisible(visibile);
    const auto it = etichetteCasella.find(box);
    if (it != etichetteCasella.end())
        for (QLabel* l : it->second)
            l->setVisible(visibile);
}

void FrmInput::colonnaDestraAccantoStrati() {
    auto* tutto = static_cast<QBoxLayout*>(layout());
    for (QLayout* l : {static_cast<QLayout*>(rigaAlta), static_cast<QLayout*>(rigaStrati)}) {
        tutto->removeItem(l);
        l->setParent(nullptr);
    }
    rigaAlta->removeItem(colonnaDestra);
    colonnaDestra->setParent(nullptr);
    auto* sinistra = new QVBoxLayout;
    sinistra->setContentsMargins(0, 0, 0, 0);
    sinistra->addLayout(rigaAlta, 1);
    sinistra->addLayout(rigaStrati);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addLayout(sinistra, 1);
    riga->addLayout(colonnaDestra);
    tutto->addLayout(riga, 1);
    // The frames share a narrower width: their name boxes may be narrower too.
    for (const Strato& st : strati)
        st.txtMat->setMinimumWidth(larghezzaNomeStretta);
}

void FrmInput::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The picture grows into the width the material grid and the side column
    // leave, and into the height above the layer frames.
    const QMargins m = layout()->contentsMargins();
    const int libero = width() - m.left() - m.right() - 2 * layout()->spacing() -
                       sfoglia->minimumSizeHint().width() - colonnaDestra->sizeHint().width();
    int altezzaStrati = 0; // px, the row of layer frames
    for (const Strato& s : strati)
        altezzaStrati = std::max(altezzaStrati, s.fraMat->sizeHint().height());
    const int alto = height() - m.top() - m.bottom() - layout()->spacing() - altezzaStrati;
    const int lato =
        std::clamp(std::min(libero, alto), latoFiguraMinimo, disegnoPonti::latoImmagine);
    picPonte->setMaximumSize(lato, lato);
}

void FrmInput::showEvent(QShowEvent* e) {
    aggiornaLimiti();
    // Every input, also a category's own, reports its edits; the climate may
    // have changed while the form was hidden.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::textChanged, this, &FrmInput::verificaAvanti,
                Qt::UniqueConnection);
        if (box->property(modVeltrane::FiltroTasti::proprietaNumero).toBool())
            connect(box, &QLineEdit::returnPressed, this, &FrmInput::invioInCasella,
                    Qt::UniqueConnection);
    }
    for (QComboBox* cbo : findChildren<QComboBox*>())
        connect(cbo, &QComboBox::currentIndexChanged, this, &FrmInput::verificaAvanti,
                Qt::UniqueConnection);
    verificaAvanti();
    QWidget::showEvent(e);
}

namespace {
// A box as the calculation takes it: a number box by the value "Calcola"
// reads ("0.2" typed back over "0,2" is no change), any other text (a name,
// a blank box, one that is not a number) as it stands.
QString valoreIngresso(const QLineEdit* box) {
    const QString t = box->text();
    if (box->property(modVeltrane::FiltroTasti::proprietaNumero).toBool() &&
        !t.trimmed().isEmpty() && modVeltrane::numeroCompleto(t))
        return u'n' + QString::number(modVeltrane::leggiNumero(t) + 0.0, 'g', 17); // -0 reads as 0
    return u't' + t;
}
} // namespace

QString FrmInput::improntaIngressi() const {
    // Every box and list of the form that reaches the model (not the material
    // browser's), shown or not, and the site's climate.
    QStringList parti;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (sfoglia->isAncestorOf(w)) continue;
        if (auto* box = qobject_cast<QLineEdit*>(w))
            parti << valoreIngresso(box);
        else if (auto* cbo = qobject_cast<QComboBox*>(w))
            parti << cbo->currentText();
    }
    if (const clsClima* c = modVeltrane::clima.get())
        parti << QString::number(c->Tmin, 'g', 17) << QString::number(c->Tprog, 'g', 17)
              << QString::number(c->GG());
    return parti.join(QChar(0x1f));
}

void FrmInput::invioInCasella() {
    // "Calcola" is the form's default button; a read-only box of a running
    // calculation still reports Return.
    if (!calcoloAttivo() && cmdCalc->isVisibleTo(this) && cmdCalc->isEnabled()) cmdCalc->click();
}

void FrmInput::verificaAvanti() {
    if (calcoloAttivo()) return;
    cmdAvanti->setVisible(improntaCalcolo && *improntaCalcolo == improntaIngressi());
}

void FrmInput::limitiPerElementi(const QStringList& elementi) {
    righeLimiti = elementi;
    grdUlim->setRows(1 + int(elementi.size()));
    grdUlim->setCols(3);
    // The zone's heading stands over the elements' captions.
    const QFontMetrics fm = grdUlim->fontMetrics();
    int colonna0 = fm.horizontalAdvance(QStringLiteral("U limite zona W"));
    for (const QString& e : elementi)
        colonna0 = std::max(colonna0, fm.horizontalAdvance(e));
    grdUlim->setColWidth(0, (colonna0 + 24) * twipsPerPixel);
    const int periodo = (fm.horizontalAdvance(QStringLiteral("dal 2008")) + 24) * twipsPerPixel;
    for (int c = 1; c <= 2; ++c)
        grdUlim->setColWidth(c, std::max(750, periodo));
    for (int r = 1; r <= int(elementi.size()); ++r) {
        grdUlim->setRowHeight(r, 330);
        grdUlim->setTextMatrix(r, 0, elementi[r - 1]);
    }
    grdUlim->setTextMatrix(0, 1, QStringLiteral("dal 2008"));
    grdUlim->setTextMatrix(0, 2, QStringLiteral("dal 2010"));
    grdUlim->fitToContents();
    aggiornaLimiti();
}

int FrmInput::elementoLimiti() const {
    const std::shared_ptr<clsPonte> m = modello();
    return m ? m->elementoLimiti() : 0;
}

void FrmInput::aggiornaLimiti() {
    if (!modVeltrane::clima) return;
    const clsClima& c = *modVeltrane::clima;
    const QString titolo = QStringLiteral("U limite zona ") + c.zona();
    if (righeLimiti.isEmpty()) {
        grdUlim->setTextMatrix(0, 1, titolo);
        for (int periodo = 0; periodo < 2; ++periodo)
            grdUlim->setTextMatrix(periodo + 1, 1,
                                   modVeltrane::testoNumero(c.Ulim(elementoLimiti(), periodo)));
        return;
    }
    grdUlim->setTextMatrix(0, 0, titolo);
    for (int e = 0; e < int(righeLimiti.size()); ++e)
        for (int periodo = 0; periodo < 2; ++periodo)
            grdUlim->setTextMatrix(e + 1, periodo + 1,
                                   modVeltrane::testoNumero(c.Ulim(e, periodo)));
}

void FrmInput::mostraU(int k, double U, int elemento) {
    QLabel* lbl = lblU.at(std::size_t(k));
    // A layer box "Calcola" refuses gives the U of no wall it would compute
    // (read leniently, of a wall without that layer).
    if (!stratiAccettati()) U = std::numeric_limits<double>::quiet_NaN();
    lbl->setText(esiti::formatoNumero(U, 4));
    const QColor colore = modVeltrane::clima && std::isfinite(U)
                              ? esiti::coloreU(U, modVeltrane::clima->Ulim(elemento, 0),
                                               modVeltrane::clima->Ulim(elemento, 1))
                              : QColor(Qt::white); // no value, no verdict
    lbl->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(colore.name()));
}

void FrmInput::preparaNuovo(int categoria, int variante,
                            const std::vector<Predefinito>& predefiniti, std::size_t primo) {
    improntaCalcolo.reset();
    cmdAvanti->hide();
    primo = std::min(primo, strati.size());
    for (std::size_t i = primo; i < strati.size(); ++i)
        strati[i].txtMat->clear();
    picPonte->setPixmap(QPixmap::fromImage(disegnoPonti::imlPonti(categoria).immagine(variante)));
    aggiornaLimiti(); // a variant may be judged against another element's limits
    scriviPredefiniti(predefiniti, primo);
    if (modVeltrane::clima) scriviNumero(txtTe, modVeltrane::clima->Tmin);
}

void FrmInput::scriviPredefiniti(const std::vector<Predefinito>& predefiniti, std::size_t primo) {
    primo = std::min(primo, strati.size());
    std::vector<std::pair<int, QString>> cornici;
    for (std::size_t i = 0; i < primo; ++i)
        cornici.emplace_back(int(i), strati[i].fraMat->title());
    std::vector<std::pair<std::size_t, const Predefinito*>> valori;
    std::size_t indice = primo;
    for (const Predefinito& p : predefiniti) {
        indice = p.indice >= 0 ? std::size_t(p.indice) : indice;
        if (indice < strati.size()) {
            cornici.emplace_back(int(indice), p.didascalia);
            valori.emplace_back(indice, &p);
        }
        ++indice;
    }
    mostraStrati(cornici);
    for (const auto& [i, p] : valori) {
        scriviNumero(strati[i].txtLambda, p->lambda);
        scriviNumero(strati[i].txtSpess, p->spess);
    }
}

void FrmInput::mostraStrati(const QStringList& didascalie) {
    std::vector<std::pair<int, QString>> cornici;
    for (int i = 0; i < didascalie.size(); ++i)
        cornici.emplace_back(i, didascalie[i]);
    mostraStrati(cornici);
}

void FrmInput::mostraStrati(const std::vector<std::pair<int, QString>>& cornici) {
    for (std::size_t i = 0; i < strati.size(); ++i) {
        const auto it = std::find_if(cornici.begin(), cornici.end(),
                                     [i](const auto& c) { return c.first == int(i); });
        strati[i].fraMat->setVisible(it != cornici.end());
        if (it != cornici.end()) strati[i].fraMat->setTitle(it->second);
    }
}

void FrmInput::scriviNumero(QLineEdit* box, double valore) {
    box->setText(modVeltrane::testoNumero(valore));
}

double FrmInput::leggi(const QLineEdit* box) {
    return modVeltrane::leggiNumero(box->text());
}

QString FrmInput::nomeCasella(const QLineEdit* box) const {
    for (const Strato& s : strati) {
        if (box == s.txtLambda)
            return s.fraMat->title().trimmed() + QStringLiteral(", conduttività");
        if (box == s.txtSpess) return s.fraMat->title().trimmed() + QStringLiteral(", spessore");
    }
    return box->accessibleName().isEmpty() ? box->toolTip() : box->accessibleName();
}

QLineEdit* FrmInput::casellaNonNumero(const QWidget* dove) const {
    for (QLineEdit* box : dove->findChildren<QLineEdit*>())
        if (box->property(modVeltrane::FiltroTasti::proprietaNumero).toBool() &&
            box->isVisibleTo(this) && !modVeltrane::numeroCompleto(box->text()))
            return box;
    return nullptr;
}

bool FrmInput::stratiAccettati() const {
    QWidget* focus = nullptr; // no message, no focus: only whether "Calcola" would go on
    return verificaStrati(&focus).isEmpty();
}

QString FrmInput::verificaNumeri(const QWidget* dove, QWidget** focus) const {
    // Every numeric box in view must hold a number: a typo read as 0 would
    // silently take a layer away.
    QLineEdit* box = casellaNonNumero(dove);
    if (!box) return {};
    *focus = box;
    return controlli::numero(box->text(), nomeCasella(box));
}

QString FrmInput::verificaStrato(const Strato& s, QWidget** focus) const {
    return verificaStrato(s, s.txtSpess, focus);
}

QString FrmInput::verificaStrato(const Strato& s, QLineEdit* box, QWidget** focus) const {
    const QString nome = s.fraMat->title().trimmed();
    const double spess = leggi(box);
    QString rifiuto = controlli::spessore(spess, nome);
    if (!rifiuto.isEmpty()) {
        *focus = box;
        return rifiuto;
    }
    if (spess > 0) {
        rifiuto = controlli::conduttivita(leggi(s.txtLambda), nome);
        if (!rifiuto.isEmpty()) *focus = s.txtLambda;
    }
    return rifiuto;
}

QString FrmInput::verificaTotale(const std::vector<int>& indici, const QString& elemento,
                                 QWidget** focus) const {
    double totale = 0; // m
    for (int i : indici)
        totale += std::max(0.0, leggi(strati.at(std::size_t(i)).txtSpess));
    const QString rifiuto = controlli::spessoreTotale(totale, elemento);
    if (!rifiuto.isEmpty() && !indici.empty())
        *focus = strati.at(std::size_t(indici.front())).txtSpess;
    return rifiuto;
}

QString FrmInput::verificaDati(QWidget** focus) const {
    QString rifiuto = verificaNumeri(this, focus);
    if (!rifiuto.isEmpty()) return rifiuto;
    const double Ti = leggi(txtTi), Te = leggi(txtTe);
    for (auto [box, T, nome] : {std::tuple{txtTe, Te, "temperatura esterna"},
                                std::tuple{txtTi, Ti, "temperatura interna"}}) {
        if (box->text().trimmed().isEmpty())
            rifiuto = QStringLiteral("Inserire la %1.").arg(QString::fromUtf8(nome));
        else
            rifiuto = controlli::temperatura(T, QString::fromUtf8(nome));
        if (!rifiuto.isEmpty()) {
            *focus = box;
            return rifiuto;
        }
    }
    rifiuto = controlli::differenzaTemperature(Ti, Te);
    if (!rifiuto.isEmpty()) {
        *focus = txtTi;
        return rifiuto;
    }
    return verificaStrati(focus);
}

QString FrmInput::verificaStrati(QWidget** focus) const {
    for (const Strato& s : strati) {
        const QString rifiuto = verificaNumeri(s.fraMat, focus);
        if (!rifiuto.isEmpty()) return rifiuto;
    }
    QString rifiuto;
    std::vector<int> mostrati;
    for (std::size_t i = 0; i < strati.size(); ++i) {
        if (strati[i].fraMat->isHidden() || strati[i].txtSpess->isHidden()) continue;
        rifiuto = verificaStrato(strati[i], focus);
        if (!rifiuto.isEmpty()) return rifiuto;
        mostrati.push_back(int(i));
    }
    if (mostrati.empty()) return {};
    return verificaTotale(mostrati, QStringLiteral("della struttura"), focus);
}

void FrmInput::cmdCalc_Click() {
    if (calcoloAttivo() || modVeltrane::calcoloInCorso) return;
    const std::shared_ptr<clsPonte> m = modello();
    if (!m) return;
    QWidget* focus = nullptr;
    const QString rifiuto = verificaDati(&focus);
    if (!rifiuto.isEmpty()) {
        modVeltrane::avviso(this, rifiuto, modVeltrane::TipoAvviso::Attenzione);
        if (focus) focus->setFocus();
        return;
    }
    emit calcoloAvviato();
    improntaCalcolo
        .reset(); // until it completes, the previous results are not this form's any more
    m->elFin.setTe(leggi(txtTe));
    m->elFin.setTi(leggi(txtTi));
    leggiDati();
    m->consegnaU();
    m->elFin.annulla = 0;
    cmdCalc->hide();
    cmdAnnulla->show();
    cmdAnnulla->setFocus(); // Return or Space cancels
    cmdAvanti->hide();
    bloccaModifiche(true);
    improntaInCorso = improntaIngressi(); // as the model has read them
    fineCalcolo(eseguiCalcolo(*m));
}

void FrmInput::bloccaModifiche(bool blocca) {
    // What the user could change while the solve yields: every box, button
    // and list of the form but "Annulla". What each widget held of its own is
    // put back: a widget disabled only with its parent (a combo box's popup
    // list, a table's header) must not stay disabled once the parent is not.
    if (blocca) {
        statiBloccati.clear();
        for (QWidget* w : findChildren<QWidget*>()) {
            if (w == cmdAnnulla) continue;
            if (auto* box = qobject_cast<QLineEdit*>(w)) {
                statiBloccati.push_back({box, box->isReadOnly()});
                box->setReadOnly(true);
            } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractItemView*>(w)) {
                statiBloccati.push_back({w, w->testAttribute(Qt::WA_ForceDisabled)});
                w->setEnabled(false);
            }
        }
        return;
    }
    for (const auto& [w, stato] : statiBloccati) {
        if (!w) continue;
        if (auto* box = qobject_cast<QLineEdit*>(w.data()))
            box->setReadOnly(stato);
        else
            w->setEnabled(!stato); // stato: disabled of its own
    }
    statiBloccati.clear();
}

EsitoCalcolo FrmInput::eseguiCalcolo(clsPonte& m) {
    // The model stays alive, whatever replaces the category's global meanwhile.
    modelloInCalcolo = modello();
    modVeltrane::calcoloInCorso = true;
    QElapsedTimer orologio;
    orologio.start();
    int ultimo = -1;
    m.elFin.avanzamento = [this, &ultimo](float p) {
        if (int(p) != ultimo) emit avanzamento(ultimo = int(p));
    };
    m.elFin.cedi = [&orologio] {
        if (orologio.elapsed() >= intervalloEventi) {
            QCoreApplication::processEvents();
            orologio.restart();
        }
    };
    EsitoCalcolo esito = EsitoCalcolo::annullato;
    try {
        esito = m.calcTemp();
    } catch (const ErroreDimensioni& e) {
        modVeltrane::avviso(this, QString::fromUtf8(ErroreDimensioni::messaggio(e.motivo())),
                            modVeltrane::TipoAvviso::Errore);
        m.elFin.annulla = 1;
    } catch (const std::exception&) {
        // Memory or any other failure inside the calculation: end it as a
        // failed solve, never with the program.
        esito = EsitoCalcolo::nonRisolvibile;
        m.elFin.annulla = 1;
    }
    m.elFin.avanzamento = nullptr;
    m.elFin.cedi = nullptr;
    modVeltrane::calcoloInCorso = false;
    return esito;
}

void FrmInput::fineCalcolo(EsitoCalcolo esito) {
    bloccaModifiche(false);
    cmdCalc->show();
    if (focusWidget() == cmdAnnulla) cmdCalc->setFocus();
    cmdAnnulla->hide();
    if (esito == EsitoCalcolo::completato) emit avanzamento(100); // the solver stops just under 100
    emit calcoloTerminato();
    const std::shared_ptr<clsPonte> m = std::move(modelloInCalcolo);
    if (esito == EsitoCalcolo::completato && !m->elFin.calcolato())
        esito = EsitoCalcolo::geometriaNonValida; // a model that did not fill its engine
    if (esito != EsitoCalcolo::completato) {
        // "Avanti" stays hidden: the engine holds no results to show.
        if (esito != EsitoCalcolo::annullato)
            modVeltrane::avviso(this, QString::fromUtf8(messaggioEsito(esito)),
                                modVeltrane::TipoAvviso::Errore);
        return;
    }
    nascondi();
    FrmRisultati* r = risultati();
    emit mostraForm(r);
    // The results form keeps its own copy: edits after "Modifica dati" reach
    // the model of the next calculation, never the one shown.
    r->aggiorna(m->copia());
    improntaCalcolo = improntaInCorso;
    verificaAvanti();
}

void FrmInput::cmdAnnulla_Click() {
    if (modelloInCalcolo) modelloInCalcolo->elFin.annulla = 1;
}

void FrmInput::nascondi() {
    hide();
    emit nascosto(this);
}

void FrmInput::cmdAvanti_Click() {
    nascondi();
    emit mostraForm(risultati());
}

void collegaForms(int categoria, FrmInput* dati, const std::vector<FrmRisultati*>& risultati) {
    frmMainVeltrane* w = frmMainVeltrane::istanza();
    if (!w) return;
    for (FrmRisultati* r : risultati)
        w->aggiungiForm(r);
    w->aggiungiForm(dati);
    w->registraFormInput(categoria, dati);
    const auto mostra = [w](QWidget* f) { w->mostraForm(f); };
    const auto nascondi = [w](QWidget* f) { w->nascondiForm(f); };
    QObject::connect(dati, &FrmInput::mostraForm, w, mostra);
    QObject::connect(dati, &FrmInput::nascosto, w, nascondi);
    for (FrmRisultati* r : risultati) {
        QObject::connect(r, &FrmRisultati::mostraForm, w, mostra);
        QObject::connect(r, &FrmRisultati::nascosto, w, nascondi);
    }
    QObject::connect(dati, &FrmInput::calcoloAvviato, w, &frmMainVeltrane::iniziaCalcolo);
    QObject::connect(dati, &FrmInput::avanzamento, w, &frmMainVeltrane::impostaProgresso);
    QObject::connect(dati, &FrmInput::calcoloTerminato, w, &frmMainVeltrane::fineCalcolo);
}
