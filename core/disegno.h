#pragma once
// Where a category's grid lies on a map picture, in twips, and the two
// things that use it: finding the cell under a point and tracing flow lines.
// Pure geometry, shared by every results form.

#include <QPoint>
#include <QRectF>
#include <functional>
#include <vector>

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

// misure[1 .. n] in metres (misure[0] is not used), scala in twips per metre.
Asse asse(double origine, const std::vector<double>& misure, double scala, int verso);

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
};

// The flux field as the tracer reads it: cell (row, column), 1-based.
struct Campo {
    std::function<double(int, int)> Q, Qx, Qy;
};

// Length of one step of a flow line, twips.
inline constexpr double passoLinea = 20;

// Traces a flow line from point p in cell (i, j). Each step moves 20 twips
// along the cell's flux direction (Qx along x times segnoX, Qy along y times
// segnoY), rounded to whole twips. The trace stops when prosegui() fails
// for the current point, when the current cell has no flux, when it leaves
// the drawing's rectangle, when it stops moving (back on one of its last
// points) or after a number of steps that would cross the drawing several
// times. Returns the points, the start included.
std::vector<QPoint> tracciaLinea(const Griglia& g, const Campo& campo, QPoint p, int i, int j,
                                 const std::function<bool(QPoint)>& prosegui,
                                 int segnoX = 1, int segnoY = 1);

} // namespace disegno
