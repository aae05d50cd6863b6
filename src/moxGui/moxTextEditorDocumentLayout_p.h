/*
 * Keeps a single revision number, lastSaveRevision, which starts at 0.
 */
#ifndef MOXTEXTEDITORDOCUMENTLAYOUT_P_H
#define MOXTEXTEDITORDOCUMENTLAYOUT_P_H

class moxTextEditorDocumentLayoutPrivate
{
public:
    int lastSaveRevision = 0;
};

#endif
