#pragma once
// The characters and links an exported file can carry. XML 1.0 holds tab, line feed,
// carriage return and U+0020…U+D7FF, U+E000…U+FFFD, U+10000…U+10FFFF; a paste
// from another program can bring others (control characters, half of a
// surrogate pair). Every export (Word, OpenDocument, HTML) drops them here,
// so that each of its parts stays well-formed and all else is kept as typed.

#include <QString>
#include <initializer_list>
#include <utility>

class QTextDocument;
class QXmlStreamWriter;

namespace relazione {

// A code point an XML document can carry (a surrogate, alone, cannot).
bool ammessoInXml(char32_t c);

// The text without the characters XML cannot carry; a surrogate pair is one
// character and stays.
QString soloXml(const QString& testo);

// Drops them from the document, leaving its formats and pictures as they are.
void ripulisciPerXml(QTextDocument& doc);

// A link's address as an export may carry it: a whole web, mail or FTP
// address, encoded; empty for any other (a script, a file of this
// computer, a place relative to a page the report never was).
QString indirizzoEsportabile(const QString& indirizzo);

// The document's links without those addresses: their text stays, as text.
void soloCollegamentiEsportabili(QTextDocument& doc);

// An empty element with its attributes, in the order given.
void vuoto(QXmlStreamWriter& x, const QString& nome,
           std::initializer_list<std::pair<QString, QString>> attributi = {});

} // namespace relazione
