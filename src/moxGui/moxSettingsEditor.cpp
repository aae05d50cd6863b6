/*
 * Fills the widget with one settings tree and opens the stores it shows. The tree is a child
 * widget and takes ownership of each QSettings passed to it, so the destructor has nothing but the
 * private data to delete.
 */
#include "moxSettingsEditor.h"
#include "moxSettingsEditor_p.h"

#include "moxSettingsEditorTree.h"

#include <QSettings>
#include <QVBoxLayout>

moxSettingsEditor::moxSettingsEditor(QWidget *parent) : QWidget(parent), d(new moxSettingsEditorPrivate)
{
    d->tree = new moxSettingsEditorTree(this);
    d->tree->setAttribute(Qt::WA_MacShowFocusRect, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->tree);
}

moxSettingsEditor::~moxSettingsEditor()
{
    delete d;
}

void moxSettingsEditor::setSettings(const QString &organization, const QString &application)
{
    d->tree->setSettingsObject(
        new QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application));
}

moxSettingsEditorTree *moxSettingsEditor::tree() const
{
    return d->tree;
}
