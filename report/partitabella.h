#pragma once
// The parts of a report's table, as a reader takes them in: cells that span
// rows join those rows in one part, and a heading (a row of one cell across
// the table) goes with the part after it: a map with its title and legend is
// one part. Printing cuts a table between its parts; the exports keep each
// part whole.

#include <vector>

class QTextTable;

namespace relazione {

// The rows where the table's parts begin, the first 0.
std::vector<int> inizioParti(const QTextTable* t);

} // namespace relazione
