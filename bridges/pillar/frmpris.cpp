#include "bridges/pillar/frmpris.h"

#include "bridges/pillar/clsp.h"
#include "core/modveltrane.h"
#include "core/numeri.h"

#include <algorithm>

frmPris::frmPris(QWidget* parent)
    : FrmRisultati(
          [] {
              Opzioni o;
              o.caption = QStringLiteral("P");
              o.conGrdQ = false;
              o.conMedie = false;
              o.didascaliaPsiI = QStringLiteral("PSI interno");
              o.didascaliaPsiE = QStringLiteral("PSI esterno");
              // The two maps of the long strip, one above the other.
              o.rettRis = QRect(120, 360, 10000, 3000);
              o.rettQ = QRect(120, 3720, 10000, 3000);
              return o;
          }(),
          parent) {}

std::shared_ptr<clsPonte> frmPris::modello() const {
    return modVeltrane::ponteP;
}

relazione::Sezione frmPris::sezioneRelazione() const {
    const auto& p = static_cast<const clsP&>(*mostrato());
    relazione::Sezione s = sezioneComune(p.Umedia());
    constexpr std::ptrdiff_t dopoSezione = 2; // after the limit and the section rows
    s.trasmittanze.insert(
        s.trasmittanze.begin() + dopoSezione,
        relazione::rigaValore(QStringLiteral("Trasmittanza pilastro "), p.Upil()));
    s.ordine = relazione::Ordine::trasmittanzePrima;
    s.decimaliPsi = 4;
    return s;
}

frmPris::Cornice frmPris::cornice(const clsP& p, int W, int H) {
    Cornice c;
    c.spessParete = strati::spessore({&p.isolante, &p.muroEst, &p.muroInt}) +
                    (p.tipo() == 5 ? p.isoPil.spess() : 0);
    c.semiLarghezzaDisegno = p.pilastro.spess() / 2 + strati::lunghezzaGraduata;
    c.scalaDisegno = (W - 2 * margine) / (2 * c.semiLarghezzaDisegno);
    c.top = (H - c.spessParete * c.scalaDisegno) / 2;
    c.bottom = (H + c.spessParete * c.scalaDisegno) / 2;
    return c;
}

FrmRisultati::Disegno frmPris::disegno(const clsPonte& modello, int W, int H) const {
    const auto& p = static_cast<const clsP&>(modello);
    const clsEF& ef = p.elFin;
    const Cornice c = cornice(p, W, H);
    const double s = c.scalaDisegno, top = c.top, bottom = c.bottom;
    const double asse = W / 2.0, cut = W - margine, facciaPilastro = cut - s; // twips
    const int alto = modVeltrane::interoPari(top), basso = modVeltrane::interoPari(bottom);

    std::vector<double> misureX(std::size_t(ef.N() + 1)), misureY(std::size_t(ef.M() + 1));
    for (int j = 1; j <= ef.N(); ++j)
        misureX[std::size_t(j)] = ef.DeltaX(j);
    for (int i = 1; i <= ef.M(); ++i)
        misureY[std::size_t(i)] = ef.DeltaY(i);
    Disegno d;
    // The modelled half right of the axis, the room below: rows are laid upward.
    d.griglia.colonne = disegno::asse(asse, misureX, s, 1);
    d.griglia.righe = disegno::asse(bottom, misureY, s, -1);
    d.griglia.riquadro = QRectF(QPointF(margine, alto), QPointF(cut, basso));
    d.inRegione = [](int, int) { return true; };
    d.specchio = disegno::Specchio{false, asse, false};

    // Outlines of the right half; the template draws their mirror.
    using disegno::punto;
    d.contorni.push_back(
        {punto(asse, top), punto(cut, top), punto(cut, bottom), punto(asse, bottom)});
    const double fronte = top + p.isoPil.spess() * s; // the pillar's outer face
    d.contorni.push_back({punto(asse, fronte), punto(facciaPilastro, fronte),
                          punto(facciaPilastro, bottom), punto(asse, bottom)});
    std::vector<double> interfacce; // y of the layer interfaces across the wall
    switch (p.tipo()) {
    case 1:
        interfacce = {top + p.isolante.spess() * s};
        break;
    case 2:
    case 6:
    case 7:
        interfacce = {top + p.muroEst.spess() * s, bottom - p.muroInt.spess() * s};
        break;
    case 3:
        interfacce = {bottom - p.isolante.spess() * s};
        break;
    case 5:
        interfacce = {top + p.isoPil.spess() * s, top + (p.isoPil.spess() + p.muroEst.spess()) * s,
                      bottom - p.muroInt.spess() * s};
        break;
    default:
        break;
    }
    for (double y : interfacce)
        d.contorni.push_back({punto(cut, y), punto(facciaPilastro, y)});
    if (p.tipo() == 6) // the insulation in front of the pillar
        d.contorni.push_back({punto(facciaPilastro, top), punto(facciaPilastro, fronte)});
    if (p.tipo() == 7) // the outer edge of the insulation beside the pillar
        d.contorni.push_back(
            {punto(facciaPilastro + p.isoPil.spess() * s, top),
             punto(facciaPilastro + p.isoPil.spess() * s, top + p.muroEst.spess() * s)});

    // Flow lines from the internal face to the external one. A step is
    // folded back at the axis and kept inside the section (above, not beyond
    // the picture's margin), so every line ends on a face.
    const disegno::Specchio specchio = *d.specchio;
    const int fine = std::max(alto, margine); // twips, where a line ends
    const auto piega = [specchio, fine, basso](QPoint q) {
        q = specchio.piega(q);
        q.setY(std::clamp(q.y(), fine, basso));
        return q;
    };
    const auto prosegui = [fine](QPoint q) { return q.y() > fine; };
    for (int k = 0; primoSeme + k * passoSemi <= c.semiLarghezzaDisegno; ++k) {
        const QPoint seme = punto(asse + (primoSeme + k * passoSemi) * s, bottom);
        disegno::Traccia t(seme, 1, d.griglia.indiceColonna(seme.x()), prosegui, piega);
        t.segnoY = -1; // rows laid upward
        d.semi.push_back(std::move(t));
    }
    return d;
}
