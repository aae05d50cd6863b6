#ifndef FINDERFIXTURE_H
#define FINDERFIXTURE_H

// A small directory tree for the finder tests:
//   a.b/        (a dot in its name)  with a.b/inner.txt
//   sub/
//   file.txt
//   .hidden

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class finderFixture
{
public:
    finderFixture()
    {
        QDir root(dir.path());
        ok = dir.isValid() && root.mkpath("a.b") && root.mkpath("sub") && write("file.txt") &&
             write(".hidden") && write("a.b/inner.txt");
    }

    QString path(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? QDir(dir.path()).absolutePath()
                                  : QDir(dir.path()).absoluteFilePath(relative);
    }

    bool ok = false;

private:
    bool write(const QString &relative)
    {
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly) && file.write("x\n") == 2;
    }

    QTemporaryDir dir;
};

#endif
