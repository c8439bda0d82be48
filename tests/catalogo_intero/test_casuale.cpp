// Random input over the whole catalogue, through the real input forms: every
// box in view gets a random value (thicknesses from nothing to beyond any
// wall, conductivities from insulation to steel, the room colder or warmer
// than outside), then "Calcola". Each run ends either refused, with a
// message, before anything is computed, or completed with finite results
// that balance and stay within the temperatures of the airs. The seed makes a
// failure reproducible; VELTRANE_CASUALI_PONTI sets the runs per category.

#include "tests/strada.h"

#include "app/ingressi.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/numeri.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <random>

using namespace modVeltrane;

namespace {

// The nodes of a bilinear grid may lie beyond the airs where long, thin cells
// or cells of very different conductivity meet (the elements are not
// monotone there; Psi, an integral, is not affected): this much of the
// temperature range at most, with the inputs drawn here.
constexpr double oltreAria = 0.3;

long runsPerCategoria() {
    const char* v = std::getenv("VELTRANE_CASUALI_PONTI");
    const long n = v ? std::atol(v) : 0;
    return n > 0 ? n : 60;
}

class Caso {
public:
    explicit Caso(std::uint64_t seme) : g(seme) {}

    // A thickness, m: often none, sometimes tiny or beyond any wall.
    QString spessore() {
        switch (scelta(10)) {
        case 0:
            return QStringLiteral("0");
        case 1:
            return QString();
        case 2:
            return numero(std::uniform_real_distribution<double>(1e-6, 1e-3)(g));
        case 3:
            return numero(std::uniform_real_distribution<double>(1, 12)(g));
        default:
            return numero(std::uniform_real_distribution<double>(0.001, 0.5)(g));
        }
    }
    // A conductivity, W/mK: insulation, masonry, concrete, steel, or nonsense.
    QString conduttivita() {
        switch (scelta(10)) {
        case 0:
            return QStringLiteral("0");
        case 1:
            return numero(std::uniform_real_distribution<double>(40, 60)(g));
        case 2:
            return numero(-std::uniform_real_distribution<double>(0, 1)(g));
        case 3:
            return numero(std::uniform_real_distribution<double>(0.01, 0.05)(g));
        default:
            return numero(std::uniform_real_distribution<double>(0.05, 2.5)(g));
        }
    }
    QString temperatura() { return numero(std::uniform_real_distribution<double>(-30, 40)(g)); }
    // Any other length of a frame (a depth, a height, a reveal).
    QString lunghezza() {
        return scelta(8) == 0 ? QStringLiteral("0")
                              : numero(std::uniform_real_distribution<double>(-0.3, 1.5)(g));
    }
    int scelta(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); }

private:
    static QString numero(double v) { return testoNumero(v); }
    std::mt19937_64 g;
};

} // namespace

class TestCasuale : public QObject {
    Q_OBJECT
    QStringList avvisi;

private slots:
    void initTestCase() {
        QString errore;
        QVERIFY2(strada::preparaSito(avvisi, &errore), qPrintable(errore));
        categoria::registraCategorie();
    }

    void randomInput_data() {
        QTest::addColumn<int>("k");
        for (int k = 0; k < categoria::numero; ++k)
            QTest::addRow("%s", qPrintable(categoria::navigazione(k))) << k;
    }
    void randomInput() {
        QFETCH(int, k);
        const categoria::Ingresso* in = categoria::ingresso(k);
        if (!in) QSKIP("category not built");
        auto* dati = qobject_cast<FrmInput*>(in->form());
        QVERIFY(dati);
        Caso caso(20261213 + std::uint64_t(k));
        int completati = 0, rifiutati = 0;
        double oltre = 0; // the largest overshoot seen, fraction of the range
        for (long n = 0; n < runsPerCategoria(); ++n) {
            const int v = 1 + caso.scelta(categoria::varianti(k));
            QVERIFY(strada::avanti(k, v));
            // The results form of the new model (the floors have one for each kind).
            FrmRisultati* ris = dati->risultati();
            // Every box in view, at random.
            dati->txtTe->setText(caso.temperatura());
            dati->txtTi->setText(caso.temperatura());
            QStringList visti;
            for (QLineEdit* box : dati->findChildren<QLineEdit*>()) {
                if (!box->isVisibleTo(dati) || box == dati->txtTe || box == dati->txtTi) continue;
                bool strato = false;
                for (const auto& s : dati->strati) {
                    if (box == s.txtLambda)
                        box->setText(caso.conduttivita()), strato = true;
                    else if (box == s.txtSpess)
                        box->setText(caso.spessore()), strato = true;
                }
                if (!strato && box->property("veltraneNumero").toBool())
                    box->setText(caso.lunghezza());
                visti << box->text();
            }
            for (QComboBox* c : dati->findChildren<QComboBox*>())
                if (c->isVisibleTo(dati) && c->count() > 0 &&
                    !c->parentWidget()->inherits("SfogliaMateriali"))
                    c->setCurrentIndex(caso.scelta(int(c->count())));
            const QString traccia =
                QStringLiteral("%1 run %2: Te %3 Ti %4 boxes %5")
                    .arg(categoria::codice(k, v))
                    .arg(n)
                    .arg(dati->txtTe->text(), dati->txtTi->text(), visti.join(' '));
            const std::shared_ptr<clsPonte> prima = ris->mostrato();
            avvisi.clear();
            dati->cmdCalc->click();
            const std::shared_ptr<clsPonte>& m = ris->mostrato();
            if (m == prima) { // not computed: a refusal with its message
                QVERIFY2(avvisi.size() == 1, qPrintable(traccia + " -> " + avvisi.join(" | ")));
                QVERIFY2(!avvisi[0].contains("sistema non può") && !avvisi[0].contains("geometria"),
                         qPrintable(traccia + " -> " + avvisi[0]));
                ++rifiutati;
                continue;
            }
            QVERIFY2(avvisi.isEmpty(), qPrintable(traccia + " -> " + avvisi.join(" | ")));
            ++completati;
            const clsEF& ef = m->elFin;
            QVERIFY2(ef.calcolato(), qPrintable(traccia));
            double basso = std::min(ef.Ti(), ef.Te()), alto = std::max(ef.Ti(), ef.Te());
            if (k == categoria::GF && v >= categoria::primaVarianteNonRiscaldato) {
                basso = std::min(basso, ef.Ta());
                alto = std::max(alto, ef.Ta());
            }
            const double margine = oltreAria * (alto - basso);
            for (double t : ef.vettoreNodi()) {
                QVERIFY2(std::isfinite(t), qPrintable(traccia));
                QVERIFY2(t >= basso - margine && t <= alto + margine,
                         qPrintable(traccia + QStringLiteral(" -> node at %1 °C").arg(t)));
                oltre =
                    std::max({oltre, (basso - t) / (alto - basso), (t - alto) / (alto - basso)});
            }
            for (double q : {ef.Qi(), ef.Qe(), ef.PsiI(), ef.PsiE(), ef.TsiProg()})
                QVERIFY2(std::isfinite(q), qPrintable(traccia));
            // The balance holds to the solver's rounding, which grows with the
            // contrast of the conductivities.
            QVERIFY2(
                std::abs(ef.Qi() - ef.Qe()) <= 1e-6 * std::max(1.0, std::abs(ef.Qi())),
                qPrintable(traccia + QStringLiteral(" -> Qi %1 Qe %2").arg(ef.Qi()).arg(ef.Qe())));
            // Heat flows from the warmer air.
            QVERIFY2((ef.Qi() > 0) == (ef.Ti() > ef.Te()) || k == categoria::GF,
                     qPrintable(traccia));
        }
        qInfo("%s: %d completed, %d refused, largest overshoot %.4f of the range",
              qPrintable(categoria::navigazione(k)), completati, rifiutati, oltre);
        QVERIFY(completati > 0);
    }
};

QTEST_MAIN(TestCasuale)
#include "test_casuale.moc"
