#pragma once
// Catalogue pictures: each variant's section sketch is drawn from a short
// text description, so the catalogue, the input forms and the report all
// show the same picture and no picture is painted by hand.
//
// Descriptions live in resources/schizzi/<letter>.txt (":/schizzi/C.txt"
// for the corner), one block per variant. Coordinates are in a 100 x 100
// box, y downwards. Lines:
//   variante N                      starts the block of variant N
//   strati v X Y L LATO n:MAT:s ... layers side by side (a wall): the first
//                                   starts at X, each is s wide, all span Y..Y+L;
//                                   LATO su|giu|- places the marks s<n>
//   strati o X Y L LATO n:MAT:s ... layers stacked downwards (a slab): the
//                                   first starts at Y, each is s high, all span
//                                   X..X+L; LATO sx|dx|- places the marks
//   rett MAT X Y W H [n]            a rectangle, numbered n when given
//   poli MAT n X1,Y1 X2,Y2 ...      a polygon (n 0 = no number)
//   quota X1 Y1 X2 Y2 TESTO         a dimension line with its label
//   testo X Y TESTO...              a label centred on (X, Y), e.g. "Interno"
//   # ...                           a comment
// MAT: muratura, isolante, cls, intonaco, legno, metallo, terreno, aria,
// vetro, telaio, generico. The variant code (e.g. "C1") is drawn in the
// top-left corner. A variant without a description gets a plain tile with
// its code.

#include <QImage>
#include <QString>
#include <QStringList>

namespace disegnoPonti {

inline constexpr int latoImmagine = 400; // px, the pictures are square

// The pictures of one category, in variant order (variants counted from 1).
class ListaImmagini {
public:
    explicit ListaImmagini(int categoria) : cat(categoria) {}
    int conta() const; // the registry's picture count
    // The picture of a variant; an empty image outside 1..conta().
    QImage immagine(int variante, int lato = latoImmagine) const;
    // Whether the variant has a description (and so a real sketch).
    bool descritta(int variante) const;

private:
    int cat;
};

// imlPonti(k): the catalogue pictures of category k (0..7).
const ListaImmagini& imlPonti(int categoria);

// Draws one description (the lines of one variant's block) with the code in
// the corner. Lines that cannot be read are reported in *errori.
QImage disegna(const QStringList& righe, const QString& codice, int lato = latoImmagine,
               QStringList* errori = nullptr);

// The blocks of a category's description file, by variant; for tests and
// for checking a new file.
QStringList righeVariante(int categoria, int variante);

} // namespace disegnoPonti
