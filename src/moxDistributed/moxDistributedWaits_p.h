#ifndef MOXDISTRIBUTEDWAITS_P_H
#define MOXDISTRIBUTEDWAITS_P_H

// The waits of the distributed layer, in milliseconds, and the test-only hooks that shorten them.

#include <QString>

namespace moxDistributedWaits {

// A batch tool: to start, then to finish.
constexpr int toolStart = 30000;
constexpr int toolFinish = 30000;
// The local manager's job process to start.
constexpr int jobStart = 5000;
// A job asked to terminate when its manager goes, before it is killed.
constexpr int jobTerminate = 2000;
// A job-protocol message: the rest of its header block, or the next piece of its payload.
constexpr int message = 30000;
// The daemon: a message still incomplete this long after its first byte closes its connection.
constexpr int messageDeadline = 30000;
// Authentication: the daemon's wait for a client's response; a client's wait for the challenge.
constexpr int authResponse = 30000;
constexpr int authChallenge = 5000;

// The wait to use: the constant times the scale (1 outside tests).
int scaled(int milliseconds);

// Test-only: multiplies every wait; in-process tests shorten the waits with it.
void setTestScale(double scale);

// Where generated job scripts go: the running program's directory, or the test-only override.
QString scriptDirectory();
// Test-only: an empty text goes back to the program's directory.
void setTestScriptDirectory(const QString &directory);

} // namespace moxDistributedWaits

#endif
