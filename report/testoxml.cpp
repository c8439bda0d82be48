/*
 * Finds the code units XML 1.0 cannot carry and removes them from a string or from a document,
 * scanning first and removing from the end. It also checks link addresses, strips the link from
 * fragments whose address fails, and writes empty XML elements.
 */
#include "report/testoxml.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamWriter>
#include <tuple>
#include <vector>

namespace relazione {

namespace {

// Where the characters XML cannot carry stand in a text (UTF-16 indices).
std::vector<qsizetype> esclusi(const QString& t) {
    std::vector<qsizetype> v;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate())
            ++i; // a character beyond the first plane
        else if (c.isSurrogate() || !ammessoInXml(c.unicode()))
            v.push_back(i);
    }
    return v;
}

} // namespace

bool ammessoInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString soloXml(const QString& testo) {
    const std::vector<qsizetype> via = esclusi(testo);
    QString t = testo;
    // Removing from the last index back keeps the earlier indices valid.
    for (auto i = via.rbegin(); i != via.rend(); ++i)
        t.remove(*i, 1);
    return t;
}

void ripulisciPerXml(QTextDocument& doc) {
    std::vector<int> posizioni; // in the document, in order
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (qsizetype i : esclusi(b.text()))
            posizioni.push_back(b.position() + int(i));
    QTextCursor c(&doc);
    for (auto p = posizioni.rbegin(); p != posizioni.rend(); ++p) {
        c.setPosition(*p);
        c.setPosition(*p + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
}

QString indirizzoEsportabile(const QString& indirizzo) {
    // In StrictMode a malformed address makes the URL invalid.
    const QUrl u(indirizzo.trimmed(), QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    const bool rete = schema == u"http" || schema == u"https" || schema == u"ftp";
    if (!u.isValid() || !(rete ? !u.host().isEmpty() : schema == u"mailto" && !u.path().isEmpty()))
        return {};
    // An encoded URL is percent-escaped ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(u.toEncoded());
}

void soloCollegamentiEsportabili(QTextDocument& doc) {
    // Collected first: a change may merge fragments.
    std::vector<std::tuple<int, int, QTextCharFormat>> tratti;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            QTextCharFormat f = fr.charFormat();
            // Fragments with no address, or with one that can be exported, are left untouched.
            if (!f.hasProperty(QTextFormat::AnchorHref) ||
                !indirizzoEsportabile(f.anchorHref()).isEmpty())
                continue;
            // Without the address at all: a printer makes a link of an empty one.
            f.clearProperty(QTextFormat::IsAnchor);
            f.clearProperty(QTextFormat::AnchorHref);
            tratti.emplace_back(fr.position(), fr.position() + fr.length(), f);
        }
    for (const auto& [inizio, fine, formato] : tratti) {
        QTextCursor c(&doc);
        c.setPosition(inizio);
        c.setPosition(fine, QTextCursor::KeepAnchor);
        c.setCharFormat(formato);
    }
}

void vuoto(QXmlStreamWriter& x, const QString& nome,
           std::initializer_list<std::pair<QString, QString>> attributi) {
    // Attributes written next attach to this element, so nothing may be written between.
    x.writeEmptyElement(nome);
    for (const auto& [a, v] : attributi)
        x.writeAttribute(a, v);
}

} // namespace relazione
