#ifndef MOXSAVEFILE_H
#define MOXSAVEFILE_H

// Completing a QSaveFile so that a short write keeps the old file.

class QSaveFile;

// Flushes the file's buffer and, when every byte reached the file, commits it (the new file
// replaces the old one). False, with the writing cancelled and the old file kept, when a write
// or the flush failed (full disk, quota, file-size limit) or the commit failed. A write that went
// to the file unbuffered shows a short count only: callers check write()'s count as well.
bool moxSaveFileCommit(QSaveFile &file);

#endif
