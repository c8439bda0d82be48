#pragma once
// The airs a layer's cells face in a computed grid, and whether a caption
// that names a side says the side the layer faces.

#include "engine/clsef.h"
#include "engine/geometria.h"

#include <QRegularExpression>
#include <QString>
#include <map>
#include <tuple>
#include <vector>

namespace lati {

// The faces of a layer: their length on each air, m, and the layer's cells.
struct Facce {
    std::map<Ambiente, double> lunghezza;
    int celle = 0;
    double su(Ambiente a) const {
        const auto it = lunghezza.find(a);
        return it == lunghezza.end() ? 0 : it->second;
    }
};

// The faces of the cells of conductivity `lambda` on the surfaces of the grid
// of the last calculation.
inline Facce facce(const clsEF& ef, const std::vector<Superficie>& superfici, double lambda) {
    using Lato = std::tuple<int, int, bool>; // first node (row, column), along a node row
    std::map<Lato, Ambiente> aria;
    for (const Superficie& s : superfici) {
        const Tratto& t = s.tratto;
        if (t.orizzontale())
            for (int c = t.colonna0; c < t.colonna1; ++c)
                aria[{t.riga0, c, true}] = s.ambiente;
        else
            for (int r = t.riga0; r < t.riga1; ++r)
                aria[{r, t.colonna0, false}] = s.ambiente;
    }
    Facce f;
    const Griglia& g = ef.griglia();
    for (int i = 1; i <= g.righe(); ++i)
        for (int j = 1; j <= g.colonne(); ++j) {
            if (!g.esisteCella(i, j) || ef.lambda(g.cella(i, j)) != lambda) continue;
            ++f.celle;
            // Cell (i, j) lies between node rows i - 1, i and node columns j - 1, j.
            for (const Lato& l : {Lato{i - 1, j - 1, true}, Lato{i, j - 1, true},
                                  Lato{i - 1, j - 1, false}, Lato{i - 1, j, false}})
                if (const auto it = aria.find(l); it != aria.end())
                    f.lunghezza[it->second] += std::get<2>(l) ? ef.DeltaX(j) : ef.DeltaY(i);
        }
    return f;
}

// What a caption says against the faces of its layer; empty: nothing. A
// layer called "interna"/"interno" must not face the outdoor air more than
// the room, one called "esterna"/"esterno" not the room more than the
// outdoor air.
inline QString contraddizione(const QString& didascalia, const Facce& f) {
    static const QRegularExpression interno(QStringLiteral("\\bintern[ao]\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression esterno(QStringLiteral("\\bestern[ao]\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const double stanza = f.su(Ambiente::interno), fuori = f.su(Ambiente::esterno);
    const bool sbagliato = (didascalia.contains(interno) && fuori > stanza) ||
                           (didascalia.contains(esterno) && stanza > fuori);
    if (!sbagliato) return {};
    return QStringLiteral("\"%1\" faces the room for %2 m and the outdoor air for %3 m")
        .arg(didascalia)
        .arg(stanza)
        .arg(fuori);
}

} // namespace lati
