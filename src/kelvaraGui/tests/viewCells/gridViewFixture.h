#ifndef GRIDVIEWFIXTURE_H
#define GRIDVIEWFIXTURE_H

// A grid of view cells whose export dialog is answered by the test, and the placement of its cells.

#include <kelvaraGui/kelvaraGrid>
#include <kelvaraGui/kelvaraGridView>
#include <kelvaraGui/kelvaraViewLayout>
#include <kelvaraGui/kelvaraViewSettings>

#include <QGridLayout>
#include <QRect>

class AnsweredGridView : public kelvaraGridView
{
public:
    bool accept = true;
    QString fileName;
    QString filter;
    // What the grid looked like while the dialog was open.
    int columnsDuringDialog = 0;
    bool drawersHiddenDuringDialog = false;
    QStringList failures;

protected:
    bool askExportFile(QFileDialog &, QString *name, QString *selectedFilter) override
    {
        columnsDuringDialog = grid()->numberOfColumns();
        drawersHiddenDuringDialog = true;
        for (kelvaraViewLayout *cell : viewLayouts())
            drawersHiddenDuringDialog = drawersHiddenDuringDialog && cell->settings()->isHidden();
        *name = fileName;
        *selectedFilter = filter;
        return accept;
    }
    void reportExportFailure(const QString &name) override { failures << name; }
};

// Row, column, row span and column span of the widget in the grid's layout.
inline QRect placement(kelvaraGridView &view, QWidget *widget)
{
    QGridLayout *layout = qobject_cast<QGridLayout *>(view.grid()->viewport()->layout());
    const int index = layout ? layout->indexOf(widget) : -1;
    if (index < 0)
        return QRect();
    int row, column, rows, columns;
    layout->getItemPosition(index, &row, &column, &rows, &columns);
    return QRect(column, row, columns, rows);
}

inline QList<int> rowStretches(kelvaraGridView &view)
{
    QGridLayout *layout = qobject_cast<QGridLayout *>(view.grid()->viewport()->layout());
    QList<int> stretches;
    for (int row = 0; layout && row < layout->rowCount(); ++row)
        stretches << layout->rowStretch(row);
    return stretches;
}

#endif
