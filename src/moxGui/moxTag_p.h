/*
 * Carries one tag's text, count, items and colour as plain values.
 */
#ifndef MOXTAG_P_H
#define MOXTAG_P_H

#include <QStringList>

class moxTagPrivate
{
public:
    QString text = QStringLiteral("");
    int count = 0;
    QStringList items;
    QString color = QStringLiteral("");
};

#endif
