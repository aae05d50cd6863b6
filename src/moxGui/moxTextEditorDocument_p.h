#ifndef MOXTEXTEDITORDOCUMENT_P_H
#define MOXTEXTEDITORDOCUMENT_P_H

#include <QDateTime>
#include <QString>

class QTextCodec;
class QTextDocument;

class moxTextEditorDocumentPrivate
{
public:
    // Sets the last saved revision when the text document has the editor's layout.
    void resetRevisions();
    // Takes the size and modification time of the document's file.
    void rememberDisk();

    bool decodingError = false;
    QString fileName = "untitled";
    QTextCodec *codec = nullptr;
    // A child of the document object.
    QTextDocument *textDocument = nullptr;
    bool crLf = true;
    // The file as it was read or written, to notice a change made by another program.
    qint64 diskSize = -1;
    QDateTime diskModified;
    QString error;
};

#endif
