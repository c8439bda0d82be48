#pragma once
// A rich-text document as an OpenDocument text (.odt), laid out as the Word
// document is (the same walk, the same measures): A4 with 2 cm margins,
// Arial, its tables with their columns, borders, shaded and padded cells,
// spans, and every paragraph of a cell inside it, its pictures embedded.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace relazione {

// The package's bytes; empty, with *errore, when it could not be made.
QByteArray documentoOdt(const QTextDocument& doc, QString* errore = nullptr);

} // namespace relazione
