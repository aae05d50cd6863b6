#ifndef MOXABOUTPLUGIN_P_H
#define MOXABOUTPLUGIN_P_H

class QTextBrowser;

class moxAboutPluginPrivate
{
public:
    // Only on a form built for a plugin; a child of the form.
    QTextBrowser *description = nullptr;
};

#endif
