/*
 * Both constructors end in setup, which reads the plugin's texts once and lays them out as
 * labelled rows. The description browser doubles as the mark of a built form: setup returns early
 * when it is set, and the two link methods do without it when it is null.
 */
#include "moxAboutPlugin.h"
#include "moxAboutPlugin_p.h"

#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>

moxAboutPlugin::moxAboutPlugin(moxPlugin *plugin, QWidget *parent)
    : QWidget(parent), d(new moxAboutPluginPrivate)
{
    setup(plugin);
}

moxAboutPlugin::moxAboutPlugin(const QString &name, QWidget *parent)
    : QWidget(parent), d(new moxAboutPluginPrivate)
{
    // When the manager has no such plugin, the null it gives ends at setup's first check.
    setup(moxPluginManager::instance()->plugin(name));
}

moxAboutPlugin::~moxAboutPlugin()
{
    delete d;
}

bool moxAboutPlugin::openExternalLinks() const
{
    return d->description && d->description->openExternalLinks();
}

void moxAboutPlugin::setOpenExternalLinks(bool open)
{
    if (d->description)
        d->description->setOpenExternalLinks(open);
}

void moxAboutPlugin::setup(moxPlugin *plugin)
{
    // A widget takes only one layout, so a form that is already built must not get a second
    // QFormLayout.
    if (!plugin || d->description)
        return;

    d->description = new QTextBrowser(this);
    d->description->setOpenExternalLinks(true);
    d->description->setHtml(plugin->description());

    // The form is the parent of each list and deletes it.
    auto listOf = [this](const QStringList &texts) {
        auto *list = new QListWidget(this);
        list->addItems(texts);
        return list;
    };
    QListWidget *authors = listOf(plugin->authors());
    QListWidget *contributors = listOf(plugin->contributors());
    QListWidget *dependencies = listOf(plugin->dependencies());

    auto *layout = new QFormLayout(this);
    layout->addRow("Name", new QLabel(plugin->name(), this));
    layout->addRow("Version", new QLabel(plugin->version(), this));
    layout->addRow("Description", d->description);
    layout->addRow("Authors", authors);
    layout->addRow("Contact", new QLabel(plugin->contact(), this));
    layout->addRow("Contributors", contributors);
    layout->addRow("Dependencies", dependencies);
}
