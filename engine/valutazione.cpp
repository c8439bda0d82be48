/*
 * Has the schema of category and variant fill the data; none leaves it default-built.
 */
#include "engine/valutazione.h"

#include "engine/schemagriglia.h"

DatiValutazione datiValutazione(int c, int v, const Bande& b) {
    DatiValutazione d;
    if (const SchemaGriglia* s = schemaCategoria(c, v)) s->valutazione(d, v, b);
    return d;
}
