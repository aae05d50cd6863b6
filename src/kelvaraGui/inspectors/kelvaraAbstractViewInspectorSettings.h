#ifndef KELVARAABSTRACTVIEWINSPECTORSETTINGS_H
#define KELVARAABSTRACTVIEWINSPECTORSETTINGS_H

// The base of the inspectors: a column of sections whose fields show and edit the presentation settings
// of one view. setView binds the view, update() fills the fields from it, updateView() writes them back.

#include <QFrame>
#include <QList>

class QLineEdit;
class kelvaraCheckBoxGroup;
class kelvaraGroupBox;
class kelvaraLineEdit;
class kelvaraSpinBox;
class moxAbstractView;

class kelvaraAbstractViewInspectorSettings : public QFrame
{
    Q_OBJECT

public:
    // The frame is built without parent: it gets one when the drawer takes it.
    explicit kelvaraAbstractViewInspectorSettings(QWidget *parent = nullptr);
    ~kelvaraAbstractViewInspectorSettings() override;

    // Keeps the view when it is of the type the inspector edits (else none), then update().
    virtual void setView(moxAbstractView *view) = 0;

    using QFrame::update;

public slots:
    // Widgets to view; nothing here.
    virtual void updateView();
    // View to widgets; nothing here. Hides QWidget::update(), which stays reachable with a rectangle.
    virtual void update();

protected:
    // Stacks the sections in a scroll area that fills the inspector, fields fieldWidth pixels wide.
    void setSections(const QList<kelvaraGroupBox *> &sections);
    static constexpr unsigned fieldWidth = 125;

    // The field kinds of the inspectors.
    static kelvaraLineEdit *newTitleField();
    static kelvaraSpinBox *newSizeField(int minimum, int maximum, int value, const QString &suffix = " px");
    // "Hide" (0) and "Show" (1).
    static kelvaraCheckBoxGroup *newStateField(bool shown);
    static void setText(QLineEdit *field, const QString &text);
    static void setState(kelvaraCheckBoxGroup *field, bool shown);

    // Generated rows: row j (from 1) is labelled and tagged prefix + j, as "Curve 3".
    static QString rowTag(const QString &prefix, int j);
    // The number of leading rows of the section whose field is shown on screen.
    static int leadingVisibleRows(const kelvaraGroupBox *section, const QString &prefix);
};

#endif
