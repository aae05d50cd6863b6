/*
 * Turns a chosen market file into the spot file the tab works with, and passes graph data to and
 * from the composer tab. The dialog only stores a path; the conversion later reads it together
 * with the reference period, so both must be set first. Failed conversions and exports show a
 * message and return false.
 */
#include "kelvaraSpotTab_p.h"

// Market prices

QFileDialog *kelvaraSpotTab::createEpexFileDialog()
{
    QFileDialog *dialog = new QFileDialog(this, tr("Choose Epex data file"), QFileInfo(d->epexFile).path(),
                                          QStringLiteral("CSV file (*.csv)"));
    // Qt style sheets do not reach a native dialog, so the next line depends on this option.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setStyleSheet(QStringLiteral("background-color: none ; color: none; background: none;"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Limits the choice to one existing file, which is why onSpotFile() can take the first entry.
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

void kelvaraSpotTab::onSpotFile()
{
    // The caller owns the dialog and deletes it on return, rather than leaving it to its parent.
    std::unique_ptr<QFileDialog> dialog(createEpexFileDialog());
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        setEpexSpotFileName(dialog->selectedFiles().first());
}

bool kelvaraSpotTab::writeSpotFileFromEpexSpotFile()
{
    if (d->epexFile.isEmpty()) {
        kelvaraTabFrame::critical(QStringLiteral("An Epex spot file must be choosen."));
        return false;
    }
    // Only whole hours are passed: a start at 08:45 is converted from hour 8.
    const kelvaraMarketPrices::Conversion conversion =
        kelvaraMarketPrices::convert(d->epexFile, d->startDate->date(), d->startHour->time().hour(),
                                     d->endDate->date(), d->endHour->time().hour());
    if (conversion.status != kelvaraMarketPrices::Converted) {
        kelvaraTabFrame::critical(conversion.message);
        return false;
    }
    // Relative: the spot file lands in the working directory. Written first, so a failure changes nothing.
    const QString spotFile = QFileInfo(d->epexFile).baseName() + QStringLiteral(".txt");
    // The name keeps the part before the first dot: "prices.2024.csv" gives "prices.txt".
    if (!kelvaraMarketPrices::writePrices(spotFile, conversion.prices)) {
        kelvaraTabFrame::critical(kelvaraTabFrame::unableToWrite(spotFile));
        return false;
    }
    d->spotFile = spotFile;
    // last() needs a non-empty list, so a Converted result must hold at least one price. Prices
    // 40, 42, 45 put 45 into both fields.
    kelvaraTabFrame::setReal(d->field("initialSpotPrice"), conversion.prices.last());
    kelvaraTabFrame::setReal(d->field("initialSpotPriceNight"), conversion.prices.last());
    return true;
}

bool kelvaraSpotTab::writePrices(const QString &path, const QList<double> &prices)
{
    return kelvaraMarketPrices::writePrices(path, prices);
}

bool kelvaraSpotTab::writeSpotViewPrices(const QString &path)
{
    // An empty view returns false without a message and without creating a file.
    const QList<double> prices = d->panel->spotPlotViewPrices();
    if (prices.isEmpty())
        return false;
    return writePrices(path, prices);
}

// Graphs data

void kelvaraSpotTab::addGraphsData()
{
    kelvaraTabFrame::openAddGraphsDialog(this, kelvaraTabFrame::ElectricityMarket);
}

void kelvaraSpotTab::addGraphsData(const QString &path)
{
    // Without a composer tab the call does nothing.
    if (d->composerTab)
        d->composerTab->compositionAddGraphs(path, kelvaraComposerTab::SpotGraphsData);
}

void kelvaraSpotTab::exportGraphsData()
{
    const QString path = kelvaraTabFrame::execExportGraphsDialog(this, kelvaraTabFrame::ElectricityMarket);
    if (!path.isEmpty())
        exportGraphsData(path);
}

bool kelvaraSpotTab::exportGraphsData(const QString &path)
{
    // A missing composer tab short-circuits to false and is reported like a failed write.
    const bool written =
        d->composerTab && d->composerTab->compositionSave(path, moxComposerWriter::PlainText,
                                                          kelvaraComposerTab::SpotGraphsData);
    if (!written)
        kelvaraTabFrame::critical(kelvaraTabFrame::unableToWrite(path));
    return written;
}
