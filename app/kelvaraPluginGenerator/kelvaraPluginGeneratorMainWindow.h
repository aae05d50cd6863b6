#ifndef KELVARAPLUGINGENERATORMAINWINDOW_H
#define KELVARAPLUGINGENERATORMAINWINDOW_H

// Window of the plugin generator: output directory, plugin type, prefix and root name, a preview of
// the directory to be created, and the Generate command.

#include <QMainWindow>

class kelvaraPluginGeneratorMainWindowPrivate;

class kelvaraPluginGeneratorMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    kelvaraPluginGeneratorMainWindow(QWidget *parent = nullptr);
    ~kelvaraPluginGeneratorMainWindow() override;

public slots:
    void generate();
    void about();
    void onOutputPathClicked();
    void onOutputPathChanged();
    void onPluginTypeChanged();
    void onPrefixChanged();
    void onRootChanged();
    void update();

private:
    kelvaraPluginGeneratorMainWindowPrivate *d;
};

#endif
