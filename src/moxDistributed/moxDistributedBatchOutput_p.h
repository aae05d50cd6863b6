#ifndef MOXDISTRIBUTEDBATCHOUTPUT_P_H
#define MOXDISTRIBUTEDBATCHOUTPUT_P_H

// What the OAR and Torque managers read from their tools' outputs, apart from running the tools:
// the cluster status document and the job id of a submission.

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// The status document from the JSON of "oarstat -fJ" and of "oarnodes -J".
QByteArray moxDistributedOarStatus(const QString &jobsOutput, const QString &nodesOutput);
// The number after "OAR_JOB_ID=" in oarsub's output; empty without one.
QString moxDistributedOarJobId(const QString &output);

// The XML of a Torque status tool; an empty document for output that is no XML (Debug line).
QDomDocument moxDistributedTorqueXml(const QString &output);
// The status document (with "version") from the XML of "pbsnodes -x" and of "qstat -x". A node
// of more than 65536 cores ("np"), or of more than are left of 2^20 in the document, gets none (Warn).
QByteArray moxDistributedTorqueStatus(const QString &version, const QDomDocument &nodeDocument,
                                      const QDomDocument &jobDocument);
// The job id of qsub's output: its last non-empty line, trimmed, cut at its first "."; "ERROR"
// (Error line) when that still holds a blank.
QString moxDistributedTorqueJobId(const QString &output);

#endif
