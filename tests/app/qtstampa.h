/*
 * Stream operators that GoogleTest uses to print QString, QStringList and QColor values in its
 * failure messages, instead of raw bytes.
 */
#pragma once
// Lets GoogleTest print Qt values in its failure messages.

#include <QColor>
#include <QString>
#include <QStringList>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << '"' << s.toStdString() << '"';
}

inline std::ostream& operator<<(std::ostream& os, const QStringList& l) {
    return os << l.join(" | ");
}

inline std::ostream& operator<<(std::ostream& os, const QColor& c) {
    return os << '(' << c.red() << ", " << c.green() << ", " << c.blue() << ')';
}
