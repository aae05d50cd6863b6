/*
 * Turns the entries of a form into one run of the skeleton generator. The slots copy edits from
 * the widgets into the four strings of the private object, and update() rebuilds the preview from
 * those strings, not from the widgets. generate() reads the same strings, stops with a warning
 * while one of them is still null, and shows the outcome of the run in the status bar or a message
 * box.
 */
#include "kelvaraPluginGeneratorMainWindow.h"
#include "kelvaraPluginGeneratorMainWindow_p.h"

#include "kelvaraPluginGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>

kelvaraPluginGeneratorMainWindow::kelvaraPluginGeneratorMainWindow(QWidget *parent)
    : QMainWindow(parent), d(new kelvaraPluginGeneratorMainWindowPrivate)
{
    d->setupUi(this);
    // The first call creates the bar, so it has its place in the window before generate() shows a
    // message.
    statusBar();

    connect(d->pathToolButton, &QToolButton::clicked, this,
            &kelvaraPluginGeneratorMainWindow::onOutputPathClicked);
    // textEdited reports typing but not setText(), so onOutputPathClicked() stores the path and
    // refreshes the preview itself.
    connect(d->pathLineEdit, &QLineEdit::textEdited, this,
            &kelvaraPluginGeneratorMainWindow::onOutputPathChanged);
    connect(d->pluginTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &kelvaraPluginGeneratorMainWindow::onPluginTypeChanged);
    connect(d->prefixLineEdit, &QLineEdit::textEdited, this,
            &kelvaraPluginGeneratorMainWindow::onPrefixChanged);
    connect(d->rootLineEdit, &QLineEdit::textEdited, this, &kelvaraPluginGeneratorMainWindow::onRootChanged);
    connect(d->generateAction, &QAction::triggered, this, &kelvaraPluginGeneratorMainWindow::generate);
    connect(d->quitAction, &QAction::triggered, qApp, &QApplication::quit);
    connect(d->aboutAction, &QAction::triggered, this, &kelvaraPluginGeneratorMainWindow::about);
    connect(d->generatePushButton, &QPushButton::clicked, this, &kelvaraPluginGeneratorMainWindow::generate);
    connect(d->quitPushButton, &QPushButton::clicked, qApp, &QApplication::quit);
}

kelvaraPluginGeneratorMainWindow::~kelvaraPluginGeneratorMainWindow()
{
    delete d;
    d = nullptr;
}

void kelvaraPluginGeneratorMainWindow::generate()
{
    const QString title = tr("Plugin generation");
    if (d->outputPath.isNull() || !QDir(d->outputPath).exists()) {
        QMessageBox::warning(this, title, tr("Specify a valid output directory."));
        return;
    }
    if (d->type.isNull()) {
        QMessageBox::warning(this, title, tr("Specify a plugin type."));
        return;
    }
    if (d->prefix.isNull()) {
        QMessageBox::warning(this, title, tr("Specify a prefix."));
        return;
    }
    if (d->root.isNull()) {
        QMessageBox::warning(this, title, tr("Specify a root name."));
        return;
    }

    // A new generator for each request carries nothing over; the four values must be set before
    // run().
    kelvaraPluginGenerator generator;
    generator.setOutputDirectory(d->outputPath);
    generator.setType(d->type);
    generator.setPrefix(d->prefix);
    generator.setRoot(d->root);
    if (generator.run())
        statusBar()->showMessage(tr("Generation succeeded"), 2000);
    else
        QMessageBox::warning(this, title, tr("Generation failed."));
}

void kelvaraPluginGeneratorMainWindow::about()
{
    QMessageBox::about(this, tr("kelvaraPluginGenerator v0.1.0"),
                       tr("<b>kelvaraPluginGenerator</b> aims at helping developer generate a template to be "
                          "used as a starting point for the development of new plugins."));
}

void kelvaraPluginGeneratorMainWindow::onOutputPathClicked()
{
    d->outputPath = QFileDialog::getExistingDirectory(
        this, tr("Choose Directory"), ".", QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    d->pathLineEdit->setText(d->outputPath);
    update();
}

void kelvaraPluginGeneratorMainWindow::onOutputPathChanged()
{
    d->outputPath = d->pathLineEdit->text();
    update();
}

void kelvaraPluginGeneratorMainWindow::onPluginTypeChanged()
{
    // Index 0 and -1 (no selection) set no type, so the type stays null until a later entry is
    // chosen.
    if (d->pluginTypeCombo->currentIndex() <= 0)
        return;
    d->type = d->pluginTypeCombo->currentText();
    update();
}

void kelvaraPluginGeneratorMainWindow::onPrefixChanged()
{
    // Lower-cased here because the preview joins prefix and root as they are: Ab and SpotModel
    // show as abSpotModel.
    d->prefix = d->prefixLineEdit->text().toLower();
    update();
}

void kelvaraPluginGeneratorMainWindow::onRootChanged()
{
    d->root = d->rootLineEdit->text();
    update();
}

// Hides QWidget::update(): calls in this class refresh the preview label and do not schedule a
// repaint.
void kelvaraPluginGeneratorMainWindow::update()
{
    // One arg() call fills the three places in a single pass, so a %2 typed into a field stays
    // plain text.
    d->outputNameLabel->setText(QString("%1/%2%3").arg(d->outputPath, d->prefix, d->root));
}
