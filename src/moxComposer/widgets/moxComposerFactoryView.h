#ifndef MOXCOMPOSERFACTORYVIEW_H
#define MOXCOMPOSERFACTORYVIEW_H

// The palette of a composer: one entry per display name of a node factory and one for notes,
// filtered by tags; an entry drags as a "kind:type" URL onto the scene.

#include <QWidget>

class moxComposerFactory;
class moxItemView;
class moxTagCloud;
class moxTagController;
class moxTagScope;
class moxComposerFactoryViewPrivate;

class moxComposerFactoryView : public QWidget
{
    Q_OBJECT

public:
    explicit moxComposerFactoryView(QWidget *parent = nullptr);
    ~moxComposerFactoryView() override;

    // Appends the factory's entries, then the note entry.
    void setFactory(moxComposerFactory *factory);
    moxComposerFactory *factory() const;
    void setDark();

    moxTagScope *scope() const;
    moxTagCloud *cloud() const;
    moxItemView *view() const;
    moxTagController *controller() const;

private:
    moxComposerFactoryViewPrivate *d;
};

#endif // MOXCOMPOSERFACTORYVIEW_H
