#pragma once
// Results form of the floor over an unheated space: both maps of the section
// (1 m of the wall below the floor and above it, the floor bands 1 m into
// the room), the flows through the wall's and the floor's faces, the two
// linear transmittances and the mean U of the wall.

#include "bridges/floor/frmpavimentoris.h"

class frmSFris : public frmPavimentoRis {
    Q_OBJECT
public:
    static constexpr int margine = 1000; // twips, from each side of the picture to the drawing

    explicit frmSFris(QWidget* parent = nullptr);

protected:
    Disegno disegno(const clsPonte& m, int larghezza, int altezza) const override;
};
