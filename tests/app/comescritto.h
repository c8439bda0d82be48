#pragma once
// What no number in a message may look like: an exponent, a decimal point
// where the user writes a comma, the tail of a sum in binary ("0,30000000000000004").

#include <QRegularExpression>

inline const QRegularExpression
    numeroDaMacchina(QStringLiteral("\\d[eE][+-]?\\d|\\d\\.\\d|0{7}|9{7}"));
