#ifndef MOXTEXTEDITORDOCUMENT_P_H
#define MOXTEXTEDITORDOCUMENT_P_H

#include <QString>

class QTextCodec;
class QTextDocument;

class moxTextEditorDocumentPrivate
{
public:
    // Sets the last saved revision when the text document has the editor's layout.
    void resetRevisions();

    bool decodingError = false;
    QString fileName = "untitled";
    QTextCodec *codec = nullptr;
    // A child of the document object.
    QTextDocument *textDocument = nullptr;
    bool crLf = true;
};

#endif
