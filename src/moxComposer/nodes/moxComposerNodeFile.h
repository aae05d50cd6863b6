#ifndef MOXCOMPOSERNODEFILE_H
#define MOXCOMPOSERNODEFILE_H

// Turns its "name" input into a local file path: an address starting with "http" is downloaded
// into a temporary file; a name under which a view is registered gives that view's content.

#include "moxComposerNodeLeaf.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

class moxComposerNodeFilePrivate;

class moxComposerNodeFile : public moxComposerNodeLeaf
{
public:
    moxComposerNodeFile();
    ~moxComposerNodeFile() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    // Applies the view lookup of updateValue() first.
    QString value();
    void setValue(const QString &value);
    void updateValue();

    // Download settings: certificates accepted besides the system's, and the time limit (ms).
    void setCaCertificates(const QList<QSslCertificate> &certificates);
    void setTimeout(int milliseconds);

private:
    moxComposerNodeFilePrivate *d;
};

#endif // MOXCOMPOSERNODEFILE_H
