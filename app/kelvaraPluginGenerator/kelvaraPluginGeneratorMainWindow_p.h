#ifndef KELVARAPLUGINGENERATORMAINWINDOW_P_H
#define KELVARAPLUGINGENERATORMAINWINDOW_P_H

#include "ui_kelvaraPluginGeneratorMainWindow.h"

#include <QString>

class kelvaraPluginGeneratorMainWindowPrivate : public Ui_kelvaraPluginGeneratorMainWindow
{
public:
    // Null until first set: an emptied field holds an empty text, which counts as given.
    QString outputPath;
    QString type;
    QString prefix;
    QString root;
};

#endif
