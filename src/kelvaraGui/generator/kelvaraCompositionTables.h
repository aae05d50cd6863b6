#ifndef KELVARACOMPOSITIONTABLES_H
#define KELVARACOMPOSITIONTABLES_H

// The node and edge tables that describe a generated composition, and the writer that turns them into
// composition text. Levels are written nodes first in ascending id, then edges in insertion order.

#include <QList>
#include <QString>
#include <QStringList>

class kelvaraCompositionTablesPrivate;

class kelvaraCompositionTables
{
public:
    kelvaraCompositionTables();
    ~kelvaraCompositionTables();

    void clear();

    // A second record under a title replaces the first (it keeps no trace of it).
    void setNode(const QString &title, const QStringList &record);
    bool contains(const QString &title) const;
    QStringList node(const QString &title) const;
    // Entry 0 of the record under the title; empty without one.
    QString id(const QString &title) const;
    QStringList titles() const;
    int nodeCount() const;

    // Takes the next id from the counter and stores a plain record of six entries; returns the id.
    QString addNode(uint &counter, const QString &title, const QString &parent, const QString &type,
                    const QString &value, const QString &x, const QString &y);
    // A while loop: the body id, then the condition id, then the loop's own id are taken, and the two
    // ids after it stay reserved for the header and footer.
    QString addWhile(uint &counter, const QString &title, const QString &parent, const QString &ports,
                     const QString &x, const QString &y, const QString &width, const QString &height);

    void addEdgeRecord(const QString &parent, const QStringList &record);
    // The end nodes are looked up by title; when one is missing no edge is stored and a Warn line
    // names it. Kinds are written only when given.
    bool addEdge(const QString &parent, const QString &source, const QString &sourcePort,
                 const QString &destination, const QString &destinationPort,
                 const QString &sourceKind = QString(), const QString &destinationKind = QString());
    QList<QStringList> edges(const QString &parent) const;
    int edgeCount() const;

    // The nodes of one level then its edges, loop blocks written recursively.
    QString createXmlData(const QString &parent) const;
    // The whole composition: "<!DOCTYPE mox><mox>", the level "root", "</mox>".
    QString text() const;

    // The text as an XML attribute value, escaped by the composition document's one function.
    static QString escaped(const QString &text);

private:
    Q_DISABLE_COPY(kelvaraCompositionTables)
    kelvaraCompositionTablesPrivate *d;
};

#endif
