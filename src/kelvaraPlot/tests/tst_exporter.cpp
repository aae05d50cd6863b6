/*
 * Exports a small label widget in five formats and checks the files written, the failures, the
 * rule that completes a file name and the save dialog, then the PostScript writer on its own. Qt
 * Test calls init() before each test function and before each data row, so an export starts from a
 * fresh label of known size. The temporary directory, by contrast, is shared for the whole run, so
 * the tests use different base names in it. Where a logCapture is used, it is created before the
 * calls whose warnings it counts.
 */
#include <kelvaraPlot/kelvaraExporter>
#include <kelvaraPlot/kelvaraPostScriptWriter>

#include "fileSignature.h"
#include "moxCore/tests/moxFileSizeLimit.h"
#include "logCapture.h"

#include <QFileDialog>
#include <QLabel>

#include <memory>
#include <QtTest>

class tst_exporter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void exportsEveryFormat_data();
    void exportsEveryFormat();
    void svgHoldsTheGrabbedImage();
    void failedExportsReportFailure_data();
    void failedExportsReportFailure();
    void dialogNameRule_data();
    void dialogNameRule();
    void exportDialogAsksAndCompletes();
    void postScriptDocument();
    void shortWriteKeepsTheOldFile_data();
    void shortWriteKeepsTheOldFile();

private:
    // Lives as long as the test object and is removed with it, so files from earlier tests are
    // still there when a later one runs.
    QTemporaryDir dir;
    QLabel* label = nullptr;
};

// The first call deletes a null pointer, which does nothing; later calls drop the label of the
// previous row. The size is part of the contract with the tests: svgHoldsTheGrabbedImage looks for
// 300 and 200 in the file.
void tst_exporter::init()
{
    delete label;
    label = new QLabel("Exported widget");
    label->setStyleSheet("background: #ffffff; color: #000000;");
    label->resize(300, 200);
}

void tst_exporter::exportsEveryFormat_data()
{
    // The format is a QByteArray because the exporter takes a const char*; the signature is a
    // QString because fileSignature is compared as one.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("signature");
    QTest::newRow("JPEG") << QByteArray("JPEG") << "JPEG";
    QTest::newRow("PNG") << QByteArray("PNG") << "PNG";
    QTest::newRow("BMP") << QByteArray("BMP") << "BMP";
    QTest::newRow("SVG") << QByteArray("SVG") << "SVG";
    QTest::newRow("PDF") << QByteArray("PDF") << "PDF";
}

void tst_exporter::exportsEveryFormat()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, signature);
    logCapture log;
    const QString path = dir.filePath("widget." + format.toLower());
    QVERIFY(kelvaraExporter::exportWidgetAsImage(path, label, format.constData()));
    QCOMPARE(fileSignature(path), signature);
    // A successful export has to be silent, so a warning fails the test even when the file is
    // good.
    QCOMPARE(log.warnings(), 0);
    if (format == "PDF") {
        const QSizeF page = pdfPageSize(path);
        QVERIFY2(page.width() > page.height(), "landscape page");
    }
}

void tst_exporter::svgHoldsTheGrabbedImage()
{
    const QString path = dir.filePath("size.svg");
    QVERIFY(kelvaraExporter::exportWidgetAsImage(path, label, "SVG"));
    const QByteArray svg = fileHead(path, 1 << 20);
    QVERIFY(svg.contains("width=\"") && svg.contains("<image"));
    // 800 x 600 pixels declared; the generator writes them in millimetres at its resolution.
    const QRegularExpression size("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"");
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(svg));
    QVERIFY(m.hasMatch());
    // Only the ratio is checked, 800 / 600 = 1.333 within 0.01, because the millimetre values
    // depend on the generator's resolution, which cancels out in the division.
    QVERIFY(qAbs(m.captured(1).toDouble() / m.captured(2).toDouble() - 800.0 / 600.0) < 0.01);
    // The embedded image keeps the widget's own 300 x 200 pixels, although the document around it
    // declares 800 x 600.
    QVERIFY(svg.contains("width=\"300\" height=\"200\""));
}

void tst_exporter::failedExportsReportFailure_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("missing directory, PNG") << "/nonexistent-kelvara/out.png" << QByteArray("PNG");
    QTest::newRow("missing directory, PDF") << "/nonexistent-kelvara/out.pdf" << QByteArray("PDF");
    QTest::newRow("missing directory, SVG") << "/nonexistent-kelvara/out.svg" << QByteArray("SVG");
    // The "@dir" mark is replaced by the temporary directory in the test function. That directory
    // exists, so the format is the only reason for the failure.
    QTest::newRow("unknown format") << "@dir/out.xyz" << QByteArray("XYZ");
    // The format name is case-sensitive here: "pdf" is refused, although "PDF" to the same kind of
    // path works in exportsEveryFormat.
    QTest::newRow("pdf only in upper case") << "@dir/out.pdf" << QByteArray("pdf");
    QTest::newRow("no file name") << QString() << QByteArray("PNG");
}

void tst_exporter::failedExportsReportFailure()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    path.replace("@dir", dir.path());
    logCapture log;
    QVERIFY(!kelvaraExporter::exportWidgetAsImage(path, label, format.constData()));
    // A failure is reported once: neither silently nor by a chain of warnings from several layers.
    QCOMPARE(log.warnings(), 1);
    // A refused export must not leave an empty or partial file behind. The row without a file name
    // has nothing to look for.
    if (!path.isEmpty())
        QVERIFY(!QFile::exists(path));
}

void tst_exporter::dialogNameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("format");

    // A typed suffix stands, as in the grid, plot and surface exports; the format follows it.
    QTest::newRow("png name, PDF filter") << "report.png" << "Portable Document Format (*.pdf)" << "report.png"
                                          << QByteArray("PNG");
    QTest::newRow("suffixes inside the name stay") << "graph.png.old.png" << "Portable Network Graphics file (*.png)"
                                                   << "graph.png.old.png" << QByteArray("PNG");
    // Both "jpg" and "jpeg" mean JPEG, so a typed ".jpg" is kept and does not grow into
    // "plot.jpg.jpeg".
    QTest::newRow("jpg with the JPEG filter") << "plot.jpg" << "JPEG file (*.jpeg)" << "plot.jpg"
                                              << QByteArray("JPEG");
    // Without a suffix the name takes the one in the filter's pattern, here ".jpeg" from
    // "(*.jpeg)".
    QTest::newRow("bare name, JPEG filter") << "chart" << "JPEG file (*.jpeg)" << "chart.jpeg" << QByteArray("JPEG");
    // The suffix is taken from the end of the name, so ".pngs" in the folder has no say and the
    // file is a PDF.
    QTest::newRow("folder named like a suffix") << "/tmp/my.pngs/chart.pdf" << "JPEG file (*.jpeg)"
                                                << "/tmp/my.pngs/chart.pdf" << QByteArray("PDF");
    QTest::newRow("bitmap") << "a" << "Bitmap file (*.bmp)" << "a.bmp" << QByteArray("BMP");
    QTest::newRow("svg") << "a.svg" << "Scalable Vector Graphics file (*.svg)" << "a.svg" << QByteArray("SVG");
    // An empty result is the sign of refusal, and the format comes back empty with it.
    QTest::newRow("unknown filter") << "a" << "Text (*.txt)" << QString() << QByteArray();
    // A suffix that is not known is refused, not completed: "a.txt" does not become "a.txt.jpeg".
    QTest::newRow("unknown suffix") << "a.txt" << "JPEG file (*.jpeg)" << QString() << QByteArray();
}

void tst_exporter::dialogNameRule()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QFETCH(QByteArray, format);
    // Starting from a value that no row expects shows that the function sets the format in the
    // refused cases too, instead of leaving it alone.
    QByteArray got("unset");
    QCOMPARE(kelvaraExporter::fileNameForFilter(name, filter, &got), expected);
    QCOMPARE(got, format);
    QVERIFY(kelvaraExporter::dialogFilters().split(";;").size() == 5);
}

// The chart and panel exports' dialog asks before replacing and completes a bare name with the
// selected filter's suffix, so "chart" with JPEG is "chart.jpeg" before the question.
void tst_exporter::exportDialogAsksAndCompletes()
{
    // The dialog is made with nullptr and owned by the unique_ptr, so it is deleted when the test
    // ends; it is never shown.
    std::unique_ptr<QFileDialog> dialog(kelvaraExporter::createExportDialog(nullptr));
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), kelvaraExporter::dialogFilters().split(";;"));
    QCOMPARE(dialog->defaultSuffix(), QString("jpeg"));
    dialog->selectNameFilter("Portable Document Format (*.pdf)");
    // Qt emits filterSelected when the user picks a filter, not when code selects one. The test
    // emits it by hand so that whatever is connected to it can change the default suffix.
    emit dialog->filterSelected("Portable Document Format (*.pdf)");
    QCOMPARE(dialog->defaultSuffix(), QString("pdf"));
}

void tst_exporter::postScriptDocument()
{
    // One red pixel in the top left corner of a transparent image fixes both the row order and the
    // treatment of transparency in the expected hex data.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    const QByteArray ps = kelvaraPostScriptWriter::document(image, QSizeF(100, 50), "t (x)");
    QVERIFY(ps.startsWith("%!PS-Adobe-3.0\n"));
    QVERIFY(ps.contains("%%BoundingBox: 0 0 100 50\n"));
    // Parentheses delimit strings in PostScript, so those in the title are replaced by
    // underscores.
    QVERIFY(ps.contains("%%Title: t _x_\n"));
    // The matrix maps the unit square to 4 x 2 pixels with the vertical axis turned over: y = 1
    // gives -2 + 2 = 0, the first image row, so the picture stands upright. In the data a row of
    // four pixels takes 4 x 6 = 24 hex digits.
    QVERIFY(ps.contains("4 2 8 [4 0 0 -2 0 2]"));
    // Top row first: red, then three transparent pixels flattened onto white.
    QVERIFY(ps.contains("colorimage\nff0000ffffffffffffffffff\nffffffffffffffffffffffff\nrestore"));
    QVERIFY(ps.endsWith("%%EOF\n"));

    logCapture log;
    QVERIFY(!kelvaraPostScriptWriter::write("/nonexistent-kelvara/a.ps", image, QSizeF(100, 50)));
    QVERIFY(!kelvaraPostScriptWriter::write(dir.filePath("b.ps"), QImage(), QSizeF(100, 50)));
    // The missing directory and the null image count one warning each.
    QCOMPARE(log.warnings(), 2);
    QVERIFY(kelvaraPostScriptWriter::write(dir.filePath("c.ps"), image, QSizeF(100, 50)));
    QCOMPARE(fileSignature(dir.filePath("c.ps")), QString("PS"));
}


void tst_exporter::shortWriteKeepsTheOldFile_data()
{
    // Uses the same five formats, so a row added there is tested here as well. The signature
    // column is filled but not read.
    exportsEveryFormat_data();
}

// An export the file-size limit cuts short fails and keeps the old file.
void tst_exporter::shortWriteKeepsTheOldFile()
{
    QFETCH(QByteArray, format);
    const QString path = dir.filePath("kept." + format.toLower());
    {
        // The inner block closes the file before the export begins, so the old content is on disk
        // and no handle is open on it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QCOMPARE(moxRunWithFileSizeLimit(64, [&] { return kelvaraExporter::exportWidgetAsImage(path, label, format.constData()); }), 0);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The content is compared in full, so a truncated file fails as much as a partly written
    // export.
    QCOMPARE(kept.readAll(), QByteArray("old"));
}

QTEST_MAIN(tst_exporter)
#include "tst_exporter.moc"
