#ifndef MOXSETTINGSEDITOR_P_H
#define MOXSETTINGSEDITOR_P_H

class moxSettingsEditorTree;

class moxSettingsEditorPrivate
{
public:
    // A child widget of the editor.
    moxSettingsEditorTree *tree = nullptr;
};

#endif
