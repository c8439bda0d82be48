// One verdict for one U value: in every variant, each section U and mean U is
// judged against one element of the zone's limit table wherever it appears.
// Read from the program in several zones, each place tells which elements
// could give what it shows: the input form's limit table and the colour of
// its U, the results form's colours of the mean U, the report's limit row and
// its verdicts. One element must explain them all.

#include "tests/catalogo_intero/registro.h"
#include "tests/catalogo_intero/relazioneaperta.h"
#include "tests/programma.h"
#include "tests/strada.h"

#include "app/frminput.h"
#include "app/frmrisultati.h"
#include "app/griglia.h"
#include "core/categorie.h"
#include "core/clsclima.h"
#include "core/esiti.h"
#include "core/modveltrane.h"
#include "core/numeri.h"
#include "report/frmhtmreport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>

using namespace modVeltrane;

namespace {

constexpr int nElementi = 3; // walls, roofs, floors
using Elementi = std::set<int>;

// A province of each zone but A, which the reference list has none of; in
// zones D-F the walls', roofs' and floors' limits all differ.
const char* const province[] = {"Palermo", "Caserta", "Genova", "Bologna", "Cuneo"};

// Half the last digit shown: a U this close to a limit may be coloured
// either way.
double tolleranza(int decimali) {
    return 0.5 * std::pow(10.0, -decimali);
}

// The elements whose limits give colore to a U shown with these decimals.
Elementi perColore(double U, int decimali, const QColor& colore) {
    const clsClima& c = *clima;
    Elementi e;
    for (int k = 0; k < nElementi; ++k)
        for (double u : {U - tolleranza(decimali), U, U + tolleranza(decimali)})
            if (esiti::coloreU(u, c.Ulim(k, 0), c.Ulim(k, 1)) == colore) e.insert(k);
    return e;
}

// The elements whose "dal 2008" limit gives this verdict to a U shown with three decimals.
Elementi perVerdetto(double U, bool verificato) {
    Elementi e;
    for (int k = 0; k < nElementi; ++k)
        for (double u : {U - tolleranza(3), U, U + tolleranza(3)})
            if ((u < clima->Ulim(k, 0)) == verificato) e.insert(k);
    return e;
}

// The elements whose limits read as shown.
Elementi perLimiti(const std::vector<double>& limiti, int decimali) {
    Elementi e;
    for (int k = 0; k < nElementi; ++k) {
        bool uguali = true;
        for (std::size_t p = 0; p < limiti.size(); ++p)
            uguali = uguali && std::fabs(clima->Ulim(k, int(p)) - limiti[p]) < tolleranza(decimali);
        if (uguali) e.insert(k);
    }
    return e;
}

// The elements both allow.
Elementi comuni(const Elementi& a, const Elementi& b) {
    Elementi c;
    for (int x : a)
        if (b.count(x)) c.insert(x);
    return c;
}

QString testo(const Elementi& e) {
    QStringList t;
    for (int k : e)
        t << QString::number(k);
    return u'{' + t.join(u',') + u'}';
}

} // namespace

class TestLimitiCatalogo : public QObject {
    Q_OBJECT
    Programma p;
    QTemporaryDir base; // the report windows' folders

    // What each place says, by the U value's element of the junction (the
    // roof junction's slab: 1, else 0) and the place.
    std::map<int, std::map<QString, Elementi>> detti;
    int categoriaLetta = 0;

    // A U value's element of the junction, by its caption: only the roof
    // junction names a second one, its slab.
    int parte(const QString& didascalia) const {
        return categoriaLetta == categoria::R &&
                       didascalia.contains(QStringLiteral("solaio"), Qt::CaseInsensitive)
                   ? 1
                   : 0;
    }
    void dice(int parte, const QString& luogo, const Elementi& e) {
        auto [i, nuovo] = detti[parte].try_emplace(luogo, e);
        if (!nuovo) i->second = comuni(i->second, e); // over the zones: what every zone allows
    }

    void leggiDati(FrmInput* dati) {
        // A table of one column shows the limits the form's U are judged against.
        const GrigliaFlex* g = dati->grdUlim;
        const bool unaColonna = g->cols() == 2;
        if (unaColonna)
            dice(
                0, QStringLiteral("tabella dei limiti"),
                perLimiti({leggiNumero(g->textMatrix(1, 1)), leggiNumero(g->textMatrix(2, 1))}, 4));
        auto* righe = static_cast<QGridLayout*>(dati->fraTrasmittanza->layout());
        for (QLabel* l : dati->lblU) {
            const double U = leggiNumero(l->text());
            if (!std::isfinite(U)) continue;
            int r = 0, c = 0, rs = 0, cs = 0;
            righe->getItemPosition(righe->indexOf(l), &r, &c, &rs, &cs);
            const QString didascalia =
                static_cast<QLabel*>(righe->itemAtPosition(r, 0)->widget())->text();
            dice(parte(didascalia), QStringLiteral("dati: ") + didascalia,
                 perColore(U, 4, strada::sfondo(l)));
        }
    }

    void leggiRisultati(FrmRisultati* ris) {
        const GrigliaFlex* g = ris->grdUm;
        if (!g || !g->isVisibleTo(ris)) return;
        for (int c = 1; c < g->cols(); ++c)
            for (int r = 1; r < g->rows(); ++r) {
                const double U = leggiNumero(g->textMatrix(r, c));
                if (!std::isfinite(U)) continue;
                const QString colonna = g->textMatrix(0, c);
                dice(parte(colonna),
                     QStringLiteral("media %1 %2").arg(g->textMatrix(r, 0), colonna),
                     perColore(U, 4, g->cellBackColor(r, c)));
            }
    }

    void leggiRelazione(const QString& html) {
        static const QRegularExpression riga(
            QStringLiteral("<strong>(Trasmittanza (limite|sezione corrente|media)[^<]*)</strong>"
                           "</td><td><div align='right'>([^<]*)</div>(.*)</tr>"));
        int righe = 0;
        for (auto m = riga.globalMatch(html); m.hasNext(); ++righe) {
            const QRegularExpressionMatch r = m.next();
            const QString etichetta = r.captured(1).trimmed();
            const double U = leggiNumero(r.captured(3));
            const QString coda = r.captured(4);
            if (!std::isfinite(U)) continue;
            if (r.captured(2) == QStringLiteral("limite"))
                dice(parte(etichetta), QStringLiteral("relazione: ") + etichetta,
                     perLimiti({U}, 3));
            else if (coda.contains(QStringLiteral("Limite")))
                dice(parte(etichetta), QStringLiteral("relazione: ") + etichetta,
                     perVerdetto(U, !coda.contains(QStringLiteral("non verificato"))));
        }
        QVERIFY(righe >= 3);
    }

private slots:
    void initTestCase() {
        QVERIFY2(p.avvia(), qPrintable(p.avvisi.join('\n')));
        frmHTMReport::cartellaBase = base.path();
    }
    void cleanupTestCase() { p.chiudi(); }
    void init() {
        p.avvisi.clear();
        detti.clear();
    }

    void oneElementJudgesEachU_data() { registro::righeVarianti(); }
    void oneElementJudgesEachU() {
        QFETCH(int, k);
        QFETCH(int, v);
        categoriaLetta = k;
        QComboBox* cbo = p.finestra()->formPonti()->cboProv();
        for (const char* provincia : province) {
            cbo->setCurrentIndex(cbo->findText(QString::fromLatin1(provincia)));
            QVERIFY(cbo->currentIndex() >= 0);
            p.scegli(k, v);
            FrmInput* dati = registro::formDati(k);
            QVERIFY(dati && dati->isVisible());
            leggiDati(dati);
            dati->cmdCalc->click();
            QVERIFY2(p.avvisi.isEmpty(), qPrintable(p.avvisi.join('\n')));
            FrmRisultati* ris = dati->risultati();
            QVERIFY(ris->isVisible());
            leggiRisultati(ris);
            leggiRelazione(relazioneAperta(p, ris));
        }
        for (const auto& [parte, luoghi] : detti) {
            Elementi tutti{0, 1, 2};
            QStringList detto;
            for (const auto& [luogo, e] : luoghi) {
                tutti = comuni(tutti, e);
                detto << luogo + QStringLiteral(": ") + testo(e);
            }
            QVERIFY2(!tutti.empty(), qPrintable(detto.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(TestLimitiCatalogo)
#include "test_limiti_catalogo.moc"
