#pragma once
// Results form of the floor on the ground: both maps of the section (1 m of
// soil under the floor and beside the wall, the slab band, 1 m of wall), the
// flows through the wall's and the floor's faces, the two linear
// transmittances and the mean U of the wall.

#include "bridges/floor/frmpavimentoris.h"

class frmGFris : public frmPavimentoRis {
    Q_OBJECT
public:
    static constexpr int margine = 500; // twips, from each side of the picture to the drawing

    explicit frmGFris(QWidget* parent = nullptr);

protected:
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;
};
