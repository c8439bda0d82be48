/*
 * A material browser shown in the input forms. The user picks a category from a combo box;
 * caricaLista queries the materials table and fills the grid, keeping each row's key in chiavi. A
 * data-row click looks that material up again by key in scegli. A header click re-sorts the list
 * instead. Each layer button registered with collegaStrato copies the chosen material into that
 * layer's boxes, then calls leggiDati and emits materialeInserito.
 */
#include "app/sfogliamateriali.h"

#include "app/avvisi.h"
#include "app/griglia.h"
#include "core/database.h"
#include "core/modveltrane.h"
#include "core/twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// Entries of the category list; position = index into codiciCat.
const std::array<const char*, 12> vociCategorie{"CLS - Calcestruzzi",
                                                "IMP - Impermeabilizzanti",
                                                "INA - Intercapedini d'aria",
                                                "INT - Intonaci",
                                                "ISO - Isolanti",
                                                "LEG - Legni",
                                                "MET - Metalli",
                                                "MUR - Laterizi (UNI 10355)",
                                                "PLA - Plastiche",
                                                "ROC - Rocce",
                                                "SOL - Solai (UNI 10355)",
                                                "VAR - Materiali utente"};

// Generic materials listed ahead of a category's own: they sort first by code.
QStringList codiciElencati(const QString& codCat) {
    // For example, CLS lists the codes CLG and CLS together, and ISO lists ISG and ISO. Every
    // other category lists only itself.
    if (codCat == QLatin1String("CLS")) return {"CLG", "CLS"};
    if (codCat == QLatin1String("ISO")) return {"ISG", "ISO"};
    return {codCat};
}

// The catalogue cannot be read: the file and the driver's words.
void avvisoDatabase(QWidget* parent, const QSqlDatabase& db, const QSqlError& e) {
    modVeltrane::avviso(parent,
                        QStringLiteral("Impossibile leggere il catalogo dei materiali. ") +
                            modVeltrane::erroreLettura(db, e),
                        modVeltrane::TipoAvviso::Attenzione, e.text());
}

// Column widths are in twips. twipPx converts their sum into the grid's minimum width.
constexpr int larghezzaInd = 500;     // twips
constexpr int larghezzaNome = 7000;   // twips
constexpr int larghezzaValore = 2200; // twips

// Numbers as plain text in the user's format; no thousands separator, which
// the readers of the boxes would stop at.
QLocale formatoNumeri() {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc;
}

} // namespace

SfogliaMateriali::SfogliaMateriali(QWidget* parent)
    : QWidget(parent), cboCat_(new QComboBox(this)), grdMat_(new GrigliaFlex(1, 3, 1, 1, this)) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("Tipo di materiale"), this));
    for (const char* voce : vociCategorie)
        cboCat_->addItem(QString::fromUtf8(voce));
    // No category is selected at first, so the grid stays empty until the user chooses one or
    // selezionaCategoria is called.
    cboCat_->setCurrentIndex(-1);
    cboCat_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lay->addWidget(cboCat_, 0, Qt::AlignLeft);
    lay->addWidget(grdMat_, 1);

    grdMat_->setColWidth(0, larghezzaInd);
    grdMat_->setColWidth(1, larghezzaNome);
    grdMat_->setColWidth(2, larghezzaValore);
    grdMat_->setTextMatrix(0, 1, QStringLiteral("Materiale"));
    constexpr int spazioBarra = 24; // px, the vertical scroll bar and the frame
    grdMat_->setMinimumWidth(twipPx(larghezzaInd + larghezzaNome + larghezzaValore) + spazioBarra);
    grdMat_->stretchColumn(1); // the names take the width the grid has to spare
    grdMat_->setNavigabile(true);
    grdMat_->table()->setAccessibleName(QStringLiteral("Materiali"));

    connect(cboCat_, &QComboBox::activated, this, [this] { cboCat_Click(); });
    connect(grdMat_, &GrigliaFlex::clicked, this, [this] { grdMat_Click(); });
}

QSqlDatabase SfogliaMateriali::db() const {
    // Uses the browser's own connection when one is set, otherwise the program's data connection.
    return database.isValid() ? database : modVeltrane::cnDati;
}

void SfogliaMateriali::collegaStrato(int i, QAbstractButton* cmdMat,
                                     const StratoMateriale& strato) {
    // Layers are keyed by i. Registering the same i again replaces the layer's boxes and adds one
    // more click connection.
    strati[i] = strato;
    if (cmdMat) connect(cmdMat, &QAbstractButton::clicked, this, [this, i] { cmdMat_Click(i); });
}

void SfogliaMateriali::selezionaCategoria(int posizione) {
    cboCat_->setCurrentIndex(posizione);
    cboCat_Click();
}

bool SfogliaMateriali::mostraResistenza() const {
    // These three categories show a thermal resistance instead of a conductivity.
    return codCat_ == QLatin1String("SOL") || codCat_ == QLatin1String("MUR") ||
           codCat_ == QLatin1String("INA");
}

void SfogliaMateriali::cboCat_Click() {
    const int pos = cboCat_->currentIndex();
    if (pos < 0) return;
    ordine_ = 0;
    indScelto_ = 0;
    // The combo's position is the index into codiciCat, since both lists have 12 entries in the
    // same order.
    codCat_ = modVeltrane::codiciCat[static_cast<std::size_t>(pos)];
    caricaLista();
}

void SfogliaMateriali::caricaLista() {
    const bool resistenza = mostraResistenza();
    grdMat_->setTextMatrix(0, 2,
                           resistenza ? QStringLiteral("Resistenza [m²K/W]")
                                      : QStringLiteral("Conduttività [W/m K]"));
    // Sort columns come from this fixed list, never from text; ind breaks ties.
    const char* per = ordine_ == 1 ? "nome" : ordine_ == 2 ? (resistenza ? "r" : "lambda") : "ind";
    const QStringList codici = codiciElencati(codCat_);
    // One placeholder per code. For example, CLS gives "IN (?,?)", bound to CLG and CLS.
    QStringList segnaposto(codici.size(), QStringLiteral("?"));
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A failed prepare keeps its own error; exec would only add "parameter count mismatch".
    const bool pronta = q.prepare(
        QStringLiteral("SELECT cat, ind, nome, lambda, r FROM materiali WHERE cat IN (%1) "
                       "ORDER BY cat, %2, ind")
            .arg(segnaposto.join(u','), QLatin1String(per)));
    for (const QString& c : codici)
        q.addBindValue(c);

    chiavi.clear();
    QList<QStringList> righe;
    // On a failed query the user is warned and the grid is left with only its header, because
    // chiavi and righe stay empty.
    if (!pronta || !q.exec()) {
        avvisoDatabase(this, db(), q.lastError());
    } else {
        const QLocale loc = formatoNumeri();
        while (q.next()) {
            // chiavi[k] belongs to grid row k+1. scegli relies on this pairing.
            chiavi.push_back({q.value(0).toString(), q.value(1).toInt()});
            const QVariant valore = q.value(resistenza ? 4 : 3);
            righe << QStringList{q.value(1).toString(), q.value(2).toString(),
                                 valore.isNull() ? QString() : loc.toString(valore.toDouble())};
        }
    }
    // One extra row for the header.
    grdMat_->setRows(static_cast<int>(righe.size()) + 1);
    for (int k = 0; k < righe.size(); ++k)
        for (int c = 0; c < 3; ++c)
            grdMat_->setTextMatrix(k + 1, c, righe[k][c]);
    coloraRighe(0);
}

void SfogliaMateriali::grdMat_Click() {
    const int d = grdMat_->row();
    if (d == 0) return; // no data rows
    // A click inside a data row selects that row, and the material is chosen. If the lookup fails,
    // nothing stays chosen.
    if (grdMat_->rowSel() == d) {
        if (!scegli(d)) indScelto_ = 0;
    } else {
        // A header click selects a whole column: sort by it (the corner sorts by ind).
        indScelto_ = 0;
        // For example, a header click on column 2 gives order 2 (value), column 1 gives name, and
        // column 0 falls back to ind.
        ordine_ = grdMat_->colSel() == grdMat_->col() ? grdMat_->col() : 0;
        caricaLista();
    }
    // Only a successfully chosen row is highlighted. Otherwise every row is drawn plain.
    coloraRighe(indScelto_ > 0 ? d : 0);
}

// Looks the row's material up by its own category and ind, whatever the list
// around it holds.
bool SfogliaMateriali::scegli(int riga) {
    // Rows outside chiavi, such as the header, choose nothing.
    if (riga < 1 || riga > static_cast<int>(chiavi.size())) return false;
    const Chiave& k = chiavi[static_cast<std::size_t>(riga - 1)];
    QSqlQuery q(db());
    q.setForwardOnly(true);
    const bool pronta = q.prepare(QStringLiteral(
        "SELECT nome, lambda, spessore, r FROM materiali WHERE cat = ? AND ind = ?"));
    q.addBindValue(k.cat);
    q.addBindValue(k.ind);
    if (!pronta || !q.exec()) {
        avvisoDatabase(this, db(), q.lastError());
        return false;
    }
    if (!q.next()) {
        modVeltrane::avviso(this, QStringLiteral("Materiale non trovato nel catalogo."));
        return false;
    }
    // The name, lambda, thickness and r must all be present before anything is loaded, so a
    // partial record never replaces the earlier choice.
    for (int c = 0; c < 4; ++c) {
        if (q.value(c).isNull()) {
            modVeltrane::avviso(this,
                                QStringLiteral("Dati del materiale incompleti nel catalogo."));
            return false;
        }
    }
    // A non-zero indScelto_ is what marks a material as chosen for cmdMat_Click.
    indScelto_ = k.ind;
    matScelto_.caricaDaCatalogo(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(),
                                q.value(3).toDouble());
    return true;
}

void SfogliaMateriali::coloraRighe(int evidenziata) {
    const QPalette pal = palette();
    // Only the name and value columns change colour. Column 0 keeps its own colours.
    for (int r = 1; r < grdMat_->rows(); ++r) {
        const bool scelta = r == evidenziata;
        for (int c = 1; c <= 2; ++c) {
            grdMat_->setCellBackColor(r, c,
                                      pal.color(scelta ? QPalette::Highlight : QPalette::Base));
            grdMat_->setCellForeColor(
                r, c, pal.color(scelta ? QPalette::HighlightedText : QPalette::Text));
        }
    }
}

void SfogliaMateriali::cmdMat_Click(int i) {
    // Nothing is copied until a material has been chosen.
    if (indScelto_ == 0) {
        modVeltrane::avviso(this, QStringLiteral("Selezionare il materiale"));
        return;
    }
    const auto it = strati.find(i);
    // A button index without a registered layer is ignored.
    if (it == strati.end()) return;
    const StratoMateriale& s = it->second;
    const QLocale loc = formatoNumeri();
    if (s.txtMat) s.txtMat->setText(matScelto_.descr);
    if (s.txtLambda) s.txtLambda->setText(loc.toString(matScelto_.lambda(), 'f', 4));
    // The thickness is written only for layers that take it from the catalogue and only when the
    // catalogue's value is positive. Otherwise the user's thickness is kept.
    if (s.txtSpess && s.spessoreDalCatalogo && matScelto_.spess() > 0)
        s.txtSpess->setText(loc.toString(matScelto_.spess()));
    // leggiDati runs after the boxes are filled, so it reads the new values before
    // materialeInserito is emitted.
    if (leggiDati) leggiDati();
    emit materialeInserito(i);
}
