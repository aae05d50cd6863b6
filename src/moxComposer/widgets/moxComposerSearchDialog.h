#ifndef MOXCOMPOSERSEARCHDIALOG_H
#define MOXCOMPOSERSEARCHDIALOG_H

// Finds the nodes of a composition by title and type; Next steps through the matches, selecting and
// centring those in the composite shown for editing; More shows a report of the search.

#include <QDialog>

class moxComposerScene;
class moxComposerView;
class moxComposerSearchDialogPrivate;

class moxComposerSearchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit moxComposerSearchDialog(moxComposerView *view);
    ~moxComposerSearchDialog() override;

    // Reads the scene's nodes again; the texts typed so far stay.
    void setScene(moxComposerScene *scene);
    moxComposerScene *scene() const;

public slots:
    void find();
    void next();
    void more();
    void clear();

private:
    Q_DISABLE_COPY(moxComposerSearchDialog)
    moxComposerSearchDialogPrivate *d;
};

#endif // MOXCOMPOSERSEARCHDIALOG_H
