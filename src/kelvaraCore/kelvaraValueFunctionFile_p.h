#ifndef KELVARAVALUEFUNCTIONFILE_P_H
#define KELVARAVALUEFUNCTIONFILE_P_H

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QVector>

#include <memory>

class kelvaraValueFunctionFilePrivate
{
public:
    enum class Mode
    {
        Closed,
        Writing,
        Appending,
        Reading
    };

    Mode mode = Mode::Closed;
    QString path;
    QString error;

    // Writing: a new file goes through a save file (replaced on finish only); appending uses a plain file.
    std::unique_ptr<QSaveFile> saveFile;
    std::unique_ptr<QFile> appendFile;
    long long blockLength = 0; // values per block the writer expects (0: not checked)
    long long blocksWritten = 0;
    int systemError = 0; // errno of the write that failed (0: none, or not a system error)

    // Reading.
    std::unique_ptr<QFile> readFile;
    QVector<double> emission;
    QVector<double> spot;
    int count = 0;
    long long headerBytes = 0;
};

#endif
