#ifndef KELVARAGRIDVIEW_H
#define KELVARAGRIDVIEW_H

// The grid of view cells of a result panel or of the console solver's window: cells two per row in a
// scroll area, one cell full screen and back, and the export of all visible cells as one file.

#include <QFrame>
#include <QString>

class QFileDialog;
class kelvaraGrid;
class kelvaraGridViewPrivate;
class kelvaraViewLayout;

class kelvaraGridView : public QFrame
{
    Q_OBJECT

public:
    explicit kelvaraGridView(QWidget *parent = nullptr);
    ~kelvaraGridView() override;

    void setNumberOfColumns(const int &columns);
    // While set, a cell that leaves full screen does not bring the other cells back.
    void setOneWindowVisible(bool on);
    void addViewLayout(kelvaraViewLayout *cell);
    // The cells added, in order (a cell deleted since is left out).
    QList<kelvaraViewLayout *> viewLayouts() const;
    kelvaraGrid *grid() const;

    // Writes the grid's viewport as laid out now: PDF, PostScript or SVG document, or a picture, by the
    // suffix. False, with a debug line naming the file and no file left behind, when nothing was written.
    bool exportView(const QString &fileName);

    // The dialog's naming rule: a name without suffix gets the one the selected filter names.
    static QString exportFileName(const QString &fileName, const QString &selectedFilter);

signals:
    void showAreaData(bool show);

public slots:
    void switchFullScreenView(kelvaraViewLayout *cell, bool fullScreen);
    // Asks for a file name and exports all visible cells into it.
    void exportView();

protected:
    // Runs the export dialog; true with the first selected file and the selected filter when accepted.
    virtual bool askExportFile(QFileDialog &dialog, QString *fileName, QString *selectedFilter);
    // Tells the user that the export to fileName failed (a warning box).
    virtual void reportExportFailure(const QString &fileName);

private:
    Q_DISABLE_COPY(kelvaraGridView)
    kelvaraGridViewPrivate *d;
};

#endif
