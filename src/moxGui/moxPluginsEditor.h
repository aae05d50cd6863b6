#ifndef MOXPLUGINSEDITOR_H
#define MOXPLUGINSEDITOR_H

// A widget filled by one empty tree widget, the place of a future plugin editor.

#include <QWidget>

class moxPluginsEditorPrivate;

class moxPluginsEditor : public QWidget
{
    Q_OBJECT

public:
    explicit moxPluginsEditor(QWidget *parent = nullptr);
    ~moxPluginsEditor() override;

private:
    Q_DISABLE_COPY(moxPluginsEditor)
    moxPluginsEditorPrivate *d;
};

#endif
