/*
 * Walks rows from the second on, starting a part at each row that no cell from above reaches into
 * and that follows no heading row.
 */
#include "report/partitabella.h"

#include <QTextTable>

namespace relazione {

std::vector<int> inizioParti(const QTextTable* t) {
    std::vector<int> inizi{0};
    for (int r = 1; r < t->rows(); ++r) {
        bool unite = false;
        for (int k = 0; k < t->columns() && !unite; ++k)
            unite = t->cellAt(r, k).row() < r;
        const QTextTableCell sopra = t->cellAt(r - 1, 0);
        // A heading: the cell above starts in that row and spans one row and every column; a
        // one-column table has none.
        const bool titolo = t->columns() > 1 && sopra.row() == r - 1 &&
                            sopra.columnSpan() == t->columns() && sopra.rowSpan() == 1;
        if (!unite && !titolo) inizi.push_back(r);
    }
    return inizi;
}

} // namespace relazione
