#ifndef MOXABOUTPLUGIN_H
#define MOXABOUTPLUGIN_H

// A form of what a loaded plugin says about itself: name, version, description, authors, contact,
// contributors and dependencies. Without a plugin the form stays empty.

#include <QWidget>

class moxPlugin;
class moxAboutPluginPrivate;

class moxAboutPlugin : public QWidget
{
    Q_OBJECT

public:
    // The plugin stays the caller's (or the plugin manager's).
    explicit moxAboutPlugin(moxPlugin *plugin, QWidget *parent = nullptr);
    // The loaded plugin of that name, through the plugin manager; none gives an empty form.
    explicit moxAboutPlugin(const QString &name, QWidget *parent = nullptr);
    ~moxAboutPlugin() override;

    // Whether links of the description open in the system's browser; false on an empty form.
    bool openExternalLinks() const;
    // Does nothing on an empty form.
    void setOpenExternalLinks(bool open);

    // Builds the form once; a null plugin, or a form already built, changes nothing.
    void setup(moxPlugin *plugin);

private:
    Q_DISABLE_COPY(moxAboutPlugin)
    moxAboutPluginPrivate *d;
};

#endif
