// Every variant's results, written to a text file to the last bit: at the
// input form's defaults and at two other layer sets, through the real input
// forms and "Calcola". Two runs of one program give identical files, and a
// change that only moves code leaves the file as it was. The file kept in
// the repository beside this program is compared by CTest:
//
//   build/bin/risultati_catalogo --confronta tests/catalogo_intero/risultati_catalogo.txt
//
// and renewed, after a deliberate change of a number, by
//
//   build/bin/risultati_catalogo tests/catalogo_intero/risultati_catalogo.txt

#include "tests/strada.h"

#include "app/griglia.h"
#include "app/ingressi.h"
#include "bridges/pillar/clsp.h"
#include "core/categorie.h"
#include "core/clsponte.h"
#include "core/numeri.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

using namespace modVeltrane;

namespace {

// How one layer set changes a box from the form's default (k: the layer's frame).
struct Insieme {
    const char* nome;
    std::function<double(double valore, int k)> spessore;
    std::function<double(double valore, int k)> conduttivita;
    std::function<double(double valore)> altraMisura; // depths, heights, lengths
};

const std::vector<Insieme>& insiemi() {
    static const std::vector<Insieme> tabella{
        {"predefiniti", nullptr, nullptr, nullptr},
        {"spessori x1.5, conduttivita x0.7", [](double s, int) { return s * 1.5; },
         [](double l, int) { return l * 0.7; }, nullptr},
        {"strati alterni x0.75/x1.25, conduttivita x1.3/x0.8, altre misure x1.2",
         [](double s, int k) { return s * (k % 2 ? 1.25 : 0.75); },
         [](double l, int k) { return l * (k % 2 ? 0.8 : 1.3); }, [](double m) { return m * 1.2; }},
    };
    return tabella;
}

void cambia(QLineEdit* box, const std::function<double(double)>& f) {
    if (f && numeroCompleto(box->text()) && !box->text().trimmed().isEmpty())
        box->setText(testoNumero(f(leggiNumero(box->text()))));
}

void applica(FrmInput* dati, const Insieme& s) {
    for (QLineEdit* box : dati->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(dati) || box == dati->txtTe || box == dati->txtTi) continue;
        bool strato = false;
        for (std::size_t k = 0; k < dati->strati.size(); ++k) {
            const FrmInput::Strato& st = dati->strati[k];
            if (box == st.txtSpess && s.spessore)
                cambia(box, [&](double v) { return s.spessore(v, int(k)); });
            else if (box == st.txtLambda && s.conduttivita)
                cambia(box, [&](double v) { return s.conduttivita(v, int(k)); });
            strato = strato || box == st.txtSpess || box == st.txtLambda;
        }
        if (!strato && box->property("veltraneNumero").toBool()) cambia(box, s.altraMisura);
    }
}

// 64-bit FNV-1a of the doubles' bytes.
std::uint64_t impronta(const std::vector<double>& v) {
    std::uint64_t h = 14695981039346656037ull;
    for (double x : v) {
        unsigned char b[sizeof x];
        std::memcpy(b, &x, sizeof x);
        for (unsigned char c : b)
            h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

void valore(std::FILE* f, const char* nome, double x) {
    std::fprintf(f, "  %-8s %.17g %a\n", nome, x, x);
}

void scriviRisultati(std::FILE* f, const clsPonte& m) {
    const clsEF& ef = m.elFin;
    const Griglia& g = ef.griglia();
    std::fprintf(f, "  bande    N %d N1 %d N2 %d N3 %d M %d M1 %d M2 %d\n", ef.N(), ef.N1(),
                 ef.N2(), ef.N3(), ef.M(), ef.M1(), ef.M2());
    std::fprintf(f, "  griglia  righe %d colonne %d nodi %d celle %d\n", g.righe(), g.colonne(),
                 g.nodi(), g.celle());
    const std::pair<const char*, double> valori[] = {
        {"Ti", ef.Ti()},           {"Te", ef.Te()},         {"Ta", ef.Ta()},
        {"UR", ef.UR()},           {"U", ef.U()},           {"Usol", ef.Usol()},
        {"Ut", ef.Ut()},           {"Qi", ef.Qi()},         {"Qe", ef.Qe()},
        {"QiPar", ef.QiPar()},     {"QePar", ef.QePar()},   {"QiSol", ef.QiSol()},
        {"QeSol", ef.QeSol()},     {"PsiI", ef.PsiI()},     {"PsiE", ef.PsiE()},
        {"TsiProg", ef.TsiProg()}, {"TsiMin", ef.TsiMin()},
    };
    for (const auto& [nome, x] : valori)
        valore(f, nome, x);
    if (const auto* p = dynamic_cast<const clsP*>(&m)) {
        valore(f, "Upil", p->Upil());
        valore(f, "Umedia", p->Umedia());
    }
    std::vector<double> dx, dy, lam, q;
    for (int j = 1; j <= g.colonne(); ++j)
        dx.push_back(ef.DeltaX(j));
    for (int i = 1; i <= g.righe(); ++i)
        dy.push_back(ef.DeltaY(i));
    for (int c = 1; c <= g.celle(); ++c)
        lam.push_back(ef.lambda(c));
    for (int i = 0; i <= g.righe(); ++i)
        for (int j = 0; j <= g.colonne(); ++j)
            q.insert(q.end(), {ef.Q(i, j), ef.Qx(i, j), ef.Qy(i, j)});
    std::fprintf(f,
                 "  impronte DeltaX %016" PRIx64 " DeltaY %016" PRIx64 " lambda %016" PRIx64
                 " nodi %016" PRIx64 " flusso %016" PRIx64 "\n",
                 impronta(dx), impronta(dy), impronta(lam), impronta(ef.vettoreNodi()),
                 impronta(q));
}

// The input form as "Avanti" leaves it: the frames shown with their captions
// and boxes, then every other box shown, in the order of the form's children.
void scriviForm(std::FILE* f, FrmInput* dati) {
    std::vector<const QLineEdit*> neiRiquadri;
    for (const FrmInput::Strato& s : dati->strati) {
        neiRiquadri.insert(neiRiquadri.end(), {s.txtMat, s.txtLambda, s.txtSpess});
        if (!s.fraMat->isVisibleTo(dati)) continue;
        std::fprintf(
            f, "  riquadro %s | %s | %s | %s\n", qPrintable(s.fraMat->title()),
            qPrintable(s.txtMat->text()),
            qPrintable(s.txtLambda->isVisibleTo(dati) ? s.txtLambda->text() : QStringLiteral("-")),
            qPrintable(s.txtSpess->isVisibleTo(dati) ? s.txtSpess->text() : QStringLiteral("-")));
    }
    for (const QLineEdit* box : dati->findChildren<QLineEdit*>())
        if (box->isVisibleTo(dati) &&
            std::find(neiRiquadri.begin(), neiRiquadri.end(), box) == neiRiquadri.end())
            std::fprintf(f, "  casella  %s | %s\n", qPrintable(box->accessibleName()),
                         qPrintable(box->text()));
}

// The mean U values of the results form and of its report, for the same
// lengths in every case: the form's own length boxes hold them in turn.
void scriviMedie(std::FILE* f, FrmRisultati* ris) {
    std::vector<std::pair<QLineEdit*, QString>> lunghezze;
    for (QLineEdit* box : {ris->txtLpar, ris->txtLsol})
        if (box) lunghezze.emplace_back(box, box->text());
    for (double L : {2.0, 3.5}) {
        for (const auto& [box, testo] : lunghezze)
            box->setText(testoNumero(L));
        ris->aggiornaMedie();
        std::fprintf(f, "  medie    L %g\n", L);
        for (const relazione::RigaTrasmittanza& r :
             ris->descrizioneRelazione().sezione.trasmittanze)
            valore(f, "riga", r.U);
        QStringList celle;
        for (int r = 0; r < ris->grdUm->rows(); ++r)
            for (int c = 0; c < ris->grdUm->cols(); ++c)
                celle << ris->grdUm->textMatrix(r, c);
        std::fprintf(f, "  tabella  %s\n", qPrintable(celle.join(QStringLiteral(" | "))));
    }
    for (const auto& [box, testo] : lunghezze)
        box->setText(testo);
    ris->aggiornaMedie();
}

// Writes every case into f; false if a case has no results.
bool scriviCatalogo(std::FILE* f, QStringList& avvisi) {
    int casi = 0, mancanti = 0;
    for (int k = 0; k < categoria::numero; ++k) {
        const categoria::Ingresso* in = categoria::ingresso(k);
        auto* dati = in ? qobject_cast<FrmInput*>(in->form()) : nullptr;
        for (int v = 1; v <= categoria::varianti(k); ++v) {
            const bool costruita = dati && strada::avanti(k, v);
            // The boxes as "Avanti" leaves them: every set starts from them, and the
            // next variant finds them so (a form may keep its boxes from one to the next).
            std::vector<std::pair<QLineEdit*, QString>> iniziali;
            if (costruita) {
                std::fprintf(f, "%s [form]\n", qPrintable(categoria::codice(k, v)));
                scriviForm(f, dati);
            }
            if (costruita)
                for (QLineEdit* box : dati->findChildren<QLineEdit*>())
                    iniziali.emplace_back(box, box->text());
            for (const Insieme& s : insiemi()) {
                std::fprintf(f, "%s [%s]\n", qPrintable(categoria::codice(k, v)), s.nome);
                ++casi;
                if (!costruita) {
                    std::fprintf(f, "  non costruita\n");
                    ++mancanti;
                    continue;
                }
                for (const auto& [box, testo] : iniziali)
                    box->setText(testo);
                applica(dati, s);
                FrmRisultati* ris = dati->risultati();
                const std::shared_ptr<clsPonte> prima = ris->mostrato();
                avvisi.clear();
                dati->cmdCalc->click();
                for (const QString& a : avvisi)
                    std::fprintf(f, "  avviso   %s\n", qPrintable(a));
                const std::shared_ptr<clsPonte>& m = ris->mostrato();
                if (!m || m == prima || m->categoria() != k || m->variante() != v) {
                    std::fprintf(f, "  non calcolata\n");
                    ++mancanti;
                    continue;
                }
                scriviRisultati(f, *m);
                scriviMedie(f, ris);
            }
            for (const auto& [box, testo] : iniziali)
                box->setText(testo);
        }
    }
    std::fprintf(stderr, "%d casi, %d senza risultati\n", casi, mancanti);
    return mancanti == 0;
}

// The lines of a text file; nothing if it cannot be read.
std::optional<QStringList> righe(const QString& nome) {
    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// Compares the file written with the one kept: true if they are the same;
// otherwise the first lines that differ, with the case they belong to.
bool confronta(const QString& scritto, const QString& atteso) {
    const std::optional<QStringList> nuove = righe(scritto), vecchie = righe(atteso);
    if (!nuove || !vecchie) {
        std::fprintf(stderr, "non si legge %s\n", qPrintable(nuove ? atteso : scritto));
        return false;
    }
    constexpr int mostrateMax = 12;
    int diverse = 0;
    QString caso;
    const qsizetype n = std::max(nuove->size(), vecchie->size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = i < vecchie->size() ? vecchie->at(i) : QStringLiteral("(fine del file)");
        const QString b = i < nuove->size() ? nuove->at(i) : QStringLiteral("(fine del file)");
        if (!b.startsWith(u' ')) caso = b;
        if (a == b) continue;
        if (diverse++ < mostrateMax)
            std::printf("riga %lld (%s):\n  - %s\n  + %s\n", static_cast<long long>(i + 1),
                        qPrintable(caso), qPrintable(a), qPrintable(b));
    }
    if (diverse == 0) return true;
    if (nuove->size() != vecchie->size())
        std::printf(
            "Il file scritto ha %lld righe, quello registrato %lld: dalla prima riga in più o in "
            "meno le altre sono spostate.\n",
            static_cast<long long>(nuove->size()), static_cast<long long>(vecchie->size()));
    std::printf("%d righe diverse da %s.\n"
                "Se un numero è cambiato di proposito, rinnovare il file con\n"
                "  build/bin/risultati_catalogo %s\n"
                "e registrarlo in un commit a sé, con la ragione.\n",
                diverse, qPrintable(atteso), qPrintable(atteso));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool confronto = argc == 3 && std::strcmp(argv[1], "--confronta") == 0;
    if (argc != 2 && !confronto) {
        std::fprintf(stderr,
                     "uso: %s file-dei-risultati\n"
                     "     %s --confronta file-dei-risultati\n",
                     argv[0], argv[0]);
        return 2;
    }
    QStringList avvisi;
    QString errore;
    if (!strada::preparaSito(avvisi, &errore)) {
        std::fprintf(stderr, "%s\n", qPrintable(errore));
        return 1;
    }
    categoria::registraCategorie();
    QTemporaryDir cartella;
    const QString atteso = QString::fromLocal8Bit(argv[argc - 1]);
    const QString nome = confronto ? cartella.filePath(QStringLiteral("risultati.txt")) : atteso;
    std::FILE* f = std::fopen(QFile::encodeName(nome).constData(), "w");
    if (!f) {
        std::perror(qPrintable(nome));
        return 1;
    }
    const bool completo = scriviCatalogo(f, avvisi);
    if (std::fclose(f) != 0) return 1;
    if (confronto) return confronta(nome, atteso) ? 0 : 1;
    return completo ? 0 : 1;
}
