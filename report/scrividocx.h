#pragma once
// A rich-text document as a Word document (Office Open XML, .docx) on A4
// pages, without any office program: its paragraphs with their headings,
// alignment, bold, italics, colours and superscripts, its tables with their
// borders, cell colours and spans, and its pictures embedded at the sizes
// the document gives them (made smaller, in proportion, where they are wider
// or taller than the page's text). The zip container is written by libzip.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace relazione {

// The package's bytes; empty, with *errore, when it could not be made.
QByteArray documentoDocx(const QTextDocument& doc, QString* errore = nullptr);

// Writes the package at nome as every export is written (salvaEsportazione):
// whole or not at all, the previous file as it was on failure. False, with
// *errore saying what went wrong.
bool scriviDocx(const QTextDocument& doc, const QString& nome, QString* errore = nullptr);

} // namespace relazione
