#ifndef FIFOUNBLOCKER_H
#define FIFOUNBLOCKER_H

// A FIFO for tests of code that must not open one: while it lives, a thread keeps trying to open the
// FIFO for writing without blocking, and closes it at once when it succeeds, which happens only while
// a reader waits in open(). A reader that opened it therefore gets an end of file within moments
// instead of blocking the test for good, and the test can see from opened() that it was opened.

#include <QString>
#include <QFile>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class fifoUnblocker
{
public:
    explicit fifoUnblocker(const QString &path) : m_path(path)
    {
        m_made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        m_thread = std::thread([this] {
            const QByteArray name = QFile::encodeName(m_path);
            while (!m_stop) {
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    m_opened = true;
                }
                usleep(20000);
            }
        });
    }
    ~fifoUnblocker()
    {
        m_stop = true;
        m_thread.join();
        QFile::remove(m_path);
    }

    bool made() const { return m_made; }
    bool opened() const { return m_opened; }

private:
    QString m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

#endif
