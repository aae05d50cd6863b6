#ifndef MOXUPDATER_H
#define MOXUPDATER_H

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

class QIODevice;
class moxUpdaterPrivate;

// Checks a version document over HTTPS and offers on the console to download and install a newer version.
// The check starts once the event loop runs; answers to the prompts are read from standard input.
class moxUpdater
{
public:
    enum State
    {
        Checking,        // version document requested
        UpToDate,        // no newer version offered
        UpdateDeclined,  // the download prompt was not answered "y"
        Downloading,     // new version being fetched
        InstallDeclined, // the install prompt was not answered "y"
        Installed,       // downloaded program ran and ended with code 0
        Failed           // see errorString()
    };

    explicit moxUpdater(const QUrl &url);
    ~moxUpdater();

    moxUpdater(const moxUpdater &) = delete;
    moxUpdater &operator=(const moxUpdater &) = delete;

    State state() const;
    bool isFinished() const;
    QString errorString() const;

    // Download address and SHA-256 checksum (lower-case hex) taken from the version document.
    QUrl downloadUrl() const;
    QString checksum() const;

    // Path of the downloaded file inside the updater's private temporary directory; empty before a download.
    // The directory and its files are removed with the updater.
    QString downloadedFile() const;

    // Settings that take effect when set before the event loop runs.
    void setInput(QIODevice *input);
    void setCaCertificates(const QList<QSslCertificate> &certificates);
    void setTimeout(int milliseconds);
    void setInstallArguments(const QStringList &arguments);

    // Compares dotted versions numerically, component by component ("1.10" > "1.9", "1.0" == "1").
    // Returns -1, 0 or 1; *ok is false (and the result 0) when either is not made of numbers and dots.
    static int compareVersions(const QString &left, const QString &right, bool *ok = nullptr);

private:
    moxUpdaterPrivate *d;
};

#endif
