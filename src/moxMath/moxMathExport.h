/*
 * Exports the marked functions while the library is built, imports them otherwise.
 */
#ifndef MOXMATHEXPORT_H
#define MOXMATHEXPORT_H

#include <QtGlobal>

#if defined(MOXMATH_LIBRARY)
#define MOXMATH_EXPORT Q_DECL_EXPORT
#else
#define MOXMATH_EXPORT Q_DECL_IMPORT
#endif

#endif // MOXMATHEXPORT_H
