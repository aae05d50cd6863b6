/*
 * Fills the widget with one tree, without margins or spacing. The tree is a child widget and goes
 * with the editor; the destructor frees only the private object.
 */
#include "moxPluginsEditor.h"
#include "moxPluginsEditor_p.h"

#include <QTreeWidget>
#include <QVBoxLayout>

moxPluginsEditor::moxPluginsEditor(QWidget *parent) : QWidget(parent), d(new moxPluginsEditorPrivate)
{
    d->tree = new QTreeWidget(this);
    d->tree->setAttribute(Qt::WA_MacShowFocusRect, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->tree);
}

moxPluginsEditor::~moxPluginsEditor()
{
    delete d;
}
