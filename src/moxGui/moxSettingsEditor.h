#ifndef MOXSETTINGSEDITOR_H
#define MOXSETTINGSEDITOR_H

// A widget that shows and edits a settings store, opened by organisation and application name, as a
// tree of groups and keys.

#include <QWidget>

class moxSettingsEditorPrivate;
class moxSettingsEditorTree;

class moxSettingsEditor : public QWidget
{
    Q_OBJECT

public:
    explicit moxSettingsEditor(QWidget *parent = nullptr);
    ~moxSettingsEditor() override;

    // Opens the user-scope store of organization and application in the native format, in place of the
    // store shown so far.
    void setSettings(const QString &organization, const QString &application);
    moxSettingsEditorTree *tree() const;

private:
    Q_DISABLE_COPY(moxSettingsEditor)
    moxSettingsEditorPrivate *d;
};

#endif
