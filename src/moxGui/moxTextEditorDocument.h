#ifndef MOXTEXTEDITORDOCUMENT_H
#define MOXTEXTEDITORDOCUMENT_H

// The content of the text editor: opens and saves a text file with the codec of its byte-order mark and
// its line terminator, and flags files that do not survive decoding and encoding unchanged.

#include <QObject>

class QTextCodec;
class QTextDocument;
class moxTextEditorDocumentPrivate;

class moxTextEditorDocument : public QObject
{
    Q_OBJECT

public:
    moxTextEditorDocument();
    ~moxTextEditorDocument() override;

    // An empty name returns true and changes nothing. On failure the content and the file name stay and
    // errorString() says why (a file that is not regular, cannot be read, or is not read whole).
    bool open(const QString &fileName);
    // Saves to fileName, or to the document's file name when it is empty. A failed save keeps the target's
    // former content, the modified flag and the file name. Saving over the document's own file after
    // another program changed it (see isChangedOnDisk) fails unless replaceChanged is set.
    bool save(const QString &fileName, bool replaceChanged = false);
    bool close();

    // The content part of open and save, without files: setContent decodes bytes in place of the text
    // (codec, decoding error and line terminator as open finds them); encodedContent gives the bytes that
    // save writes.
    void setContent(const QByteArray &bytes);
    QByteArray encodedContent() const;

    bool isReadOnly() const;
    bool isModified() const;
    bool hasDecodingError() const;
    // True when the document's file has another size or modification time than when it was opened or
    // last saved (replaced, truncated or removed by another program).
    bool isChangedOnDisk() const;
    // Why the last open or save failed; empty after a success.
    QString errorString() const;
    // The absolute path, or "untitled".
    QString fileName() const;
    QTextDocument *document() const;
    QTextCodec *codec() const;
    // True when lines end with carriage return and line feed, false for a bare line feed.
    bool usesCrLf() const;

signals:
    void titleChanged(const QString &title);
    void changed();

private:
    Q_DISABLE_COPY(moxTextEditorDocument)
    moxTextEditorDocumentPrivate *d;
};

#endif
