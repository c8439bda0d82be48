#pragma once
// Where a category's grid lies on a map picture, in twips, and the two
// things that use it: finding the cell under a point and tracing flow lines
// through a solved engine's flux field. Shared by every results form.

#include <QPoint>
#include <QRectF>
#include <functional>
#include <optional>
#include <vector>

class clsEF;

namespace disegno {

// Cell edges along one axis, walked from the drawing's origin: edge 0 is the
// origin, edge k = edge k−1 + verso·size(k)·scale, each rounded to a whole
// twip (halves to even) from the previous rounded edge, so neighbouring
// cells share their edge. verso is +1 (rightward/downward) or −1.
struct Asse {
    std::vector<int> bordi; // bordi[0 .. n]
    int verso = 1;
    int celle() const { return int(bordi.size()) - 1; }
};

// A point of a drawing rounded to whole twips, halves to even.
QPoint punto(double x, double y);

// misure[1 .. n] in metres (misure[0] is not used), scala in twips per metre.
Asse asse(double origine, const std::vector<double>& misure, double scala, int verso);

// The same edges each rounded from its exact position, the origin plus the
// sizes before it: the edges never drift from the sizes they add up, so an
// edge lands where the outlines and seeds computed from the thicknesses put
// it, and a half model's cells meet their mirror image on the mirror line.
Asse asseEsatto(double origine, const std::vector<double>& misure, double scala, int verso);

// Index (1 .. n) of the cell whose far edge first lies beyond the coordinate;
// a coordinate before the first cell gives 1, one beyond the last gives n.
int indice(const Asse& a, double coordinata);

// The grid of one picture: columns along x, rows along y.
struct Griglia {
    Asse colonne;
    Asse righe;
    QRectF riquadro; // the drawing's rectangle, unrounded bounds
    int indiceColonna(double x) const { return indice(colonne, x); }
    int indiceRiga(double y) const { return indice(righe, y); }
    // Rectangle of cell (i, j), 1-based, normalised.
    QRect cella(int i, int j) const;
    bool dentro(double x, double y) const;
    // The point held inside the rectangle, in whole twips: a flow-line seed
    // on the drawing's edge may round half a twip outside it.
    QPoint nelRiquadro(QPoint p) const;
};

// A half model drawn whole: every cell, outline and flow line is drawn again
// mirrored about a line of the picture, and a point on the mirrored side reads
// the cell of its mirror point.
struct Specchio {
    bool orizzontale = true;   // about the line y = asse; otherwise x = asse
    double asse = 0;           // twips
    bool modelloPrima = false; // the modelled half lies before the line (y or x < asse)

    QPoint rifletti(QPoint p) const;
    QRect rifletti(const QRect& r) const;
    // A point of the mirrored side is replaced by its mirror; the modelled
    // side and the line itself stay. Also a flow line's fold at the mid-plane.
    QPointF piega(QPointF p) const;
    QPoint piega(QPoint p) const;
};

// The rectangle a map paints for cell (i, j): the cell itself, and in a half
// model a cell on the grid's edge beside the mirror line carried onto the
// line, so that it meets its mirror image however the edges were rounded.
QRect cellaDipinta(const Griglia& g, int i, int j, const std::optional<Specchio>& specchio);

// The flux field as the tracer reads it: cell (row, column), 1-based.
struct Campo {
    std::function<double(int, int)> Q, Qx, Qy;
    // +1: the lines follow the heat; −1: they run against it.
    int verso = 1;
};

// The field of a solved engine in picture terms (trasposta: a wall drawn
// lying, the engine's rows along x). The lines start on the room's faces and
// follow the heat away from the room; in a room colder than outside the heat
// comes in, and they run against it, along the same lines.
Campo campo(const clsEF& ef, bool trasposta = false);

// Length of one step of a flow line, twips.
inline constexpr double passoLinea = 20;

// One flow line's start and its own rules.
struct Traccia {
    Traccia() = default;
    Traccia(QPoint p, int r, int c, std::function<bool(QPoint)> avanti = {},
            std::function<QPoint(QPoint)> trasforma = {})
        : punto(p), riga(r), colonna(c), prosegui(std::move(avanti)), piega(std::move(trasforma)) {}

    QPoint punto;              // twips
    int riga = 1, colonna = 1; // its cell
    // Tested at every point before a step: false ends the line there.
    std::function<bool(QPoint)> prosegui;
    // Optional point transform after each step, before anything else looks at
    // the point: a line of a half model that crosses the mid-plane is folded
    // back into the modelled half and goes on from there.
    std::function<QPoint(QPoint)> piega;
    // Picture direction of a positive Qx (along x) and Qy (along y): −1 where
    // the drawing lays that axis out against the picture's direction and the
    // line must still follow the heat (rows laid upward).
    int segnoX = 1, segnoY = 1;
};

// Traces a flow line. Each step moves 20 twips along the cell's flux
// direction (segnoX·Qx along x, segnoY·Qy along y, both turned by the field's
// verso), rounded to whole twips,
// and takes the cell of the new point. The trace stops when prosegui() fails for
// the current point, when the current cell has no flux, when it leaves the
// drawing's rectangle, when it stops moving (back on one of its last points)
// or after a number of steps that would cross the drawing several times: it
// always ends. Returns the points, the start included.
std::vector<QPoint> tracciaLinea(const Griglia& g, const Campo& campo, const Traccia& t);

} // namespace disegno
